#pragma once
// Reading and writing the working text. Bytes are never converted.
#include <string>
#include <string_view>
#include <vector>

#include "text/FileOps.h"
#include "text/LineList.h"

namespace vt {

// The lines of the file at path, split as TextLines::Split does. Throws
// FileOpenError "Cannot open file %s" when it cannot be read.
TextLines ReadTextFile(const std::string& path, FileOps& ops = FileOps::System());

// Writes every line followed by CR LF. The text goes to a temporary file
// beside the target, which is renamed over the target only once it is
// complete, so a failure leaves the target as it was. Throws FileCreateError
// "Cannot create file %s".
void WriteTextFile(const std::string& path, const LineList& lines, FileOps& ops = FileOps::System());

}  // namespace vt
