#pragma once
// Every command of the tool, described once: the window builds its file-type
// group, GO's dispatch, its actions and its menus from this table; the batch
// front end, the benchmarks, the fuzz targets and the tests loop over it. A
// new command is its own file and one entry here.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dict/Dictionaries.h"
#include "text/AnsiCodePageTables.h"
#include "text/LineList.h"
#include "text/Progress.h"
#include "text/Report.h"

namespace vt {

// The half of the dictionaries a command reads.
enum class Dictionary { None, Mobs, Items, Both };
// What a command gives: its text rewritten, or only findings (no undo step,
// no -o).
enum class Output { Text, Findings };
// What a message of the command does: the command goes on, or ends, and then
// the batch front end writes nothing of its text.
enum class OnMessage { GoOn, Stop };
// What the command does given no file and a server's root folder: nothing
// (the file is needed), or read the scripts that server loads.
enum class WithoutFile { Refuse, ServerScripts };
// The lines of the files a command is made for (see FileShape.h): a spawn
// list's monster lines, a txt database's records (comma fields, a numeric
// first one, a name in field 3) or a database of the newer forms, a box or
// branch list's records (a name in field 2), a script's headers, code,
// warps, map flags, shops and duplicates.
enum class Shape { Any, SpawnList, MonsterDatabase, ItemDatabase, IdList, Script };

// What a command keeps from one file to the next of one call (the linter's
// names, which repeat across the files the server loads together). The
// window's call is one file.
class CommandCall {
 public:
  virtual ~CommandCall() = default;
  // The command run over the files of the call's scope, read from disk, with
  // what running it over each in turn would give; each file's outcome goes
  // to report in the files' order. What report throws (Cancelled) ends the
  // run. A command that only reads (it shows no message) runs so.
  virtual void RunFiles(FilesReport& report) = 0;
};

// What a call knows of where its files come from.
struct CallScope {
  std::string serverRoot;  // the server's root folder the dictionaries come from; empty: none
  ServerMode mode = ServerMode::Renewal;
  std::vector<std::string> files;  // the files the call reads from disk, in order (the window's: none)
  // The files are the scripts the server's lists give, run over in their
  // order: the call need not read the lists again.
  bool filesAreTheServers = false;
};

// What one run of a command works on and reports to.
struct CommandContext {
  LineList& text;
  const NameTables& tables;
  Log& log;
  Prompt& prompt;
  ItemNameStyle style;                // the item names the script commands write
  const AnsiCodePageTable& codePage;  // the code page keywords are lowered in
  const std::string& file;            // how reports name the text's file
  CommandCall* call;                  // from the command's startCall, or null
  // How far the run has come, and whether to stop (RunCommand then throws
  // Cancelled); null: nobody watches. The text's count is the total.
  Progress* progress = nullptr;
};

struct Command {
  std::string_view batchName;      // vardanetool-cli COMMAND
  std::string_view fileType;       // its item in the window's file-type group; empty: in the Tools menu
  std::string_view fileNames;      // what the names of its files hold, lower case, blank-separated
  std::string_view summary;        // one line of the batch front end's help
  std::string_view actionName;     // the window action's object name
  std::string_view actionCaption;  // with "&" before the underlined letter
  // The window action's key, as its menu shows it ("Ctrl+T"); empty: none.
  // Two actions with one key: the first in the window's action list gets it.
  std::string_view shortcut;
  Dictionary dictionary;
  Output output;
  OnMessage onMessage;
  Shape shape;
  void (*run)(const CommandContext&);
  // What one call over several files shares, made before its first file;
  // null for a command whose files are independent.
  std::unique_ptr<CommandCall> (*startCall)(const NameTables& tables, const CallScope& scope) = nullptr;
  WithoutFile withoutFile = WithoutFile::Refuse;

  bool Rewrites() const { return output == Output::Text; }
  bool StopsOnMessage() const { return onMessage == OnMessage::Stop; }
  bool ReadsServerScripts() const { return withoutFile == WithoutFile::ServerScripts; }
};

// How a run of a command ended: Stopped when a message of a command that
// stops on one ended it, and nothing of its text may be written.
enum class CommandEnd { Done, Stopped };

// Runs the command over the context's text; every front end runs commands so.
CommandEnd RunCommand(const Command& command, const CommandContext& context);

// The file types first, in the order of the window's file-type group, then
// the commands of its Tools menu.
const std::vector<Command>& Commands();
// A call of command: its startCall's state, or null.
std::unique_ptr<CommandCall> StartCall(const Command& command, const NameTables& tables, const CallScope& scope = {});
const Command* FindCommand(std::string_view batchName);
// The command of item index of the file-type group, or null.
const Command* FileTypeCommand(int index);

}  // namespace vt
