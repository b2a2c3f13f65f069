#include "files/LineReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/Errors.h"

namespace vt {

namespace {

// Room for the unfinished end of a block: more than the longest line of
// nearly every file, so it is copied once and nothing grows.
constexpr size_t kRoom = size_t{64} << 10;

}  // namespace

LineReader::LineReader(const std::string& path, FileOps& ops, size_t blockSize)
    : file_(path, ops),
      room_(std::min(kRoom, blockSize)),
      blockSize_(blockSize),
      buffer_(AllocateBytes(room_ + blockSize_)),
      next_(AllocateBytes(room_ + blockSize_)),
      begin_(buffer_.get() + room_),
      end_(begin_) {
  // A file that fits in a block is read at once: a thread would cost more
  // than it saves (the linter reads hundreds of small scripts).
  const uint64_t size = file_.SizeHint();
  if (size == 0 || size >= blockSize_) {
    ReadAhead();
  } else {
    nextWanted_ = blockSize_;
    nextRead_ = file_.Read(next_.get() + room_, blockSize_);
  }
}

void LineReader::Close() {
  try {
    reading_.Wait();
  } catch (const FileOpenError&) {
    // Closing for good: a block read ahead and never needed has failed no one.
  }
  file_.Close();
}

bool LineReader::Next(ScannedLine& line) {
  while (!scanner_.Next(begin_, end_, ended_, line)) {
    if (ended_) return false;
    ReadMore();
  }
  begin_ = line.Next();
  return true;
}

void LineReader::ReadAhead() {
  nextWanted_ = blockSize_;
  char* into = next_.get() + room_;
  reading_.Start([this, into, size = nextWanted_] { nextRead_ = file_.Read(into, size); });
}

// The block read ahead takes the place of the one handed out, the start of a
// line that goes on past it copied in front; then the block after it is read.
void LineReader::ReadMore() {
  reading_.Wait();
  const size_t kept = static_cast<size_t>(end_ - begin_);
  const bool grown = kept > room_;
  if (grown) GrowNext(kept);
  char* start = next_.get() + room_ - kept;
  if (kept > 0) std::memcpy(start, begin_, kept);
  std::swap(buffer_, next_);
  if (grown) next_ = AllocateBytes(room_ + blockSize_);  // the old buffer is too small now
  begin_ = start;
  end_ = buffer_.get() + room_ + nextRead_;
  ended_ = nextRead_ < nextWanted_;
  handedOut_ += nextRead_;
  if (onBlock_) onBlock_(handedOut_);
  scanner_.Forget();
  if (!ended_) ReadAhead();
}

// A line longer than the room: the room doubles until it holds the line, and
// the blocks grow with it, so a line of any length is copied a few times, not
// once a block. The block read last moves to its place in the larger buffer.
void LineReader::GrowNext(size_t kept) {
  const size_t oldRoom = room_;
  while (room_ < kept) room_ *= 2;
  blockSize_ = std::max(blockSize_, room_);
  ByteBlock next = AllocateBytes(room_ + blockSize_);
  if (nextRead_ > 0) std::memcpy(next.get() + room_, next_.get() + oldRoom, nextRead_);
  next_ = std::move(next);
}

}  // namespace vt
