/*
 * Finds script keywords only where they begin a word, and count calls only where "(" follows.
 */
#include "script/Keywords.h"

#include "text/TextOps.h"

namespace vt {

size_t FindKeyword(std::string_view text, std::string_view keyword, size_t from) {
  // Only the character before is checked, so "getitem2" still matches "getitem". A rejected match
  // resumes one character on, so overlapping occurrences are tried.
  for (size_t at = text.find(keyword, from); at != std::string_view::npos; at = text.find(keyword, at + 1)) {
    if (at == 0 || !IsWordCharacter(text[at - 1])) return at;
  }
  return std::string_view::npos;
}

size_t FindCountCall(std::string_view text, size_t from) {
  for (size_t at = FindKeyword(text, kCountKeyword, from); at != std::string_view::npos;
       at = FindKeyword(text, kCountKeyword, at + kCountKeyword.size())) {
    const std::string_view after = SkipLeadingBlanks(text.substr(at + kCountKeyword.size()));
    if (!after.empty() && after.front() == '(') return at;
  }
  return std::string_view::npos;
}

}  // namespace vt
