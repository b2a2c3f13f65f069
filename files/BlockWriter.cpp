#include "files/BlockWriter.h"

#include <utility>

namespace vt {

BlockWriter::BlockWriter(Sink sink, size_t blockSize)
    : sink_(std::move(sink)),
      capacity_(blockSize),
      buffer_(AllocateBytes(blockSize)),
      spare_(AllocateBytes(blockSize)) {}

// The last block goes from this thread: a text that fits in one block starts
// no thread at all.
bool BlockWriter::Flush() {
  writing_.Wait();
  if (size_ > 0 && !refused_) refused_ = !sink_({buffer_.get(), size_});
  size_ = 0;
  return !refused_;
}

void BlockWriter::HandOn() {
  writing_.Wait();
  std::swap(buffer_, spare_);
  writing_.Start([this, block = std::string_view(spare_.get(), size_)] {
    if (!refused_) refused_ = !sink_(block);
  });
  size_ = 0;
}

// What does not fit: the full block goes, and a piece larger than a block
// goes on its own, uncopied, once the blocks before it have gone.
void BlockWriter::Spill(std::string_view bytes) {
  if (size_ > 0) HandOn();
  if (bytes.size() >= capacity_) {
    writing_.Wait();
    if (!refused_) refused_ = !sink_(bytes);
    return;
  }
  std::memcpy(buffer_.get() + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

}  // namespace vt
