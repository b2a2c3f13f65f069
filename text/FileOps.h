#pragma once
// The file system calls of saving, as a seam: tests make any of them fail to
// show that a failed save leaves the target as it was.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace vt {

class FileOps {
 public:
  virtual ~FileOps() = default;
  // False when the target exists and may not be written. Saving replaces the
  // target by renaming, which only the folder's permissions govern, so a
  // read-only file has to be refused here.
  virtual bool MayReplace(const std::string& target);
  // mkstemp: fills in the template; -1 on failure.
  virtual int CreateTemp(std::string& pathTemplate);
  virtual bool SetMode(int fd, mode_t mode);
  // The whole buffer, or false.
  virtual bool Write(int fd, const char* data, size_t size);
  virtual bool Sync(int fd);
  virtual bool Close(int fd);
  virtual bool Rename(const std::string& from, const std::string& to);
  virtual void Remove(const std::string& path);

  // The real calls.
  static FileOps& System();
};

}  // namespace vt
