#pragma once
// Jumps to a script's labels by name (goto, callsub, a menu's choices): the
// linter and the block parser each gather some, and both report a jump to a
// label the script lacks alike.
#include <string>
#include <vector>

#include "text/TextOps.h"

namespace vt {

struct LabelJump {
  std::string label;  // as written
  int line;
};

// Reports (line, text) for each jump, in their order, whose label is not
// among labels: lowered names (the server compares them without regard to
// A to Z case), a set or a map of them.
// See docs/behaviour.md, "Calls of a label the script lacks".
template <typename Labels, typename Report>
void ReportJumpsWithoutLabel(const std::vector<LabelJump>& jumps, const Labels& labels, Report report) {
  for (const LabelJump& jump : jumps) {
    if (labels.count(LowerCase(jump.label)) == 0) report(jump.line, "No label " + jump.label + " in this script");
  }
}

}  // namespace vt
