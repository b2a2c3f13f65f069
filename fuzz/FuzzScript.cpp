// One script tool over arbitrary lines and a small dictionary, chosen at
// build time by VT_FUZZ_SCRIPT: 0 fix, 1 check, 2 comments, 3 lint.
#include "FuzzSupport.h"
#include "script/ScriptLinter.h"
#include "script/ScriptTools.h"

namespace {

using namespace vt;

std::string CutAtMarkers(std::string line) {
  line = line.substr(0, line.find("//Items:"));
  return line.substr(0, line.find("// Job: "));
}

bool MentionsAKeyword(const std::string& line) {
  const std::string lower = AnsiLowerCase(line);
  for (const char* k : {"getitem", "delitem", "jobchange", "countitem"}) {
    if (lower.find(k) != std::string::npos) return true;
  }
  return false;
}

void FuzzFix(const fuzz::Input& in) {
  LineBuffer text(in.lines);
  const ItemNaming naming{in.tables, in.style};
  const bool ended = fuzz::RunAllowingConversionError([&] { FixScript(text, naming); });
  const std::vector<std::string> once = text.Lines();
  fuzz::Check(once.size() == in.lines.size(), "the line count stays");
  for (size_t i = 0; i < once.size(); ++i) {
    if (!MentionsAKeyword(in.lines[i])) fuzz::Check(once[i] == in.lines[i], "a line without keywords stays");
  }
  if (ended && in.plainDictionary) {
    fuzz::Check(fuzz::RunAllowingConversionError([&] { FixScript(text, naming); }), "a second run ends");
    fuzz::Check(text.Lines() == once, "a second run changes nothing");
  }
}

void FuzzCheck(const fuzz::Input& in) {
  LineBuffer text(in.lines);
  fuzz::RecordingLog first, second;
  CheckScript(text, first);
  CheckScript(text, second);
  fuzz::Check(text.Lines() == in.lines, "the checker never changes the text");
  fuzz::Check(first.entries == second.entries, "a second run gives the same log");
  for (const auto& entry : first.entries) {
    fuzz::Check(entry.line == kNoLine || (entry.line >= 0 && entry.line < text.Count()),
                "an entry leads to a line of the text");
  }
}

void FuzzComments(const fuzz::Input& in) {
  LineBuffer text(in.lines);
  const ItemNaming naming{in.tables, in.style};
  fuzz::RecordingLog log;
  const bool ended = fuzz::RunAllowingConversionError([&] { AddComments(text, naming, log); });
  const std::vector<std::string> once = text.Lines();
  fuzz::Check(once.size() == in.lines.size(), "the line count stays");
  if (!in.plainDictionary) return;
  for (size_t i = 0; i < once.size(); ++i) {
    fuzz::Check(CutAtMarkers(once[i]) == CutAtMarkers(in.lines[i]), "only comments change");
  }
  if (ended) {
    const auto firstLog = log.entries;
    fuzz::Check(fuzz::RunAllowingConversionError([&] { AddComments(text, naming, log); }), "a second run ends");
    fuzz::Check(text.Lines() == once, "a second run gives the same text");
    fuzz::Check(log.entries == firstLog, "a second run gives the same log");
  }
}

// The text as two files of one run, so that what carries over from one file
// to the next is exercised too.
void FuzzLint(const fuzz::Input& in) {
  const size_t half = in.lines.size() / 2;
  const std::vector<std::string> firstLines(in.lines.begin(), in.lines.begin() + static_cast<std::ptrdiff_t>(half));
  const std::vector<std::string> secondLines(in.lines.begin() + static_cast<std::ptrdiff_t>(half), in.lines.end());
  const LineBuffer first(firstLines), second(secondLines);
  ScriptLinter linter(in.tables);
  for (const LineBuffer* text : {&first, &second}) {
    fuzz::RecordingLog log;
    linter.Lint("npc.txt", *text, log);
    int previous = 0;
    for (size_t i = 0; i < log.entries.size(); ++i) {
      const int line = log.entries[i].line;
      fuzz::Check(line >= 0 && line < text->Count(), "an entry leads to a line of its file");
      fuzz::Check(line >= previous, "entries come in the order of their lines");
      fuzz::Check(log.kinds[i] == EntryKind::Problem, "every entry is a problem");
      previous = line;
    }
  }
  fuzz::Check(first.Lines() == firstLines && second.Lines() == secondLines, "the linter never changes the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Input in = fuzz::Decode(data, size);
  constexpr void (*kTools[])(const fuzz::Input&) = {FuzzFix, FuzzCheck, FuzzComments, FuzzLint};
  kTools[VT_FUZZ_SCRIPT](in);
  return 0;
}
