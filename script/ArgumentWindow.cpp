#include "script/ArgumentWindow.h"

#include "text/TextOps.h"

namespace vt {

std::optional<Argument> ReadArgument(std::string_view line, size_t start, char delimiter) {
  const std::string_view window = start < line.size() ? line.substr(start, kArgumentWindow) : std::string_view();
  if (!StartsWithDigit(window)) return std::nullopt;
  const size_t end = window.find(delimiter);
  const std::string_view number = end == std::string_view::npos ? std::string_view() : window.substr(0, end);
  return Argument{StrToInt(number), number.size()};
}

}  // namespace vt
