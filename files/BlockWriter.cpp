#include "files/BlockWriter.h"

#include <utility>

namespace vt {

BlockWriter::BlockWriter(Sink sink, Mode mode, size_t blockSize)
    : sink_(std::move(sink)),
      mode_(mode),
      capacity_(blockSize),
      buffer_(AllocateBytes(blockSize)),
      spare_(mode == Mode::Blocks ? AllocateBytes(blockSize) : nullptr) {}

bool BlockWriter::Flush() {
  if (size_ > 0) HandOn();
  writing_.Wait();
  return !refused_;
}

void BlockWriter::HandOn() {
  writing_.Wait();
  if (mode_ == Mode::Hold) {
    if (!refused_) refused_ = !sink_({buffer_.get(), size_});
  } else {
    std::swap(buffer_, spare_);
    writing_.Start([this, block = std::string_view(spare_.get(), size_)] {
      if (!refused_) refused_ = !sink_(block);
    });
  }
  size_ = 0;
}

// What does not fit: a held buffer grows; otherwise the full block goes, and
// a piece larger than a block goes on its own, uncopied, once the blocks
// before it have gone.
void BlockWriter::Spill(std::string_view bytes) {
  if (mode_ == Mode::Hold) {
    size_t capacity = capacity_;
    while (capacity - size_ < bytes.size()) capacity *= 2;
    ByteBlock bigger = AllocateBytes(capacity);
    std::memcpy(bigger.get(), buffer_.get(), size_);
    buffer_ = std::move(bigger);
    capacity_ = capacity;
  } else {
    if (size_ > 0) HandOn();
    if (bytes.size() >= capacity_) {
      writing_.Wait();
      if (!refused_) refused_ = !sink_(bytes);
      return;
    }
  }
  std::memcpy(buffer_.get() + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

}  // namespace vt
