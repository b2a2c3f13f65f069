#pragma once
// Reading and writing the working text. Bytes are never converted.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/FileOps.h"
#include "text/LineList.h"

namespace vt {

// The lines of the file at path, split as TextLines::Split does. Throws
// FileOpenError "Cannot open file %s" when it cannot be read.
TextLines ReadTextFile(const std::string& path, FileOps& ops = FileOps::System());

// The bytes of a saved text, handed to sink a piece of about a megabyte at a
// time: every line followed by the text's line break, the last line only
// when the loaded file had one there. Stops at the first piece sink refuses;
// returns whether every piece went.
bool WriteLines(const LineList& lines, const std::function<bool(std::string_view)>& sink);

// Writes the lines as WriteLines gives them. The text goes to a temporary
// file beside the target, which is renamed over the target only once it is
// complete, so a failure leaves the target as it was. Throws FileCreateError
// "Cannot create file %s". A target that may not be written (a read-only
// file) is refused, as writing into it would be.
void WriteTextFile(const std::string& path, const LineList& lines, FileOps& ops = FileOps::System());

}  // namespace vt
