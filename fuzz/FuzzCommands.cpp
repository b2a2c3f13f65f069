// Every command of the command table over arbitrary lines and a small
// dictionary, the command chosen by the input: what holds for all of them.
// The targets of one command each check what is particular to it.
#include "FuzzSupport.h"
#include "commands/CommandTable.h"

using namespace vt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Command& command = Commands()[data[0] % Commands().size()];
  const fuzz::Input in = fuzz::Decode(data + 1, size - 1);
  LineBuffer text(in.lines);
  fuzz::RecordingLog log;
  fuzz::RecordingPrompt prompt;
  const std::string file = "fuzz.txt";
  const std::unique_ptr<CommandCall> call = StartCall(command, in.tables);
  command.run({text, in.tables, log, prompt, in.style, *in.codePage, file, call.get()});
  fuzz::Check(text.Count() == static_cast<int>(in.lines.size()), "the line count stays");
  fuzz::Check(command.rewrites || text.Lines() == in.lines, "a command that only reports keeps the text");
  for (const auto& entry : log.entries) {
    fuzz::Check(entry.line == kNoLine || (entry.line >= 0 && entry.line < text.Count()),
                "a log entry leads to a line of the text");
  }
  for (int line : prompt.lines) {
    fuzz::Check(line == kNoLine || (line >= 0 && line < text.Count()), "a message is about a line of the text");
  }
  return 0;
}
