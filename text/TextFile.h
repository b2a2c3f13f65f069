#pragma once
// Reading and writing the working text. Bytes are never converted.
#include <string>
#include <string_view>
#include <vector>

#include "text/LineList.h"

namespace vt {

// Splits on CR LF, lone LF and lone CR. A last line without a break is a
// line; a break at the very end adds no empty line; no bytes give no lines.
std::vector<std::string> SplitLines(std::string_view bytes);

// The lines of the file at path. Throws FileOpenError "Cannot open file %s"
// when it is not a readable regular file.
std::vector<std::string> ReadTextFile(const std::string& path);

// Writes every line followed by CR LF. The text goes to a temporary file
// beside the target, which is renamed over the target only once it is
// complete, so a failure leaves the target as it was. Throws FileCreateError
// "Cannot create file %s".
void WriteTextFile(const std::string& path, const LineList& lines);

}  // namespace vt
