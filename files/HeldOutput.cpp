/*
 * Holds bytes in memory up to a limit, then writes later bytes to a temporary file, and replays
 * them all to a sink in the order taken. If a write fails, the rest is held in memory after the
 * file. SendTo sends memory pieces from before the file, then the file, then the later memory
 * pieces. The destructor removes the file.
 */
#include "files/HeldOutput.h"

#include <filesystem>
#include <system_error>

#include "files/BlockReader.h"
#include "files/HugePages.h"
#include "files/Platform.h"

namespace vt {

HeldOutput::HeldOutput(FileOps& ops, size_t inMemory) : ops_(ops), inMemory_(inMemory) {}

HeldOutput::~HeldOutput() { RemoveFile(); }

void HeldOutput::Take(std::string_view bytes) {
  // Only the part past the limit goes to the file, and once a file fails it is never tried again.
  // Example: with 8 MiB allowed and 8 MiB minus one byte held, two more bytes open the file.
  if (heldBytes_ + bytes.size() > inMemory_ && !fileFailed_ && (fd_ >= 0 || OpenFile())) {
    if (ops_.Write(fd_, bytes.data(), bytes.size())) return;
    // A full disk: what was written stays in the file, the rest is held.
    fileFailed_ = true;
  }
  held_.emplace_back(bytes);
  heldBytes_ += bytes.size();
}

bool HeldOutput::OpenFile() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  std::string path = error ? std::string() : BytesFromPath(folder / "vardanetool-XXXXXX");
  // An empty path here means the temporary folder could not be found.
  fd_ = path.empty() ? -1 : ops_.CreateTemp(path);
  if (fd_ < 0) return fileFailed_ = true, false;
  path_ = path;
  RemoveOnInterrupt(path_);
  // The pieces held so far come before the file's bytes; those held after a failed write come
  // after them.
  fileAfter_ = held_.size();
  return true;
}

bool HeldOutput::SendTo(const std::function<bool(std::string_view)>& sink) {
  for (size_t i = 0; i < fileAfter_; ++i) {
    if (!sink(held_[i])) return false;
  }
  if (!path_.empty()) {
    // The write descriptor is closed so the whole file can be read back from its path.
    ops_.Close(fd_);
    fd_ = -1;
    BlockReader file(path_, ops_);
    const ByteBlock block = AllocateBytes(kFileBlock);
    while (const size_t read = file.Read(block.get(), kFileBlock)) {
      if (!sink({block.get(), read})) return false;
    }
  }
  for (size_t i = fileAfter_; i < held_.size(); ++i) {
    if (!sink(held_[i])) return false;
  }
  return true;
}

void HeldOutput::RemoveFile() {
  if (fd_ >= 0) ops_.Close(fd_);
  fd_ = -1;
  if (path_.empty()) return;
  // The path is dropped from the interrupt handler before the file is removed.
  RemoveOnInterrupt("");
  ops_.Remove(path_);
  path_.clear();
}

}  // namespace vt
