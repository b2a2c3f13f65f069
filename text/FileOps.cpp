/*
 * Each virtual call wraps one POSIX call and turns its result into a bool, so a test can make any
 * step of a save fail.
 */
#include "text/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace vt {

bool FileOps::MayReplace(const std::string& target) {
  // A missing target (ENOENT) may be created, so only an existing file without write permission is
  // refused.
  return ::access(target.c_str(), W_OK) == 0 || errno == ENOENT;
}

int FileOps::CreateTemp(std::string& pathTemplate) { return ::mkstemp(pathTemplate.data()); }

bool FileOps::SetMode(int fd, mode_t mode) { return ::fchmod(fd, mode) == 0; }

bool FileOps::Write(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // A write interrupted by a signal before any byte went out is retried.
      if (errno == EINTR) continue;
      return false;
    }
    // A short write moves past the bytes written and writes the rest.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool FileOps::Sync(int fd) { return ::fsync(fd) == 0; }

bool FileOps::Close(int fd) { return ::close(fd) == 0; }

bool FileOps::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

void FileOps::Remove(const std::string& path) { ::unlink(path.c_str()); }

FileOps& FileOps::System() {
  static FileOps ops;
  return ops;
}

}  // namespace vt
