#pragma once
// The lines of a file, read a block at a time into one buffer that is reused:
// the memory it takes is one block whatever the file's size, or the longest
// line where a line is longer than a block.
#include <cstdint>
#include <string>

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
  uint64_t SizeHint() const { return file_.SizeHint(); }
  // See BlockReader::Close.
  void Close() { file_.Close(); }

 private:
  void ReadMore();

  BlockReader file_;
  size_t capacity_;
  ByteBlock buffer_;
  const char* begin_;  // the bytes read and not yet handed out
  const char* end_;
  bool ended_ = false;
  LineScanner scanner_;
};

}  // namespace vt
