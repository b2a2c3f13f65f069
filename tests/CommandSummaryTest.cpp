// What a command did, in the status line's words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CommandSummary.h"

namespace vt {
namespace {

// Each case gives an outcome and a command name; the expected text is the name, a colon, then the
// counts and the seconds.
TEST(CommandSummary, SaysWhatACommandDid) {
  struct Case {
    CommandOutcome outcome;
    std::string command, summary;
  };
  // Builds a rewriting outcome. The rewrites field is left at its default, and the cases show that
  // this gives the "lines changed" wording.
  auto rewrote = [](int changed, int problems, bool stopped, double seconds) {
    CommandOutcome o;
    o.linesChanged = changed;
    o.problems = problems;
    o.stopped = stopped;
    o.seconds = seconds;
    return o;
  };
  CommandOutcome checked;
  // With rewrites false the summary counts problems instead of lines changed.
  checked.rewrites = false;
  checked.problems = 5;
  checked.seconds = 0.049;
  // Clean differs from checked only in problems, so the pair isolates the zero wording: 5 gives "5
  // problems" and 0 gives "no problems".
  CommandOutcome clean = checked;
  clean.problems = 0;
  const std::vector<Case> cases = {
      {rewrote(7550, 3, false, 0.339), "Fix Script", "Fix Script: 7,550 lines changed, 3 kept, 0.34 s"},
      {rewrote(1, 0, false, 0), "Add Comments", "Add Comments: 1 line changed, 0.00 s"},
      {rewrote(0, 0, false, 0.01), "Translate ItemBox", "Translate ItemBox: no line changed, 0.01 s"},
      {rewrote(1000000, 0, true, 12.5), "Translate Mob_DB",
       "Translate Mob_DB: 1,000,000 lines changed, stopped by an error, 12.50 s"},
      {checked, "Check Script For Errors", "Check Script For Errors: 5 problems, 0.05 s"},
      {clean, "Check Script For Errors", "Check Script For Errors: no problems, 0.05 s"},
  };
  // Seconds print with two decimals, so 0.339 reads 0.34 and 0.049 reads 0.05. A count of 1 takes
  // the singular "line".
  for (const auto& c : cases) EXPECT_EQ(CommandSummary(c.command, c.outcome), c.summary);

  // The sign stays in front of the grouping: -1234567 reads -1,234,567.
  const std::vector<std::pair<long long, std::string>> numbers = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {-1234567, "-1,234,567"}};
  for (const auto& [n, text] : numbers) EXPECT_EQ(WithThousands(n), text);
}

}  // namespace
}  // namespace vt
