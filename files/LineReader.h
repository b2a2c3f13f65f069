#pragma once
// The lines of a file, read a block at a time into two buffers that take
// turns: while the lines of one are handed out, the next block is read into
// the other on a thread of its own. The memory it takes is two blocks
// whatever the file's size, or a few times the longest line where a line is
// longer than a block.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/BackgroundJob.h"
#include "files/BlockReader.h"
#include "files/HugePages.h"
#include "files/LineScanner.h"

namespace vt {

class LineReader {
 public:
  // Throws FileOpenError "Cannot open file %s".
  explicit LineReader(const std::string& path, FileOps& ops = FileOps::System(), size_t blockSize = kFileBlock);

  // The next line, valid until the next call; false at the end of the file.
  // Throws FileOpenError when a read fails.
  bool Next(ScannedLine& line);
  // The next line where it is in the block already read; false where Next
  // would read the next block (which reuses the buffer the lines before it
  // are in) or the file has ended.
  bool NextInBlock(ScannedLine& line) {
    if (!scanner_.Next(begin_, end_, ended_, line)) return false;
    begin_ = line.Next();
    return true;
  }
  // The bytes not yet handed out, read on until there are at least atLeast
  // of them or the file has ended (AllRead): one buffer, which the lines
  // handed out after it lie in. A text wanted whole is read straight into a
  // buffer of the file's size. Earlier lines are no longer valid.
  std::string_view Ahead(size_t atLeast);
  bool AllRead() const { return ended_; }
  // Passes over the bytes before `to`, the start of a line among the bytes
  // not yet handed out: the lines before it are not handed out.
  void PassTo(const char* to) { begin_ = to; }
  uint64_t SizeHint() const { return file_.SizeHint(); }
  // Called with the bytes read so far each time the lines of another block
  // are handed out: how far a run has come, at no cost a line.
  void OnBlock(std::function<void(uint64_t)> read) { onBlock_ = std::move(read); }
  // See BlockReader::Close.
  void Close();

 private:
  void ReadMore();
  // Starts reading the next block into next_, after its room.
  void ReadAhead();
  // Room in next_ for an unfinished line of kept bytes.
  void GrowNext(size_t kept);
  // One step of Ahead: the block read ahead and more joined to the bytes not
  // yet handed out.
  void Gather(size_t atLeast);

  BlockReader file_;
  // Each buffer: room_ bytes, where the unfinished end of the block before
  // is copied, then a block of blockSize_.
  size_t room_;
  size_t blockSize_;
  ByteBlock buffer_;       // the lines handed out
  ByteBlock next_;         // the block being read
  size_t nextWanted_ = 0;  // the size asked for there
  size_t nextRead_ = 0;    // what was read there
  uint64_t taken_ = 0;     // what was read into the buffers before next_'s block
  const char* begin_;      // the bytes read and not yet handed out
  const char* end_;
  bool ended_ = false;
  LineScanner scanner_;
  uint64_t handedOut_ = 0;  // the bytes of the blocks whose lines were handed out
  std::function<void(uint64_t)> onBlock_;
  BackgroundJob reading_;  // last: it ends before what it reads into goes
};

}  // namespace vt
