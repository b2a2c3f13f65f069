#pragma once
// Bytes gathered in one buffer and handed on a block at a time: a write for
// every line would cost a system call for every line. A full block is handed
// on by a thread of its own while the next one is gathered in a second
// buffer, so writing (and a save's syncing) takes the other core.
#include <cstring>
#include <functional>
#include <string_view>

#include "files/BackgroundJob.h"
#include "files/HugePages.h"

namespace vt {

class BlockWriter {
 public:
  // Takes a block; false when it could not. Called from the writer's thread
  // while the next block is gathered, one block at a time, in order.
  using Sink = std::function<bool(std::string_view)>;

  explicit BlockWriter(Sink sink, size_t blockSize = kFileBlock);

  void Append(std::string_view bytes) {
    if (bytes.size() > capacity_ - size_) return Spill(bytes);
    if (bytes.empty()) return;  // its data may be null, which memcpy may not be given
    std::memcpy(buffer_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  // Hands on what is gathered and waits until the sink has taken it. False
  // when the sink refused a block, now or earlier (nothing more went to it
  // after that).
  bool Flush();

 private:
  void Spill(std::string_view bytes);
  // Starts handing on the gathered block, and gathers on in the other buffer.
  void HandOn();

  Sink sink_;
  size_t capacity_;
  ByteBlock buffer_;
  ByteBlock spare_;  // the block being handed on
  size_t size_ = 0;
  bool refused_ = false;   // read and written by the writing job, or once it is waited for
  BackgroundJob writing_;  // last: it ends before what it writes from goes
};

}  // namespace vt
