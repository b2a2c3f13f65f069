#include "text/TextFile.h"

#include <cstring>
#include <utility>

#include "text/BlockReader.h"
#include "text/BlockWriter.h"
#include "text/HugePages.h"
#include "text/SaveFile.h"

namespace vt {

namespace {

// The whole file in one buffer of its size; size gets how much of it is used.
ByteBlock ReadWhole(const std::string& path, FileOps& ops, size_t& size) {
  BlockReader file(path, ops);
  // One buffer of the file's size; it grows only when the file does.
  const uint64_t sizeHint = file.SizeHint();
  size_t capacity = sizeHint > 0 ? static_cast<size_t>(sizeHint) : kFileBlock;
  ByteBlock buffer = AllocateBytes(capacity);
  size = file.Read(buffer.get(), capacity);
  for (char probe; size == capacity && file.Read(&probe, 1) == 1;) {
    ByteBlock bigger = AllocateBytes(capacity * 2);
    std::memcpy(bigger.get(), buffer.get(), size);
    buffer = std::move(bigger);
    capacity *= 2;
    buffer[size++] = probe;
    size += file.Read(buffer.get() + size, capacity - size);
  }
  return buffer;
}

}  // namespace

TextLines ReadTextFile(const std::string& path, FileOps& ops) {
  size_t size = 0;
  ByteBlock buffer = ReadWhole(path, ops, size);
  // See docs/behaviour.md, "Bytes are never converted".
  return TextLines::Split(std::move(buffer), size);
}

std::string ReadFileBytes(const std::string& path, FileOps& ops) {
  size_t size = 0;
  const ByteBlock buffer = ReadWhole(path, ops, size);
  return std::string(buffer.get(), size);
}

bool WriteLines(const LineList& lines, const std::function<bool(std::string_view)>& sink) {
  // See docs/behaviour.md, "Line breaks are kept".
  const LineBreaks& breaks = lines.Breaks();
  BlockWriter out(sink);
  for (int i = 0, n = lines.Count(); i < n; ++i) {
    out.Append(lines.Line(i));
    if (i + 1 < n || breaks.afterLastLine) out.Append(breaks.text);
  }
  return out.Flush();
}

void WriteTextFile(const std::string& path, const LineList& lines, FileOps& ops) {
  SaveFile file(path, ops);
  WriteLines(lines, [&file](std::string_view bytes) { return file.Write(bytes); });
  file.Commit();
}

}  // namespace vt
