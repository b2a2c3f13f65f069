#pragma once
// Bytes gathered in one buffer that is reused and handed on a block at a
// time: a write for every line would cost a system call for every line.
#include <cstring>
#include <functional>
#include <string_view>

#include "files/HugePages.h"

namespace vt {

class BlockWriter {
 public:
  // Takes a block; false when it could not.
  using Sink = std::function<bool(std::string_view)>;
  // Hold: nothing goes to the sink before Flush, however much is gathered.
  enum class Mode { Blocks, Hold };

  explicit BlockWriter(Sink sink, Mode mode = Mode::Blocks, size_t blockSize = kFileBlock);

  void Append(std::string_view bytes) {
    if (bytes.size() > capacity_ - size_) return Spill(bytes);
    if (bytes.empty()) return;  // its data may be null, which memcpy may not be given
    std::memcpy(buffer_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  // Hands on what is gathered. False when the sink refused a block, now or
  // earlier (nothing more went to it after that).
  bool Flush();

 private:
  void Spill(std::string_view bytes);

  Sink sink_;
  Mode mode_;
  size_t capacity_;
  ByteBlock buffer_;
  size_t size_ = 0;
  bool refused_ = false;
};

}  // namespace vt
