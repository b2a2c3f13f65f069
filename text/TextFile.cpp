#include "text/TextFile.h"

#include <cstring>
#include <utility>

#include "files/BlockReader.h"
#include "files/HugePages.h"

namespace vt {

FileBytes ReadFileBytes(const std::string& path, FileOps& ops) {
  BlockReader file(path, ops);
  // One buffer of the file's size; it grows only when the file does (a file
  // that grew since its size was taken, or that has none: a pipe).
  const uint64_t sizeHint = file.SizeHint();
  size_t capacity = sizeHint > 0 ? static_cast<size_t>(sizeHint) : kFileBlock;
  FileBytes bytes;
  bytes.block = AllocateBytes(capacity);
  bytes.size = file.Read(bytes.block.get(), capacity);
  for (char probe; bytes.size == capacity && file.Read(&probe, 1) == 1;) {
    ByteBlock bigger = AllocateBytes(capacity * 2);
    std::memcpy(bigger.get(), bytes.block.get(), bytes.size);
    bytes.block = std::move(bigger);
    capacity *= 2;
    bytes.block[bytes.size++] = probe;
    bytes.size += file.Read(bytes.block.get() + bytes.size, capacity - bytes.size);
  }
  return bytes;
}

TextLines ReadTextFile(const std::string& path, FileOps& ops) {
  FileBytes bytes = ReadFileBytes(path, ops);
  // See docs/behaviour.md, "Bytes are never converted".
  return TextLines::Split(std::move(bytes.block), bytes.size);
}

}  // namespace vt
