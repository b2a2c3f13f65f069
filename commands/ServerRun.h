#pragma once
// A command given a server's root folder and no file reads every script that
// server loads. Both front ends run it through this one call.
#include <functional>
#include <string>
#include <string_view>

#include "commands/CommandTable.h"
#include "script/ScriptLists.h"

namespace vt {

// Where the findings of a run over a server's scripts go.
class ServerRunReport {
 public:
  virtual ~ServerRunReport() = default;
  // A finding about line (or kNoLine) of file: a list line the server cannot
  // follow, or an entry or message of the command about a script.
  virtual void Finding(const std::string& file, int line, const EntryText& text, EntryKind kind) = 0;
  // An error that ended the command in file (it cannot be read); the run goes
  // on with the next file.
  virtual void FileError(const std::string& file, const std::string& message) = 0;
};

struct ServerRunCount {
  int problems = 0;           // problem findings and file errors
  int filesWithProblems = 0;  // scripts and lists
  int filesRead = 0;          // scripts the command went over to their end
};

// A run of command, which reads server scripts and writes no text, over every
// script the server at root loads, in the server's order and in one call.
// Made, it has read the server's script lists, and reads what the command
// needs of the server on threads of its own; the tables are not read before
// Run, so a front end may load them meanwhile.
class ServerRun {
 public:
  // Throws CommandError when root is no server's root folder or has no
  // script list.
  ServerRun(const Command& command, const NameTables& tables, const std::string& root, ServerMode mode);
  ~ServerRun();
  // The list lines the server cannot follow come first. progress, where
  // given, is told the scripts done of all and may stop the run between two
  // scripts (Cancelled). tablesLoaded, where given, returns once the tables
  // are loaded (or throws, which ends the run): the scripts are read and
  // parsed meanwhile, and nothing is reported before. Once only.
  ServerRunCount Run(ServerRunReport& report, Progress* progress = nullptr,
                     const std::function<void()>& tablesLoaded = nullptr);

 private:
  std::vector<ScriptListNote> notes_;
  CallScope scope_;
  std::unique_ptr<CommandCall> call_;
};

// A run made and run at once, for a front end whose tables are loaded.
ServerRunCount RunOverServerScripts(const Command& command, const NameTables& tables, const std::string& root,
                                    ServerMode mode, ServerRunReport& report, Progress* progress = nullptr);

// "Lint Server Folder: 12 problems in 4 files, 31 files read", or
// "Lint Server Folder: no problems, 31 files read".
std::string ServerRunSummary(std::string_view caption, const ServerRunCount& count);

}  // namespace vt
