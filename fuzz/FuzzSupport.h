#pragma once
// What every fuzz target shares: turning bytes into a small dictionary, a
// name style and a text, and the checks that hold for all commands.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandTable.h"
#include "dict/Dictionaries.h"
#include "text/AnsiCodePage.h"
#include "files/Errors.h"
#include "text/LineList.h"
#include "text/Report.h"
#include "tests/TestSupport.h"

namespace vt::fuzz {

using test::RecordingLog;
using test::RecordingPrompt;

inline NameTables& SharedTables() {
  static NameTables tables;
  return tables;
}

struct Input {
  // One set of tables for the whole run: a fresh one per input would cost
  // more than the command.
  NameTables& tables = SharedTables();
  ItemNameStyle style = ItemNameStyle::Alias;
  const AnsiCodePageTable* codePage = &AnsiCodePage(1252);
  std::vector<std::string> lines;
  // No entry holds a delimiter, a comment marker or a keyword, so a command's
  // output reads back as its input did.
  bool plainDictionary = true;
};

inline bool Plain(const std::string& s) {
  for (const char* bad : {",", "\t", "/", "countitem", "getitem", "delitem", "jobchange"}) {
    if (s.find(bad) != std::string::npos) return false;
  }
  return true;
}

inline Input Decode(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  Input in;
  for (NameTable* table : {&in.tables.ItemAliases, &in.tables.ItemNames, &in.tables.MobAliases, &in.tables.MobNames}) {
    table->Clear();
  }
  static const int kCodePages[] = {1250, 1251, 1252, 1253, 1254, 1257};
  in.codePage = &AnsiCodePage(kCodePages[fdp.ConsumeIntegralInRange<int>(0, 5)]);
  in.style = fdp.ConsumeBool() ? ItemNameStyle::Alias : ItemNameStyle::Name;
  // A few dictionary entries at IDs the text is likely to use, far past the
  // old bounds too; the IDs of one entry share their texts or not.
  for (int n = fdp.ConsumeIntegralInRange<int>(0, 6); n > 0; --n) {
    const int id = fdp.ConsumeIntegralInRange<int>(0, 20);
    const std::string alias = fdp.ConsumeRandomLengthString(12);
    const std::string name = fdp.ConsumeRandomLengthString(12);
    const bool shared = fdp.ConsumeBool();
    int k = 0;
    for (int target : {id, 500 + id, 1000 + id, 20000 + id, 2000000000 + id}) {
      const std::string suffix = shared ? "" : std::to_string(k++);
      in.tables.ItemAliases.Set(target, alias + suffix);
      in.tables.ItemNames.Set(target, name + suffix);
      in.tables.MobAliases.Set(target, alias + suffix);
      in.tables.MobNames.Set(target, name + suffix);
    }
    in.plainDictionary = in.plainDictionary && Plain(alias) && Plain(name);
  }
  in.lines = TextLines::Split(fdp.ConsumeRemainingBytesAsString()).ToStrings();
  return in;
}

[[noreturn]] inline void Fail(const char* what) {
  fprintf(stderr, "property failed: %s\n", what);
  abort();
}

inline void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

inline size_t CountOf(const std::string& s, char c) { return static_cast<size_t>(std::count(s.begin(), s.end(), c)); }

// Runs command over the input through the command table and checks what
// holds for every command.
inline void CheckCommand(const Command& command, const Input& in) {
  LineBuffer text(in.lines);
  RecordingLog log;
  RecordingPrompt prompt;
  const std::string file = "fuzz.txt";
  const std::unique_ptr<CommandCall> call = StartCall(command, in.tables);
  try {
    command.run({text, in.tables, log, prompt, in.style, *in.codePage, file, call.get()});
  } catch (const CommandError&) {
    // A database of a newer form that does not parse: nothing of it changes.
    Check(text.Lines() == in.lines, "a command that ends with an error leaves the text as it was");
    return;
  }
  Check(text.Count() == static_cast<int>(in.lines.size()), "the line count stays");
  Check(command.Rewrites() || text.Lines() == in.lines, "a command that only reports keeps the text");
  for (const auto& entry : log.entries) {
    Check(entry.line == kNoLine || (entry.line >= 0 && entry.line < text.Count()),
          "a log entry leads to a line of the text");
  }
  for (int line : prompt.lines) {
    Check(line == kNoLine || (line >= 0 && line < text.Count()), "a message is about a line of the text");
  }
}

// The properties particular to one translator (FuzzTranslator.cpp) or one
// script tool (FuzzScript.cpp), checked over the input; false when the
// command named batchName is none of them.
bool CheckTranslator(std::string_view batchName, const Input& in);
bool CheckScriptTool(std::string_view batchName, const Input& in);

}  // namespace vt::fuzz
