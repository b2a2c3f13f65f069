#pragma once
// Bytes that may not go out yet: a command that may stop writes nothing of a
// file it stops in, so its text is held until it is done. The first
// megabytes are held in memory (a server's monster database is a few); the
// rest goes to a temporary file, so a file of any size costs the memory of
// those, and is read and worked on once.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileOps.h"

namespace vt {

// What is held in memory before a temporary file is needed.
inline constexpr size_t kHeldInMemory = size_t{8} << 20;

class HeldOutput {
 public:
  explicit HeldOutput(FileOps& ops = FileOps::System(), size_t inMemory = kHeldInMemory);
  // Removes the temporary file.
  ~HeldOutput();
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;

  // Takes bytes. Where no temporary file can be made or written, the rest is
  // held in memory.
  void Take(std::string_view bytes);
  // Hands all that was taken to sink, in order; false when sink refused.
  // Throws FileOpenError when the temporary file cannot be read back.
  bool SendTo(const std::function<bool(std::string_view)>& sink);

 private:
  // Opens the temporary file; false when none can be made.
  bool OpenFile();
  void RemoveFile();

  FileOps& ops_;
  size_t inMemory_;
  size_t heldBytes_ = 0;
  std::vector<std::string> held_;  // in memory, the file's bytes coming after the first fileAfter_
  size_t fileAfter_ = 0;
  std::string path_;  // the temporary file's; empty while there is none
  int fd_ = -1;
  bool fileFailed_ = false;  // no file could be made or written: memory it is
};

}  // namespace vt
