#pragma once
// A file saved so that a failure never harms the one it replaces: the bytes
// go to a temporary file beside the target, which is renamed over the target
// only once it is complete and on the disk. Dropped without Commit, it leaves
// no trace: the temporary file is removed and the target keeps its bytes and
// its time stamps.
#include <string>
#include <string_view>

#include "files/FileOps.h"

namespace vt {

class SaveFile {
 public:
  // Makes the temporary file. Throws FileCreateError "Cannot create file %s";
  // a target that may not be written (a read-only file) is refused, as
  // writing into it would be.
  explicit SaveFile(const std::string& path, FileOps& ops = FileOps::System());
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // False once a write failed; nothing more is written then.
  bool Write(std::string_view bytes);
  // Puts the file in the target's place. Throws FileCreateError.
  void Commit();

 private:
  void Discard();

  FileOps& ops_;
  std::string path_;
  std::string target_;
  std::string temp_;  // empty once renamed or removed
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace vt
