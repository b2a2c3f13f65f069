#pragma once
// The window's commands as the batch front end knows them: by the name of
// their file type, with the dictionary each one reads.
#include <functional>
#include <vector>
#include <string_view>

#include "dict/Dictionaries.h"
#include "text/LineList.h"

namespace vt {

enum class Dictionary { None, Mobs, Items };

struct BatchContext {
  const NameTables& tables;
  ItemNameStyle style;
  Prompt& prompt;
  Log& log;
};

struct BatchCommand {
  std::string_view name;
  int fileType;  // the item of the window's file-type group
  std::string_view fileTypes;
  Dictionary dictionary;
  bool rewrites;       // writes a text; the checker only reports
  bool stopsOnMessage;  // its message ends the command
  std::function<void(LineList&, const BatchContext&)> run;
};

const BatchCommand* FindBatchCommand(std::string_view name);
const std::vector<BatchCommand>& BatchCommands();

}  // namespace vt
