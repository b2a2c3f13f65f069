#include "text/TextFile.h"

#include <cstring>
#include <utility>

#include "text/Errors.h"
#include "text/HugePages.h"

namespace vt {

namespace {

constexpr size_t kChunk = 1 << 20;

class OpenFile {
 public:
  OpenFile(FileOps& ops, int fd) : ops_(ops), fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ops_.Close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }

 private:
  FileOps& ops_;
  int fd_;
};

}  // namespace

TextLines ReadTextFile(const std::string& path, FileOps& ops) {
  const auto fail = [&path]() { return FileOpenError("Cannot open file " + path); };
  OpenFile file(ops, ops.OpenForReading(path));
  if (file.get() < 0) throw fail();

  // One buffer of the file's size; it grows only when the file does.
  const uint64_t sizeHint = ops.SizeHint(file.get());
  size_t capacity = sizeHint > 0 ? static_cast<size_t>(sizeHint) : kChunk;
  ByteBlock buffer = AllocateBytes(capacity);
  size_t size = 0;
  for (;;) {
    if (size == capacity) {
      char probe;
      const std::ptrdiff_t n = ops.Read(file.get(), &probe, 1);
      if (n == 0) break;
      if (n < 0) throw fail();
      ByteBlock bigger = AllocateBytes(capacity * 2);
      std::memcpy(bigger.get(), buffer.get(), size);
      buffer = std::move(bigger);
      capacity *= 2;
      buffer[size++] = probe;
      continue;
    }
    const std::ptrdiff_t n = ops.Read(file.get(), buffer.get() + size, capacity - size);
    if (n == 0) break;
    if (n < 0) throw fail();
    size += static_cast<size_t>(n);
  }
  // See docs/behaviour.md, "Bytes are never converted".
  return TextLines::Split(std::move(buffer), size);
}

bool WriteLines(const LineList& lines, const std::function<bool(std::string_view)>& sink) {
  // See docs/behaviour.md, "Line breaks are kept".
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
  // See docs/behaviour.md, "Saving never destroys the old file".
  const std::string target = ops.ResolvedTarget(path);
  if (!ops.MayReplace(target)) throw FileCreateError("Cannot create file " + path);
  std::string temp = target + ".vt-XXXXXX";
  const int fd = ops.CreateTemp(temp);
  if (fd < 0) throw FileCreateError("Cannot create file " + path);

  bool ok = ops.SetModeFor(fd, target) &&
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
