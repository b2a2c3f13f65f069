#pragma once
// Reading and writing the working text. Bytes are never converted.
#include <string>
#include <string_view>

#include "files/FileOps.h"
#include "files/HugePages.h"
#include "text/LineList.h"

namespace vt {

// The lines of the file at path, split as TextLines::Split does. Throws
// FileOpenError "Cannot open file %s" when it cannot be read. progress, where
// given, is told the bytes read and then split (of twice the file's size),
// and may stop the read (Cancelled).
TextLines ReadTextFile(const std::string& path, FileOps& ops = FileOps::System(), Progress* progress = nullptr);

// A whole file's bytes as they are, for readers that parse a whole file: one
// block of the file's size, on huge pages where the system has them (a copy
// into fresh 4 KB pages costs a page fault each).
struct FileBytes {
  ByteBlock block;
  size_t size = 0;
  std::string_view Text() const { return {block.get(), size}; }
};

// Throws FileOpenError as ReadTextFile does; progress as there, the bytes
// read of the file's size.
FileBytes ReadFileBytes(const std::string& path, FileOps& ops = FileOps::System(), Progress* progress = nullptr);

}  // namespace vt
