#pragma once
// How the commands write a rewritten line: built in one reused buffer and
// handed to the list only when it differs.
#include <string>
#include <string_view>

#include "text/LineList.h"

namespace vt {

inline void ReplaceIfChanged(LineList& text, int i, std::string& built) {
  if (built != text.Line(i)) text.Replace(i, built);
  built.clear();
}

inline void Concat(std::string& out, std::string_view a, std::string_view b, std::string_view c) {
  out.clear();
  out.reserve(a.size() + b.size() + c.size());
  out.append(a).append(b).append(c);
}

}  // namespace vt
