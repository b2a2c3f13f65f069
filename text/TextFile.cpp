#include "text/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "text/Errors.h"

namespace vt {

namespace {

constexpr size_t kChunk = 1 << 20;

// Feeds bytes in pieces and keeps a line that spans two pieces, and a CR
// whose LF may come in the next piece.
class LineSplitter {
 public:
  explicit LineSplitter(std::vector<std::string>& out) : out_(out) {}

  void Feed(std::string_view bytes) {
    size_t i = 0;
    if (afterCr_ && !bytes.empty()) {
      if (bytes[0] == '\n') i = 1;
      afterCr_ = false;
    }
    while (i < bytes.size()) {
      size_t end = i;
      while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
      if (end == bytes.size()) {
        pending_.append(bytes.data() + i, end - i);
        return;
      }
      if (pending_.empty()) {
        out_.emplace_back(bytes.data() + i, end - i);
      } else {
        pending_.append(bytes.data() + i, end - i);
        out_.push_back(std::move(pending_));
        pending_.clear();
      }
      if (bytes[end] == '\r') {
        if (end + 1 < bytes.size()) {
          if (bytes[end + 1] == '\n') ++end;
        } else {
          afterCr_ = true;
        }
      }
      i = end + 1;
    }
  }

  void Finish() {
    if (!pending_.empty()) out_.push_back(std::move(pending_));
    pending_.clear();
  }

 private:
  std::vector<std::string>& out_;
  std::string pending_;
  bool afterCr_ = false;
};

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Where the text really goes: through a symbolic link to its target, so the
// link stays a link.
std::string ResolvedTarget(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
      ::realpath(path.c_str(), resolved) != nullptr) {
    return resolved;
  }
  return path;
}

mode_t NewFileMode(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  LineSplitter splitter(lines);
  splitter.Feed(bytes);
  splitter.Finish();
  return lines;
}

std::vector<std::string> ReadTextFile(const std::string& path) {
  const auto fail = [&path]() { return FileOpenError("Cannot open file " + path); };
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) throw fail();

  std::vector<std::string> lines;
  // A rough guess of the line count spares most regrowth of a large text.
  if (S_ISREG(st.st_mode)) lines.reserve(static_cast<size_t>(st.st_size) / 64);
  LineSplitter splitter(lines);
  std::string chunk(kChunk, '\0');
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail();
    }
    if (n == 0) break;
    splitter.Feed(std::string_view(chunk.data(), static_cast<size_t>(n)));
  }
  splitter.Finish();
  lines.shrink_to_fit();
  return lines;
}

void WriteTextFile(const std::string& path, const LineList& lines) {
  const std::string target = ResolvedTarget(path);
  std::string temp = target + ".vt-XXXXXX";
  FileDescriptor fd(::mkstemp(temp.data()));
  if (fd.get() < 0) throw FileCreateError("Cannot create file " + path);

  bool ok = ::fchmod(fd.get(), NewFileMode(target)) == 0;
  std::string buffer;
  buffer.reserve(kChunk + 4096);
  for (int i = 0, n = lines.Count(); ok && i < n; ++i) {
    buffer += lines.Line(i);
    buffer += "\r\n";
    if (buffer.size() >= kChunk) {
      ok = WriteAll(fd.get(), buffer.data(), buffer.size());
      buffer.clear();
    }
  }
  ok = ok && WriteAll(fd.get(), buffer.data(), buffer.size());
  ok = ok && ::fsync(fd.get()) == 0;
  ok = ::close(fd.release()) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    throw FileCreateError("Cannot create file " + path);
  }
}

}  // namespace vt
