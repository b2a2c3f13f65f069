#include "script/ArgumentWindow.h"

#include <algorithm>
#include <string>

#include "files/Errors.h"
#include "text/TextOps.h"

namespace vt {

std::optional<Argument> ReadArgument(std::string_view line, size_t start, char delimiter) {
  const std::string_view window = start < line.size() ? line.substr(start, kArgumentWindow) : std::string_view();
  if (!StartsWithDigit(window)) return std::nullopt;
  const size_t end = window.find(delimiter);
  if (end == std::string_view::npos) {
    // See docs/behaviour.md, "A number that does not parse keeps its line".
    // To the delimiter, or through the ";" that ends the statement first.
    const size_t semicolon = line.find(';', start);
    const size_t argumentEnd = std::min(
        {line.find(delimiter, start), semicolon == std::string_view::npos ? semicolon : semicolon + 1, line.size()});
    std::string_view argument = line.substr(start, argumentEnd - start);
    while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t')) argument.remove_suffix(1);
    throw ConversionError("'" + std::string(argument) + "' is not a valid integer value");
  }
  const std::string_view number = window.substr(0, end);
  return Argument{StrToInt(number), number.size()};
}

}  // namespace vt
