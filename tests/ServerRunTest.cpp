#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "commands/ServerRun.h"
#include "script/ScriptLists.h"
#include "text/AnsiCodePage.h"
#include "text/Progress.h"
#include "text/TextFile.h"

namespace vt {
namespace {

using test::StopAt;

// The files findings were reported about, in their order, each once.
struct FilesWithFindings : ServerRunReport {
  void Finding(const std::string& file, int, const EntryText&, EntryKind) override { Note(file); }
  void FileError(const std::string& file, const std::string&) override { Note(file); }
  void Note(const std::string& file) {
    const std::string name = file.substr(file.find_last_of("/\\") + 1);
    if (files.empty() || files.back() != name) files.push_back(name);
  }
  std::vector<std::string> files;
};

// A run over a server's scripts tells the scripts done of all; a stop asked
// for ends it before the next script (Cancelled), with the findings of the
// scripts done reported. The txt server loads functions.txt, town.txt (its
// findings) and custom/badges.txt; its list's findings come first.
TEST(ServerRun, ReportsTheScriptsDoneAndStopsBeforeTheNext) {
  const std::string root = std::string(VT_TEST_DATA) + "/servers/txt";
  struct Case {
    int64_t stopAt;
    bool stops;
    std::vector<std::string> files;  // with findings
  };
  const Case cases[] = {
      {0, true, {"scripts_custom.conf"}},
      {1, true, {"scripts_custom.conf", "town.txt"}},
      {4, false, {"scripts_custom.conf", "town.txt"}},
  };
  const NameTables tables;
  for (const Case& c : cases) {
    FilesWithFindings report;
    StopAt stop(c.stopAt);
    const auto run = [&] {
      return RunOverServerScripts(*FindCommand("lint-script"), tables, root, ServerMode::Renewal, report, &stop);
    };
    if (c.stops) {
      EXPECT_THROW(run(), Cancelled) << c.stopAt;
    } else {
      EXPECT_EQ(run().filesRead, 3) << c.stopAt;
    }
    EXPECT_EQ(report.files, c.files) << c.stopAt;
    ASSERT_FALSE(stop.reports.empty());
    EXPECT_EQ(stop.reports.front(), std::make_pair(int64_t{0}, int64_t{3})) << c.stopAt;
    EXPECT_EQ(stop.reports.back(), std::make_pair(std::min<int64_t>(c.stopAt, 3), int64_t{3})) << c.stopAt;
  }
}

// A call whose files are the server's listed scripts reads no list again:
// the functions a call may name are those of its files. Any other call with
// a server root reads the lists (F_Harrow is functions.txt's, F_BadgeShop
// custom/badges.txt's; only a script the server no longer loads defines
// F_Retired).
TEST(ServerRun, ACallOfTheListedScriptsReadsNoListAgain) {
  const std::string root = std::string(VT_TEST_DATA) + "/servers/txt";
  const std::string town = root + "/npc/town.txt";
  const auto missing = [](const std::string& name) {
    return "Function " + name + " is defined in no script: the script stops here when it runs";
  };
  struct Case {
    bool filesAreTheServers;
    std::vector<std::string> reported;
  };
  const Case cases[] = {
      {true, {missing("F_Harrow"), missing("F_BadgeShop"), missing("F_Retired")}},
      {false, {missing("F_Retired")}},
  };
  const NameTables tables;
  const Command& lint = *FindCommand("lint-script");
  for (const Case& c : cases) {
    const std::unique_ptr<CommandCall> call =
        StartCall(lint, tables, {root, ServerMode::Renewal, {town}, c.filesAreTheServers});
    LineBuffer text(ReadTextFile(town));
    test::RecordingLog log;
    SilentPrompt prompt;
    RunCommand(lint, {text, tables, log, prompt, ItemNameStyle::Alias, AnsiCodePage(1252), town, call.get()});
    std::vector<std::string> reported;
    for (const auto& entry : log.entries) {
      if (entry.text.rfind("Function ", 0) == 0) reported.push_back(entry.text);  // not its label's
    }
    EXPECT_EQ(reported, c.reported) << c.filesAreTheServers;
  }
}

// A run over a server's scripts lints several at once; what it finds, and in
// what order, is what linting one file after another finds. The spread server's
// findings hang on the files before them: an NPC name and a function defined
// again, a feature noted once a run, a call of a function a later file
// defines, the root's note with the first file.
TEST(ServerRun, FindsWhatLintingOneScriptAfterAnotherFinds) {
  const std::string root = std::string(VT_TEST_DATA) + "/servers/spread";
  struct Everything : ServerRunReport {
    void Finding(const std::string& file, int line, const EntryText& text, EntryKind kind) override {
      found.push_back(file + ":" + std::to_string(line) + (IsProblem(kind) ? ": " : ": note: ") + text.bytes);
    }
    void FileError(const std::string& file, const std::string& message) override {
      found.push_back(file + ": error: " + message);
    }
    std::vector<std::string> found;
  };
  NameTables tables;
  LineBuffer view;
  SilentPrompt quiet;
  LoadMobDictionary(view, tables, {root, ServerMode::Renewal, ""}, quiet);
  LoadItemDictionary(view, tables, {root, ServerMode::Renewal, ""}, quiet);
  Everything together;
  RunOverServerScripts(*FindCommand("lint-script"), tables, root, ServerMode::Renewal, together);

  Everything inTurn;
  ListedScripts listed = ScriptsTheServerLoads(root, ServerMode::Renewal);
  for (const ScriptListNote& note : listed.notes) inTurn.Finding(note.file, note.line, note.text, EntryKind::Problem);
  const Command& lint = *FindCommand("lint-script");
  const std::unique_ptr<CommandCall> call = StartCall(lint, tables, {root, ServerMode::Renewal, listed.files, true});
  for (const std::string& file : listed.files) {
    LineBuffer text(ReadTextFile(file));
    test::RecordingLog log;
    SilentPrompt prompt;
    RunCommand(lint, {text, tables, log, prompt, ItemNameStyle::Alias, AnsiCodePage(1252), file, call.get()});
    for (size_t k = 0; k < log.entries.size(); ++k) {
      inTurn.Finding(file, log.entries[k].line, log.entries[k].text, log.kinds[k]);
    }
  }
  EXPECT_EQ(together.found, inTurn.found);
  // Each kind of finding that hangs on the files before is there.
  for (const char* text : {"NPC name Guide is already used at", "Function F_Twice is already defined at",
                           "Function F_Nowhere is defined in no script", "Conditional comments on LAMPLIGHT",
                           "Conditional comments on FOGHORN"}) {
    EXPECT_EQ(std::count_if(together.found.begin(), together.found.end(),
                            [text](const std::string& f) { return f.find(text) != std::string::npos; }),
              1)
        << text;
  }
}

}  // namespace
}  // namespace vt
