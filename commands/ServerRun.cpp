#include "commands/ServerRun.h"

#include <set>

#include "dict/DictionaryFiles.h"
#include "script/ScriptLists.h"
#include "commands/CommandSummary.h"
#include "files/Errors.h"
#include "text/LineStream.h"
#include "text/Progress.h"

namespace vt {

namespace {

// What the command logs and shows for one file, handed on as that file's
// findings.
class FileFindings : public Log, public Prompt {
 public:
  FileFindings(const std::string& file, ServerRunReport& report) : file_(file), report_(report) {}

  void Clear() override {}  // each file's findings stay beside the others'
  void Add(EntryText text, int line, EntryKind kind) override {
    if (IsProblem(kind)) ++problems_;
    report_.Finding(file_, line, text, kind);
  }
  // A command that only reads has nothing to ask: a message is a finding.
  void Show(const std::string& text, int line) override { Add(text, line, EntryKind::Problem); }
  int Problems() const { return problems_; }

 private:
  const std::string& file_;
  ServerRunReport& report_;
  int problems_ = 0;
};

// The problems of a run, and the files they are in.
class Tally {
 public:
  void Add(const std::string& file, int problems) {
    if (problems == 0) return;
    count_.problems += problems;
    files_.insert(file);
  }
  void Read() { ++count_.filesRead; }
  ServerRunCount Count() const {
    ServerRunCount count = count_;
    count.filesWithProblems = static_cast<int>(files_.size());
    return count;
  }

 private:
  ServerRunCount count_;
  std::set<std::string> files_;
};

}  // namespace

ServerRunCount RunOverServerScripts(const Command& command, const NameTables& tables, const std::string& root,
                                    ServerMode mode, ItemNameStyle style, const AnsiCodePageTable& codePage,
                                    ServerRunReport& report, Progress* progress) {
  // See docs/behaviour.md, "Linting what a server loads".
  if (!IsServerRoot(root)) throw CommandError(root + " is no server's root folder: it holds no db/ folder");
  ListedScripts listed = ScriptsTheServerLoads(root, mode);
  Tally tally;
  for (const ScriptListNote& note : listed.notes) {
    report.Finding(note.file, note.line, note.text, EntryKind::Problem);
    tally.Add(note.file, 1);
  }
  const CallScope scope{root, mode, std::move(listed.files), true};
  const auto files = static_cast<int64_t>(scope.files.size());
  ReportOrStop(progress, 0, files);
  const std::unique_ptr<CommandCall> call = StartCall(command, tables, scope);
  for (int64_t done = 0; done < files; ++done) {
    ReportOrStop(progress, done, files);
    const std::string& file = scope.files[static_cast<size_t>(done)];
    FileFindings findings(file, report);
    try {
      LineReader in(file);
      LineStream text(in, nullptr);
      RunCommand(command, {text, tables, findings, findings, style, codePage, file, call.get()});
      tally.Read();
    } catch (const CommandError& error) {
      report.FileError(file, error.what());
      tally.Add(file, 1);
    }
    tally.Add(file, findings.Problems());
  }
  if (progress) progress->Report(files, files);
  return tally.Count();
}

std::string ServerRunSummary(std::string_view caption, const ServerRunCount& count) {
  std::string summary(caption);
  summary += ": ";
  if (count.problems == 0) {
    summary += "no problems";
  } else {
    summary += Counted(count.problems, "problem", "problems") + " in " +
               Counted(count.filesWithProblems, "file", "files");
  }
  return summary + ", " + Counted(count.filesRead, "file read", "files read");
}

}  // namespace vt
