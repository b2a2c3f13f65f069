#pragma once
// How the commands write a rewritten line: built in one reused buffer and
// handed to the list only when it differs.
#include <string>
#include <string_view>

#include "text/LineList.h"

namespace vt {

inline void ReplaceIfChanged(LineList& text, int i, std::string& built) {
  if (built != text.Line(i)) text.Take(i, built);
  built.clear();
}

// Line i, whose text is line, with its bytes from `from` up to `to` replaced
// by middle, where that changes it: a line that would stay as it is is
// neither built nor replaced. built is the reused room the line is made in.
// Lines: LineList, or the list type VisitLines gives.
template <typename Lines>
void ReplaceSpan(Lines& text, int i, std::string_view line, size_t from, size_t to, std::string_view middle,
                 std::string& built) {
  if (to - from == middle.size() && line.compare(from, middle.size(), middle) == 0) return;
  built.assign(line.substr(0, from)).append(middle).append(line.substr(to));
  text.Take(i, built);
}

}  // namespace vt
