#pragma once
// Where a script keyword counts: as a word of its own, never inside a longer
// name such as "my_getitem" or "countitem2". Inline: every line of a script
// is searched for each keyword. See docs/behaviour.md, "Keywords are whole
// words".
#include <cstddef>
#include <string_view>

#include "text/TextOps.h"

namespace vt {

inline constexpr std::string_view kCountKeyword = "countitem";

// The first occurrence of keyword at or after from that starts the text or
// follows a character that is no ASCII letter, digit or "_"; npos when none.
inline size_t FindKeyword(std::string_view text, std::string_view keyword, size_t from = 0) {
  for (size_t at = text.find(keyword, from); at != std::string_view::npos; at = text.find(keyword, at + 1)) {
    if (at == 0 || !IsWordCharacter(text[at - 1])) return at;
  }
  return std::string_view::npos;
}

// The first count call at or after from: "countitem" as a keyword whose
// first following character other than a blank is "(". Its position, or npos.
inline size_t FindCountCall(std::string_view text, size_t from = 0) {
  for (size_t at = FindKeyword(text, kCountKeyword, from); at != std::string_view::npos;
       at = FindKeyword(text, kCountKeyword, at + kCountKeyword.size())) {
    const std::string_view after = SkipLeadingBlanks(text.substr(at + kCountKeyword.size()));
    if (!after.empty() && after.front() == '(') return at;
  }
  return std::string_view::npos;
}

}  // namespace vt
