#pragma once
// How the script tools log a problem with a line: the text, " #" and the
// line's number, attached to the line.
#include <string>

#include "text/LineList.h"
#include "text/TextOps.h"

namespace vt {

inline void AddLineProblem(Log& log, int i, const std::string& text) {
  log.Add(text + " #" + IntToStr(i + 1), i, EntryKind::Problem);
}

}  // namespace vt
