/*
 * Builds a one-line status summary: the command name, then lines changed and lines kept for a
 * rewriting command or a problem count otherwise, an error note, and the seconds taken to two
 * decimals.
 */
#include "commands/CommandSummary.h"

#include <cstdio>

namespace vt {

std::string WithThousands(long long n) {
  const std::string text = std::to_string(n);
  const size_t first = n < 0 ? 1 : 0;  // after the sign
  std::string out = text.substr(0, first);
  for (size_t i = first; i < text.size(); ++i) {
    // A comma goes before each digit that begins a group of three counted from the end. For 7550
    // (size 4), the comma goes before index 1, giving 7,550. A leading minus is copied first and
    // is not counted.
    if (i > first && (text.size() - i) % 3 == 0) out += ',';
    out += text[i];
  }
  return out;
}

std::string Counted(long long n, std::string_view one, std::string_view many) {
  return WithThousands(n) + " " + std::string(n == 1 ? one : many);
}

std::string CommandSummary(std::string_view command, const CommandOutcome& outcome) {
  std::string out(command);
  out += ": ";
  if (outcome.rewrites) {
    out += outcome.linesChanged == 0 ? "no line changed" : Counted(outcome.linesChanged, "line changed", "lines changed");
    // A rewriting command reports the lines it left as they were.
    if (outcome.problems > 0) out += ", " + WithThousands(outcome.problems) + " kept";
  } else {
    out += outcome.problems == 0 ? "no problems" : Counted(outcome.problems, "problem", "problems");
  }
  if (outcome.stopped) out += ", stopped by an error";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, ", %.2f s", outcome.seconds);
  return out + seconds;
}

}  // namespace vt
