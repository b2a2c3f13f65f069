/*
 * The POSIX system calls behind FileOps. Failures leave errno for LastErrorReason to put in words,
 * and Write and Read retry when a signal interrupts them.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "files/FileOps.h"

namespace vt {

bool FileOps::MayReplace(const std::string& target) {
  // A device or a pipe (-o /dev/null) is never renamed over: as root that
  // would put a plain file where the system's device was.
  struct stat st;
  // A missing target may be created; any other stat failure refuses it.
  if (::stat(target.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EPERM;  // the reason the window shows
    return false;
  }
  return ::access(target.c_str(), W_OK) == 0;
}

int FileOps::CreateTemp(std::string& pathTemplate) { return ::mkstemp(pathTemplate.data()); }

bool FileOps::SetModeFor(int fd, const std::string& target) {
  struct stat st;
  // Masked to the permission and special bits, dropping the file type bits of st_mode.
  if (::stat(target.c_str(), &st) == 0) return ::fchmod(fd, st.st_mode & 07777) == 0;
  // mkstemp makes the file 0600; a new file gets what the umask allows.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // umask can only be read by setting it, so it was set to 0 and put back; umask 022 gives 0644
  // here.
  return ::fchmod(fd, 0666 & ~mask) == 0;
}

bool FileOps::Write(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void FileOps::StartSync([[maybe_unused]] int fd) {
#ifdef SYNC_FILE_RANGE_WRITE  // Linux
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

bool FileOps::Sync(int fd) { return ::fsync(fd) == 0; }

bool FileOps::Close(int fd) { return ::close(fd) == 0; }

bool FileOps::Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

void FileOps::Remove(const std::string& path) { ::unlink(path.c_str()); }

std::string FileOps::ResolvedTarget(const std::string& path) {
  struct stat st;
  // Anything but a symbolic link, or a path that lstat cannot examine, is written as named.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  // realpath fails for a link whose target is missing, leaving the link's own path.
  return resolved ? std::string(resolved.get()) : path;
}

int FileOps::OpenForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  // A folder opens for reading, so fstat catches it and EISDIR becomes the reason.
  if (fd >= 0 && (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
    const int reason = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    errno = reason;
    return -1;
  }
  return fd;
}

uint64_t FileOps::SizeHint(int fd) {
  struct stat st;
  // Anything not a regular file, and an empty one, gives 0.
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

std::ptrdiff_t FileOps::Read(int fd, char* data, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, data, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

std::string FileOps::LastErrorReason() { return errno != 0 ? std::strerror(errno) : std::string(); }

}  // namespace vt
