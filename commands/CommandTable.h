#pragma once
// Every command of the tool, described once: the window builds its file-type
// group, GO's dispatch and its actions from this table; the batch front end,
// the benchmarks, the fuzz targets and the tests loop over it. A new command
// is its own file and one entry here.
#include <string_view>
#include <vector>

#include "dict/Dictionaries.h"
#include "text/AnsiCodePageTables.h"
#include "text/LineList.h"

namespace vt {

// The half of the dictionaries a command reads.
enum class Dictionary { None, Mobs, Items };

// What one run of a command works on and reports to.
struct CommandContext {
  LineList& text;
  const NameTables& tables;
  Log& log;
  Prompt& prompt;
  ItemNameStyle style;  // the item names the script commands write
  const AnsiCodePageTable& codePage;  // the code page keywords are lowered in
};

struct Command {
  std::string_view batchName;      // vardanetool-cli COMMAND
  std::string_view fileType;       // its item in the window's file-type group
  std::string_view summary;        // one line of the batch front end's help
  std::string_view actionName;     // the window action's object name
  std::string_view actionCaption;  // with "&" before the underlined letter
  Dictionary dictionary;
  bool rewrites;        // writes a text; a command that only reports has no undo step and no -o
  bool stopsOnMessage;  // its message ends the command, so the batch front end writes nothing
  void (*run)(const CommandContext&);
};

// In the order of the window's file-type group.
const std::vector<Command>& Commands();
const Command* FindCommand(std::string_view batchName);

}  // namespace vt
