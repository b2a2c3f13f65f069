#pragma once
// What a command did, in one line for a status bar.
#include <string>
#include <string_view>

namespace vt {

struct CommandOutcome {
  bool rewrites = true;  // false for a command that only reports (the checker)
  int linesChanged = 0;
  int problems = 0;  // problem entries it added to the log
  bool stopped = false;  // an error ended it
  double seconds = 0;
};

// "Fix Script: 7,550 lines changed, 3 kept, 0.34 s"
// "Check Script For Errors: 5 problems, 0.05 s"
std::string CommandSummary(std::string_view command, const CommandOutcome& outcome);

// 7550 as "7,550".
std::string WithThousands(long long n);
// "1 line", "7,550 lines".
std::string Counted(long long n, std::string_view one, std::string_view many);

}  // namespace vt
