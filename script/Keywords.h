#pragma once
// Where a script keyword counts: as a word of its own, never inside a longer
// name such as "my_getitem" or "countitem2".
#include <cstddef>
#include <string_view>

namespace vt {

inline constexpr std::string_view kCountKeyword = "countitem";

// The first occurrence of keyword at or after from that starts the text or
// follows a character that is no ASCII letter, digit or "_"; npos when none.
size_t FindKeyword(std::string_view text, std::string_view keyword, size_t from = 0);

// The first count call at or after from: "countitem" as a keyword whose
// first following character other than a blank is "(". Its position, or npos.
size_t FindCountCall(std::string_view text, size_t from = 0);

}  // namespace vt
