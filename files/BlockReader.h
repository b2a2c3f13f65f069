#pragma once
// A file opened for reading, read a block at a time: how the window loads a
// file and how the batch front end streams one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/FileOps.h"

namespace vt {

class BlockReader {
 public:
  // Throws FileOpenError "Cannot open file %s".
  explicit BlockReader(const std::string& path, FileOps& ops = FileOps::System());
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // The file's size on disk; 0 for an empty file and for anything that has
  // none (a pipe), which can be read only once.
  uint64_t SizeHint() const;
  // Fills size bytes at into, fewer only where the file ends; returns how
  // many. Throws FileOpenError when a read fails.
  size_t Read(char* into, size_t size);
  // Closes the file before the reader goes: Windows renames nothing over a
  // file that is open.
  void Close();

 private:
  FileOps& ops_;
  std::string path_;
  int fd_;
};

}  // namespace vt
