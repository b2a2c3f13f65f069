#include "files/LineReader.h"

#include <cstring>

namespace vt {

LineReader::LineReader(const std::string& path, FileOps& ops, size_t blockSize)
    : file_(path, ops), capacity_(blockSize), buffer_(AllocateBytes(blockSize)), begin_(buffer_.get()), end_(begin_) {}

bool LineReader::Next(ScannedLine& line) {
  while (!scanner_.Next(begin_, end_, ended_, line)) {
    if (ended_) return false;
    ReadMore();
  }
  begin_ = line.Next();
  return true;
}

// The start of a line that goes on past the block moves to the front, and the
// rest of the buffer is filled after it; a line as long as the whole buffer
// doubles it.
void LineReader::ReadMore() {
  const size_t kept = static_cast<size_t>(end_ - begin_);
  if (kept == capacity_) {
    ByteBlock bigger = AllocateBytes(capacity_ * 2);
    std::memcpy(bigger.get(), begin_, kept);
    buffer_ = std::move(bigger);
    capacity_ *= 2;
  } else if (kept > 0 && begin_ != buffer_.get()) {
    std::memmove(buffer_.get(), begin_, kept);
  }
  const size_t wanted = capacity_ - kept;
  const size_t read = file_.Read(buffer_.get() + kept, wanted);
  ended_ = read < wanted;
  begin_ = buffer_.get();
  end_ = begin_ + kept + read;
  scanner_.Forget();
}

}  // namespace vt
