/*
 * Reads the client's item name lines into a NameTable. Each line of leading digits, "#", a
 * non-empty name and "#", with only blanks or a // comment after, sets one ID's name; other lines
 * are skipped, and the count set is returned.
 */
#include "dict/ClientNameTable.h"

#include <charconv>

#include "text/CharClass.h"

namespace vt {

namespace {

// Whether what follows the closing "#" is nothing, blanks, or a comment.
bool RestIsEmpty(std::string_view rest) {
  size_t i = 0;
  while (i < rest.size() && IsBlank(rest[i])) ++i;
  return i == rest.size() || rest.substr(i, 2) == "//";
}

}  // namespace

int TakeClientItemNames(const TextLines& lines, NameTable& names) {
  int taken = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string_view line = lines[i];
    size_t digits = 0;
    while (digits < line.size() && IsDigit(line[digits])) ++digits;
    if (digits == 0 || digits >= line.size() || line[digits] != '#') continue;
    const size_t close = line.find('#', digits + 1);
    // A second # right after the first is an empty name. In "501#Red Potion#", digits is 3 and
    // close is 14, so the name is bytes 4 through 13.
    if (close == std::string_view::npos || close == digits + 1 || !RestIsEmpty(line.substr(close + 1))) continue;
    int32_t id = 0;
    if (std::from_chars(line.data(), line.data() + digits, id).ec != std::errc()) continue;  // past the top ID
    names.Set(id, line.substr(digits + 1, close - digits - 1));
    ++taken;
  }
  return taken;
}

}  // namespace vt
