#pragma once
// How the script tools log a problem with a line: the text, " #" and the
// line's number, attached to the line.
#include <string>
#include <utility>

#include "text/Report.h"
#include "text/TextOps.h"

namespace vt {

inline void AddLineProblem(Log& log, int i, std::string text) {
  text += " #";
  text += IntToStr(i + 1);
  log.Add(std::move(text), i, EntryKind::Problem);
}

}  // namespace vt
