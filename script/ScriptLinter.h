#pragma once
// The script linter: real problems only, each on its line. It reads a script
// as the server does (comments, strings, top-level definitions and the blocks
// of the scripts) and knows the dictionaries.
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "dict/Dictionaries.h"
#include "files/BackgroundJob.h"
#include "script/FunctionScan.h"
#include "script/LintDictionary.h"
#include "script/ServerNames.h"
#include "script/TextIndex.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

// What the linter knows of the server beyond the dictionaries: see
// ScriptLinter's constructor. Nothing without a server's root.
struct ServerKnowledge {
  std::optional<FunctionNames> functions;
  std::optional<ServerNames> names;
};

// Fed the files of one run one at a time, or all at once: NPC names and
// function names repeat across them, as they do among the files the server
// loads together. A run over one file is a fresh linter.
class ScriptLinter {
 public:
  // Keeps a reference to the tables: they must outlive the linter.
  // serverFunctions: the functions of every script the server loads (and of
  // the files to come), which turns on the check of callfunc; without them a
  // call may name a function of a file not linted, and is not checked.
  // serverNames: the server's own commands and constants, which turn on the
  // check of the word a statement begins with.
  explicit ScriptLinter(const NameTables& tables, std::optional<FunctionNames> serverFunctions = std::nullopt,
                        std::optional<ServerNames> serverNames = std::nullopt);
  // The same, told what it knows of the server once that is read (on a
  // thread of its own), before its first file. Until then the tables are
  // not read: the caller may still be filling them.
  ScriptLinter(const NameTables& tables, std::future<ServerKnowledge> knowledge);

  // Adds a problem entry to the log for each problem of the file, attached
  // to its line, in the order of the lines; never clears the log and never
  // changes the text. `file` is how later reports name this file.
  void Lint(const std::string& file, const LineList& text, Log& log);
  // The files read from disk and linted as Lint lints them one after
  // another, several at once on the machine's cores; each file's findings
  // go to report in the files' order. The tables are read only once
  // report.Begin() has returned: a caller may fill them meanwhile. What
  // report throws (Cancelled) ends the run.
  void LintFiles(const std::vector<std::string>& files, FilesReport& report);
  ~ScriptLinter();

 private:
  struct Place {
    int file;  // into files_
    int line;
  };
  class FileLint;
  struct Finding;
  // A file's findings, in the order of their lines. The linting of a file
  // needs nothing of the files before it: what depends on them (a name used
  // before, a feature noted before) is settled here, in the files' order.
  // A text alone: its blocks parsed on the linter's thread of its own.
  std::vector<Finding> LintText(const LineList& text);
  // One of several files read whole, linted at once on their threads.
  std::vector<Finding> LintBytes(std::string_view bytes) const;
  void Settle(const std::string& file, std::vector<Finding> findings, Log& log);
  // Waits for what the server's root tells, where it is still being read.
  void Know();

  LintDictionary dictionary_;
  std::vector<std::string> files_;
  TextIndex<Place> npcNames_;
  TextIndex<Place> functions_;
  std::optional<FunctionNames> serverFunctions_;
  std::optional<ServerNames> serverNames_;
  std::future<ServerKnowledge> knowing_;             // valid until Know()
  std::unordered_set<std::string> unknownFeatures_;  // noted once a run
  struct ParserBatches;
  std::unique_ptr<ParserBatches> batches_;
  // Parses the script blocks of a file linted alone while the linter reads
  // on; one for the run.
  BackgroundJob parserThread_;
};

}  // namespace vt
