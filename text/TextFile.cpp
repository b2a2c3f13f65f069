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
#include "text/FileOps.h"
#include "text/HugePages.h"

namespace vt {

namespace {

constexpr size_t kChunk = 1 << 20;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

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

TextLines ReadTextFile(const std::string& path) {
  const auto fail = [&path]() { return FileOpenError("Cannot open file " + path); };
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) throw fail();

  // One buffer of the file's size; it grows only when the file does.
  size_t capacity = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) : kChunk;
  ByteBlock buffer = AllocateBytes(capacity);
  size_t size = 0;
  for (;;) {
    if (size == capacity) {
      char probe;
      const ssize_t n = ::read(fd.get(), &probe, 1);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        throw fail();
      }
      ByteBlock bigger = AllocateBytes(capacity * 2);
      std::memcpy(bigger.get(), buffer.get(), size);
      buffer = std::move(bigger);
      capacity *= 2;
      buffer[size++] = probe;
      continue;
    }
    const ssize_t n = ::read(fd.get(), buffer.get() + size, capacity - size);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail();
    }
    size += static_cast<size_t>(n);
  }
  return TextLines::Split(std::move(buffer), size);
}

bool WriteLines(const LineList& lines, const std::function<bool(std::string_view)>& sink) {
  const LineBreaks& breaks = lines.Breaks();
  std::string buffer;
  buffer.reserve(kChunk + 4096);
  for (int i = 0, n = lines.Count(); i < n; ++i) {
    buffer += lines.Line(i);
    if (i + 1 < n || breaks.afterLastLine) buffer += breaks.text;
    if (buffer.size() >= kChunk) {
      if (!sink(buffer)) return false;
      buffer.clear();
    }
  }
  return sink(buffer);
}

void WriteTextFile(const std::string& path, const LineList& lines, FileOps& ops) {
  const std::string target = ResolvedTarget(path);
  if (!ops.MayReplace(target)) throw FileCreateError("Cannot create file " + path);
  std::string temp = target + ".vt-XXXXXX";
  const int fd = ops.CreateTemp(temp);
  if (fd < 0) throw FileCreateError("Cannot create file " + path);

  bool ok = ops.SetMode(fd, NewFileMode(target)) &&
            WriteLines(lines, [&](std::string_view bytes) { return ops.Write(fd, bytes.data(), bytes.size()); });
  ok = ok && ops.Sync(fd);  // the bytes are on disk before the name points at them
  ok = ops.Close(fd) && ok;
  ok = ok && ops.Rename(temp, target);
  if (!ok) {
    ops.Remove(temp);
    throw FileCreateError("Cannot create file " + path);
  }
}

}  // namespace vt
