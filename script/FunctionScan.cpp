#include "script/FunctionScan.h"

#include "files/LineScanner.h"
#include "script/Definition.h"

namespace vt {

std::vector<std::string> FunctionsDefinedIn(std::string_view text) {
  std::vector<std::string> names;
  LineScanner scanner;
  const char* const end = text.data() + text.size();
  ScannedLine line;
  for (const char* from = text.data(); scanner.Next(from, end, true, line); from = line.Next()) {
    // Most lines are code: only a line that begins with "function" can define one.
    const std::string_view code = line.text;
    if (code.empty() || (code[0] != 'f' && code[0] != 'F')) continue;
    const auto definition = ReadDefinition(code);
    if (definition && definition->kind == Kind::Function && !definition->name.empty()) {
      names.emplace_back(definition->name);
    }
  }
  return names;
}

}  // namespace vt
