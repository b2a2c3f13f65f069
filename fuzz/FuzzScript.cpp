// What is particular to each script tool, over arbitrary lines and a small
// dictionary. None of them may throw: a number that does not parse keeps its
// line.
#include <algorithm>
#include <optional>
#include <utility>

#include "FuzzSupport.h"
#include "script/CommentWriter.h"
#include "script/ScriptChecker.h"
#include "script/ScriptFixer.h"
#include "script/ScriptLinter.h"

namespace {

using namespace vt;

// Keeps only what comes before the first "//Items:" and then before the first "// Job: ", so lines
// that differ only after those markers compare equal. A line with neither marker comes back whole,
// because substr with npos keeps everything.
std::string CutAtMarkers(std::string line) {
  line = line.substr(0, line.find("//Items:"));
  return line.substr(0, line.find("// Job: "));
}

// The line is lower-cased through the input's code page before searching, so a keyword counts in
// any case. A line with none of these keywords is one the fixer must leave exactly as it was.
bool MentionsAKeyword(const std::string& line, const AnsiCodePageTable& codePage) {
  const std::string lower = AnsiLowerCase(line, codePage);
  for (const char* k : {"getitem", "delitem", "jobchange", "countitem"}) {
    if (lower.find(k) != std::string::npos) return true;
  }
  return false;
}

// Each search restarts one byte past the last hit, so overlapping matches count: "aaa" holds "aa"
// twice.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// kNoLine marks an entry tied to no line. Any other entry must carry an index from 0 up to, but
// not including, the text's line count.
void CheckEntriesLeadToLines(const fuzz::RecordingLog& log, int lines) {
  for (const auto& entry : log.entries) {
    fuzz::Check(entry.line == kNoLine || (entry.line >= 0 && entry.line < lines),
                "an entry leads to a line of the text");
  }
}

// The first part checks what holds for any dictionary. The rerun check holds only for a plain
// dictionary, whose names contain no delimiter or keyword that a second run could act on anew.
void FuzzFix(const fuzz::Input& in) {
  LineBuffer text(in.lines);
  const ItemNaming naming{in.tables, in.style};
  fuzz::RecordingLog log;
  FixScript(text, naming, log, *in.codePage);
  const std::vector<std::string> once = text.Lines();
  fuzz::Check(once.size() == in.lines.size(), "the line count stays");
  CheckEntriesLeadToLines(log, text.Count());
  for (EntryKind kind : log.kinds) fuzz::Check(kind == EntryKind::Problem, "the fixer logs problems only");
  bool namesQuestionMarks = false;
  for (const auto& [id, text] : naming.Chosen()) {
    namesQuestionMarks = namesQuestionMarks || text.find("???") != std::string_view::npos;
  }
  for (size_t i = 0; i < once.size(); ++i) {
    if (!MentionsAKeyword(in.lines[i], *in.codePage))
      fuzz::Check(once[i] == in.lines[i], "a line without keywords stays");
    if (!namesQuestionMarks) {
      fuzz::Check(Occurrences(once[i], "\"???\"") <= Occurrences(in.lines[i], "\"???\""),
                  "the fixer never writes \"???\" into code");
    }
  }
  if (in.plainDictionary) {
    const auto firstLog = log.entries;
    FixScript(text, naming, log, *in.codePage);
    fuzz::Check(text.Lines() == once, "a second run changes nothing");
    fuzz::Check(log.entries == firstLog, "a second run gives the same log");
  }
}

// Runs the checker twice on the same buffer, each time with its own log. The first log is checked
// for determinism and for entries that point at real lines.
void FuzzCheck(const fuzz::Input& in) {
  LineBuffer text(in.lines);
  fuzz::RecordingLog first, second;
  CheckScript(text, first, *in.codePage);
  CheckScript(text, second, *in.codePage);
  fuzz::Check(text.Lines() == in.lines, "the checker never changes the text");
  fuzz::Check(first.entries == second.entries, "a second run gives the same log");
  CheckEntriesLeadToLines(first, text.Count());
}

void FuzzComments(const fuzz::Input& in) {
  LineBuffer text(in.lines);
  const ItemNaming naming{in.tables, in.style};
  fuzz::RecordingLog log;
  AddComments(text, naming, log, *in.codePage);
  const std::vector<std::string> once = text.Lines();
  fuzz::Check(once.size() == in.lines.size(), "the line count stays");
  CheckEntriesLeadToLines(log, text.Count());
  // Only a plain dictionary promises names without comment markers, so the comparison outside the
  // markers and the rerun checks below are made only for one.
  if (!in.plainDictionary) return;
  for (size_t i = 0; i < once.size(); ++i) {
    fuzz::Check(CutAtMarkers(once[i]) == CutAtMarkers(in.lines[i]), "only comments change");
  }
  const auto firstLog = log.entries;
  AddComments(text, naming, log, *in.codePage);
  fuzz::Check(text.Lines() == once, "a second run gives the same text");
  fuzz::Check(log.entries == firstLog, "a second run gives the same log");
}

// The text as two files of one run, so that what carries over from one file
// to the next is exercised too.
void FuzzLint(const fuzz::Input& in) {
  // The first file gets half the lines, rounded down: 5 lines give files of 2 and 3 lines. With 0
  // or 1 line, the first file is empty.
  const size_t half = in.lines.size() / 2;
  const std::vector<std::string> firstLines(in.lines.begin(), in.lines.begin() + static_cast<std::ptrdiff_t>(half));
  const std::vector<std::string> secondLines(in.lines.begin() + static_cast<std::ptrdiff_t>(half), in.lines.end());
  const LineBuffer first(firstLines), second(secondLines);
  // A server's names on every other input: signatures, the features of
  // conditional comments (one it cannot tell of) and a map list.
  std::optional<ServerNames> server;
  // Even line counts, zero included, lint with the server's names and odd counts lint without
  // them, so both paths get exercised.
  if (in.lines.size() % 2 == 0) {
    server.emplace();
    server->AddCommand("mes", "?");
    server->AddCommand("next", "");
    server->AddCommand("warp", "sii?");
    server->SetFeature("RENEWAL", true);
    server->SetFeature("PRERENEWAL", false);
    server->SetFeature("LOADGRADESCRIPTS", std::nullopt);
    server->AddMap("prontera");
    server->SetKnown();
  }
  ScriptLinter linter(in.tables, std::nullopt, std::move(server));
  for (const LineBuffer* text : {&first, &second}) {
    fuzz::RecordingLog log;
    linter.Lint("npc.txt", *text, log);
    // previous starts again at 0 for each file, because log lines are indexes within that file
    // alone.
    int previous = 0;
    for (size_t i = 0; i < log.entries.size(); ++i) {
      const int line = log.entries[i].line;
      fuzz::Check(line >= 0 && line < text->Count(), "an entry leads to a line of its file");
      fuzz::Check(line >= previous, "entries come in the order of their lines");
      fuzz::Check(log.codePages[i] == kTextsCodePage, "every entry is in the text's own code page");
      previous = line;
    }
  }
  fuzz::Check(first.Lines() == firstLines && second.Lines() == secondLines, "the linter never changes the text");
}

// Maps each script tool's batch name to the function that checks it. CheckScriptTool looks the
// name up by exact match.
constexpr std::pair<std::string_view, void (*)(const fuzz::Input&)> kTools[] = {
    {"fix-script", FuzzFix}, {"check-script", FuzzCheck}, {"add-comments", FuzzComments}, {"lint-script", FuzzLint}};

}  // namespace

namespace vt::fuzz {

// Returns false for a batch name not in kTools, which leaves the caller to check something else.
// Otherwise it runs that tool's checks and returns true.
bool CheckScriptTool(std::string_view batchName, const Input& in) {
  const auto found = std::find_if(std::begin(kTools), std::end(kTools),
                                  [batchName](const auto& tool) { return tool.first == batchName; });
  if (found == std::end(kTools)) return false;
  found->second(in);
  return true;
}

}  // namespace vt::fuzz
