#include "script/Definition.h"

#include <utility>

#include "text/CharClass.h"
#include "text/TextOps.h"

namespace vt {

namespace {

constexpr size_t npos = std::string_view::npos;

// The type in any case of A to Z: a header typed "Script" is still checked as
// a header, not read as code (its name would count for quotes and braces).
std::optional<Kind> KindOf(std::string_view field1, std::string_view field2) {
  static constexpr std::pair<std::string_view, Kind> kTypes[] = {
      {"warp", Kind::Warp},
      {"shop", Kind::Shop},
      {"cashshop", Kind::CashShop},
      {"monster", Kind::Monster},
      {"boss_monster", Kind::Monster},
      {"miniboss_monster", Kind::Monster},
      {"mapflag", Kind::Mapflag},
  };
  if (LowerCaseEquals(field2, "script")) return LowerCaseEquals(field1, "function") ? Kind::Function : Kind::Script;
  for (const auto& [type, kind] : kTypes) {
    if (LowerCaseEquals(field2, type)) return kind;
  }
  constexpr std::string_view kDuplicate = "duplicate(";
  if (field2.size() > kDuplicate.size() && LowerCaseEquals(field2.substr(0, kDuplicate.size()), kDuplicate) &&
      field2.back() == ')') {
    return Kind::Duplicate;
  }
  return std::nullopt;
}

// Field 1 of a definition is a map position, a map, "-" or "function": never
// indented, never a comment, and without the marks of code.
bool MayBeFirstField(std::string_view field) {
  if (field.empty() || IsBlank(field[0])) return false;
  if (field.substr(0, 2) == "//" || field.substr(0, 2) == "/*") return false;
  return field.find_first_of("\"{}();") == npos;
}

}  // namespace

std::optional<Definition> ReadDefinition(std::string_view line) {
  // Most lines are code, indented: no first field can begin there.
  if (line.empty() || IsBlank(line[0])) return std::nullopt;
  const size_t tab1 = line.find('\t');
  if (tab1 != npos && MayBeFirstField(line.substr(0, tab1))) {
    const size_t tab2 = line.find('\t', tab1 + 1);
    const std::string_view field2 = line.substr(tab1 + 1, tab2 == npos ? npos : tab2 - tab1 - 1);
    if (const auto kind = KindOf(line.substr(0, tab1), field2)) {
      const size_t tab3 = tab2 == npos ? npos : line.find('\t', tab2 + 1);
      if (tab3 != npos) return Definition{*kind, true, line.substr(tab2 + 1, tab3 - tab2 - 1), tab3 + 1};
      if (*kind == Kind::Mapflag && tab2 != npos) return Definition{*kind, true, line.substr(tab2 + 1), npos};
      return Definition{*kind, false, {}, npos};
    }
  }
  // Blank-separated: only a first field shaped like a map position, "-" or
  // "function", so that a line of code or of text is not taken for one.
  const size_t end1 = line.find_first_of(" \t");
  if (end1 == npos) return std::nullopt;
  const std::string_view field1 = line.substr(0, end1);
  if (!MayBeFirstField(field1) || (field1.find(',') == npos && field1 != "-" && !LowerCaseEquals(field1, "function"))) {
    return std::nullopt;
  }
  const size_t start2 = line.find_first_not_of(" \t", end1);
  if (start2 == npos) return std::nullopt;
  const size_t end2 = line.find_first_of(" \t", start2);
  const auto kind = KindOf(field1, line.substr(start2, end2 == npos ? npos : end2 - start2));
  if (!kind) return std::nullopt;
  return Definition{*kind, false, {}, npos};
}

}  // namespace vt
