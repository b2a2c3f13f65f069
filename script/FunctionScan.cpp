#include "script/FunctionScan.h"

#include <unordered_set>

#include "script/Definition.h"
#include "files/Errors.h"
#include "files/LineReader.h"

namespace vt {

void AddFunctionsDefinedIn(const std::vector<std::string>& files, FunctionNames& names) {
  std::unordered_set<std::string> read;
  for (const std::string& file : files) {
    if (!read.insert(file).second) continue;
    try {
      LineReader in(file);
      for (ScannedLine line; in.Next(line);) {
        // Most lines are code: only a line that begins with "function" can define one.
        const std::string_view text = line.text;
        if (text.empty() || (text[0] != 'f' && text[0] != 'F')) continue;
        const auto definition = ReadDefinition(text);
        if (definition && definition->kind == Kind::Function && !definition->name.empty()) {
          names.Insert(definition->name, true);
        }
      }
    } catch (const CommandError&) {
    }
  }
}

}  // namespace vt
