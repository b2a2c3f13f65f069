#include "commands/ServerRun.h"

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "commands/CommandSummary.h"
#include "dict/DictionaryFiles.h"
#include "files/Errors.h"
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

// Each script's findings handed on, the run's tally kept, and the progress
// told of each script done, which may stop the run before the next.
class ScriptsReport : public FilesReport {
 public:
  ScriptsReport(const std::vector<std::string>& files, ServerRunReport& report, Tally& tally, Progress* progress,
                std::function<void()> begin)
      : files_(files), report_(report), tally_(tally), progress_(progress), begin_(std::move(begin)) {}

  void Begin() override { begin_(); }
  Log& EntriesOf(size_t file) override { return findings_.emplace(files_[file], report_); }
  void Done(size_t file) override {
    tally_.Read();
    tally_.Add(files_[file], findings_->Problems());
    Next(file);
  }
  void Failed(size_t file, const std::string& message) override {
    report_.FileError(files_[file], message);
    tally_.Add(files_[file], 1);
    Next(file);
  }

 private:
  void Next(size_t file) {
    if (file + 1 < files_.size())
      ReportOrStop(progress_, static_cast<int64_t>(file + 1), static_cast<int64_t>(files_.size()));
  }

  const std::vector<std::string>& files_;
  ServerRunReport& report_;
  Tally& tally_;
  Progress* progress_;
  std::function<void()> begin_;
  std::optional<FileFindings> findings_;
};

}  // namespace

ServerRun::ServerRun(const Command& command, const NameTables& tables, const std::string& root, ServerMode mode) {
  // See docs/behaviour.md, "Linting what a server loads".
  if (!IsServerRoot(root)) throw CommandError(root + " is no server's root folder: it holds no db/ folder");
  ListedScripts listed = ScriptsTheServerLoads(root, mode);
  notes_ = std::move(listed.notes);
  scope_ = {root, mode, std::move(listed.files), true};
  call_ = StartCall(command, tables, scope_);
  if (!call_) throw std::logic_error(std::string(command.batchName) + " has no call that runs over files");
}

ServerRun::~ServerRun() = default;

ServerRunCount ServerRun::Run(ServerRunReport& report, Progress* progress, const std::function<void()>& tablesLoaded) {
  Tally tally;
  const auto files = static_cast<int64_t>(scope_.files.size());
  // The scripts are read and linted meanwhile; nothing is reported before.
  ScriptsReport scripts(scope_.files, report, tally, progress, [&] {
    if (tablesLoaded) tablesLoaded();
    for (const ScriptListNote& note : notes_) {
      report.Finding(note.file, note.line, note.text, EntryKind::Problem);
      tally.Add(note.file, 1);
    }
    ReportOrStop(progress, 0, files);
  });
  call_->RunFiles(scripts);
  if (progress) progress->Report(files, files);
  return tally.Count();
}

ServerRunCount RunOverServerScripts(const Command& command, const NameTables& tables, const std::string& root,
                                    ServerMode mode, ServerRunReport& report, Progress* progress) {
  return ServerRun(command, tables, root, mode).Run(report, progress);
}

std::string ServerRunSummary(std::string_view caption, const ServerRunCount& count) {
  std::string summary(caption);
  summary += ": ";
  if (count.problems == 0) {
    summary += "no problems";
  } else {
    summary +=
        Counted(count.problems, "problem", "problems") + " in " + Counted(count.filesWithProblems, "file", "files");
  }
  return summary + ", " + Counted(count.filesRead, "file read", "files read");
}

}  // namespace vt
