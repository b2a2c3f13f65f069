#include "text/TextFile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "files/BlockReader.h"
#include "files/HugePages.h"
#include "text/Progress.h"

namespace vt {

namespace {

// A big file is read this much at a time between reports: a Stop waits for
// no more than one piece.
constexpr size_t kReadPiece = 32u << 20;

}  // namespace

FileBytes ReadFileBytes(const std::string& path, FileOps& ops, Progress* progress) {
  BlockReader file(path, ops);
  // One buffer of the file's size; it grows only when the file does (a file
  // that grew since its size was taken, or that has none: a pipe).
  const uint64_t sizeHint = file.SizeHint();
  size_t capacity = sizeHint > 0 ? static_cast<size_t>(sizeHint) : kFileBlock;
  FileBytes bytes;
  bytes.block = AllocateBytes(capacity);
  for (size_t piece = kReadPiece; bytes.size < capacity && piece == kReadPiece;) {
    ReportOrStop(progress, static_cast<int64_t>(bytes.size), static_cast<int64_t>(capacity));
    piece = file.Read(bytes.block.get() + bytes.size, std::min(kReadPiece, capacity - bytes.size));
    bytes.size += piece;
  }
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

TextLines ReadTextFile(const std::string& path, FileOps& ops, Progress* progress) {
  // Reading and splitting take about as long: each is half of the way.
  class Halves : public Progress {
   public:
    Halves(Progress& whole, int half) : whole_(whole), half_(half) {}
    void Report(int64_t done, int64_t total) override { whole_.Report(half_ * total + done, 2 * total); }
    bool CancelRequested() const override { return whole_.CancelRequested(); }

   private:
    Progress& whole_;
    int half_;
  };
  std::optional<Halves> reading, splitting;
  if (progress) reading.emplace(*progress, 0), splitting.emplace(*progress, 1);
  FileBytes bytes = ReadFileBytes(path, ops, reading ? &*reading : nullptr);
  // See docs/behaviour.md, "Bytes are never converted".
  return TextLines::Split(std::move(bytes.block), bytes.size, splitting ? &*splitting : nullptr);
}

}  // namespace vt
