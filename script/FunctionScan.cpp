#include "script/FunctionScan.h"

#include "script/Definition.h"
#include "text/Errors.h"
#include "text/LineStream.h"

namespace vt {

void AddFunctionsDefined(const LineList& text, FunctionNames& names) {
  for (int i = 0; text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    // Most lines are code: only a line that begins with "function" can define one.
    if (line.empty() || (line[0] != 'f' && line[0] != 'F')) continue;
    const auto definition = ReadDefinition(line);
    if (definition && definition->kind == Kind::Function && !definition->name.empty()) {
      names.Insert(definition->name, true);
    }
  }
}

void AddFunctionsDefinedIn(const std::vector<std::string>& files, FunctionNames& names) {
  for (const std::string& file : files) {
    try {
      LineReader in(file);
      LineStream text(in, nullptr);
      AddFunctionsDefined(text, names);
    } catch (const CommandError&) {
    }
  }
}

}  // namespace vt
