// The script parser over arbitrary lines, as blocks that close, blocks cut
// short and with a server's names: it never crashes or hangs, reports only
// lines it was given, and gives the same findings for the same lines.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <utility>
#include <vector>

#include "script/ScriptParser.h"
#include "text/TextLines.h"

namespace {

using namespace vt;

[[noreturn]] void Fail(const char* what) {
  fprintf(stderr, "property failed: %s\n", what);
  abort();
}

const ServerNames& Names() {
  static const ServerNames names = [] {
    ServerNames n;
    for (const char* command : {"set", "goto", "menu", "select", "getarg", "callsub"}) n.AddCommand(command);
    // Signatures of every shape: none, optional, repeated, and the odd "i?i".
    const std::pair<const char*, const char*> withSignatures[] = {{"mes", "?"},      {"close", ""},       {"end", ""},
                                                          {"next", ""},      {"getitem", "vi?"}, {"callfunc", "s*"},
                                                          {"odd", "i?i"}};
    for (const auto& [command, signature] : withSignatures) n.AddCommand(command, signature);
    n.SetFeature("RENEWAL", true);
    n.SetKnown();
    return n;
  }();
  return names;
}

// Findings of the lines, fed as a block opened at line 0 that StartBlock
// reopens after each close, cut short at the end when still open.
std::vector<std::pair<int, std::string>> Run(const std::vector<std::string>& lines, bool named) {
  std::vector<std::pair<int, std::string>> found;
  ScriptParserOptions options;
  if (named) {
    options.names = &Names();
    options.isFunction = [](std::string_view name) { return name == "F_Global"; };
    options.guarded = [&](int first, int last, std::string_view) {
      if (first > last || first < 0 || last >= static_cast<int>(lines.size())) Fail("a guard covers lines it was given");
    };
  }
  ScriptParser parser(options, [&](int line, std::string message) { found.emplace_back(line, std::move(message)); });
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!parser.InBlock()) parser.StartBlock(static_cast<int>(i));
    parser.Line(lines[i], static_cast<int>(i));
  }
  parser.EndBlock();
  if (parser.InBlock()) Fail("EndBlock ends the block");
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  const bool named = fdp.ConsumeBool();
  const std::vector<std::string> lines = TextLines::Split(fdp.ConsumeRemainingBytesAsString()).ToStrings();
  const auto found = Run(lines, named);
  for (const auto& [line, message] : found) {
    if (line < 0 || line >= static_cast<int>(lines.size())) Fail("a finding points at a line it was given");
    if (message.empty()) Fail("a finding says something");
  }
  if (Run(lines, named) != found) Fail("the same lines give the same findings");
  return 0;
}
