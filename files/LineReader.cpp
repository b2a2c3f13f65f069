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
  taken_ += nextRead_;
  if (grown) next_ = AllocateBytes(room_ + blockSize_);  // the old buffer is too small now
  begin_ = start;
  end_ = buffer_.get() + room_ + nextRead_;
  ended_ = nextRead_ < nextWanted_;
  handedOut_ += nextRead_;
  if (onBlock_) onBlock_(handedOut_);
  scanner_.Forget();
  if (!ended_) ReadAhead();
}

std::string_view LineReader::Ahead(size_t atLeast) {
  // The first block takes its turn as reading a line would take it: a text
  // whose first block tells enough is then read on as any other, no copy made.
  if (begin_ == end_ && !ended_) ReadMore();
  while (static_cast<size_t>(end_ - begin_) < atLeast && !ended_) Gather(atLeast);
  return {begin_, static_cast<size_t>(end_ - begin_)};
}

void LineReader::Gather(size_t atLeast) {
  reading_.Wait();
  const size_t kept = static_cast<size_t>(end_ - begin_);
  const size_t have = kept + nextRead_;
  // What is still wanted: up to the file's end where its size is known, else
  // as much again as is held, so a pipe read whole is copied a few times only.
  const uint64_t size = file_.SizeHint();
  const uint64_t read = taken_ + nextRead_;
  const uint64_t rest = size > read ? size - read : std::max<uint64_t>(have, blockSize_);
  const size_t more = atLeast > have ? static_cast<size_t>(std::min<uint64_t>(atLeast - have, rest)) : 0;
  // A block past it, where the file's end is found (or what it grew by); the
  // buffer takes its turn as next_ later, so it holds room and a block too.
  const size_t capacity = std::max(have + more + blockSize_, room_ + blockSize_);
  ByteBlock gathered = AllocateBytes(capacity);
  if (kept > 0) std::memcpy(gathered.get(), begin_, kept);
  if (nextRead_ > 0) std::memcpy(gathered.get() + kept, next_.get() + room_, nextRead_);
  taken_ += nextRead_;
  size_t held = have;
  bool ended = nextRead_ < nextWanted_;
  if (!ended) {
    const size_t got = file_.Read(gathered.get() + held, capacity - held);
    taken_ += got;
    ended = got < capacity - held;
    held += got;
  }
  buffer_ = std::move(gathered);
  begin_ = buffer_.get();
  end_ = begin_ + held;
  ended_ = ended;
  nextRead_ = 0;
  scanner_.Forget();
  if (ended_) {
    next_.reset();  // nothing more is read into it: the text's bytes are all in buffer_
  } else {
    ReadAhead();
  }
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
