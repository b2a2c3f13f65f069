#pragma once
// The file system calls of reading and saving, as a seam: one implementation
// for POSIX (FileOpsPosix.cpp) and one for Win32 (FileOpsWin32.cpp), chosen
// by the build. Tests make any step of saving fail to show that a failed save
// leaves the target as it was.
//
// Paths are bytes: the file system's own on POSIX, UTF-8 on Windows (where
// they are converted for the wide-character calls). A file is an int: a
// descriptor on POSIX, a handle on Windows (whose handles fit in 32 bits);
// -1 is none. Files are always binary.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vt {

class FileOps {
 public:
  virtual ~FileOps() = default;

  // Saving, in this order: a temporary file, its bytes on disk, then the
  // rename over the target.
  // False when the target exists and may not be written. Saving replaces the
  // target by renaming, which only the folder's permissions govern, so a
  // read-only file has to be refused here.
  virtual bool MayReplace(const std::string& target);
  // A new file named by the template, whose last six characters ("XXXXXX")
  // it fills in; -1 on failure.
  virtual int CreateTemp(std::string& pathTemplate);
  // Gives the file the permissions that a file at target has, or those that a
  // new file would get.
  virtual bool SetModeFor(int fd, const std::string& target);
  // The whole buffer, or false.
  virtual bool Write(int fd, const char* data, size_t size);
  // Asks the system to start putting the bytes written so far on the disk,
  // without waiting: the disk then works while the rest is computed, and
  // Sync finds little left to do. Where the system takes no such hint,
  // nothing.
  virtual void StartSync(int fd);
  // Returns once the bytes are on the disk.
  virtual bool Sync(int fd);
  virtual bool Close(int fd);
  // Replaces an existing file at to in one step.
  virtual bool Rename(const std::string& from, const std::string& to);
  virtual void Remove(const std::string& path);
  // Where writing to path really goes: the target of a symbolic link, so the
  // link stays a link; path itself otherwise.
  virtual std::string ResolvedTarget(const std::string& path);

  // Reading.
  // -1 for anything that cannot be read as a file, a folder included.
  virtual int OpenForReading(const std::string& path);
  // The size of a file on disk; 0 for anything else (a pipe, a device).
  virtual uint64_t SizeHint(int fd);
  // Up to size bytes: how many were read, 0 at the end, -1 on an error.
  virtual std::ptrdiff_t Read(int fd, char* data, size_t size);

  // Why the last call that failed failed, in the system's words; empty when
  // the system said nothing.
  virtual std::string LastErrorReason();

  // The real calls.
  static FileOps& System() {
    static FileOps ops;
    return ops;
  }
};

}  // namespace vt
