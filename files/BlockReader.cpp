/*
 * Wraps one FileOps file: opened in the constructor, read until the buffer is full or the file
 * ends, and closed once by Close or the destructor.
 */
#include "files/BlockReader.h"

#include "files/Errors.h"

namespace vt {

BlockReader::BlockReader(const std::string& path, FileOps& ops)
    : ops_(ops), path_(path), fd_(ops.OpenForReading(path)) {
  if (fd_ < 0) throw FileOpenError("Cannot open file " + path, ops_.LastErrorReason());
}

BlockReader::~BlockReader() { Close(); }

void BlockReader::Close() {
  if (fd_ >= 0) ops_.Close(fd_);
  fd_ = -1;
}

uint64_t BlockReader::SizeHint() const { return ops_.SizeHint(fd_); }

size_t BlockReader::Read(char* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    const std::ptrdiff_t n = ops_.Read(fd_, into + done, size - done);
    // A short read is not the end, only 0 is, so a pipe fills the block across several reads.
    if (n == 0) break;
    if (n < 0) throw FileOpenError("Cannot open file " + path_, ops_.LastErrorReason());
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace vt
