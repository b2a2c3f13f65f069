#pragma once
// The top-level lines of a script file: what they define and where their
// fields lie. Shared by the linter and by the scan for the functions a server
// defines.
#include <cstddef>
#include <optional>
#include <string_view>

namespace vt {

// What the second field of a top-level line declares.
enum class Kind { Script, Function, Warp, Shop, CashShop, Duplicate, Monster, Mapflag };

struct Definition {
  Kind kind;
  bool tabSeparated;      // three TABs or more (a mapflag: two)
  std::string_view name;  // field 3, when TAB-separated
  size_t field4;          // where field 4 begins; npos when there is none
};

// The line as a definition whose fields are TAB-separated, or else separated
// by blanks; nothing when it is no definition.
std::optional<Definition> ReadDefinition(std::string_view line);

}  // namespace vt
