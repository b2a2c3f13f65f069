#pragma once
// The number after a script keyword: read from a window of 10 characters,
// only when the window starts with a digit, and cut before a delimiter.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vt {

inline constexpr int kArgumentWindow = 10;

struct Argument {
  int32_t value;
  size_t length;  // characters of the number: the delimiter follows them
};

// The argument whose window starts at index start of line: nothing when the
// window does not start with a digit; the number before the first delimiter
// otherwise. Throws ConversionError when that is no whole integer. With no
// delimiter in the window the error names the argument as it stands in the
// line (to the delimiter, through the ";" that ends the statement first, or
// to the end of the line, trailing blanks left out), so the user sees what
// could not be read.
std::optional<Argument> ReadArgument(std::string_view line, size_t start, char delimiter);

}  // namespace vt
