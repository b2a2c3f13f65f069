#include <gtest/gtest.h>

#include "TestSupport.h"
#include "commands/ServerRun.h"
#include "text/AnsiCodePage.h"
#include "text/Progress.h"
#include "text/TextFile.h"

namespace vt {
namespace {

using test::StopAt;

// The files findings were reported about, in their order, each once.
struct FilesWithFindings : ServerRunReport {
  void Finding(const std::string& file, int, const std::string&, EntryKind) override { Note(file); }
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
      return RunOverServerScripts(*FindCommand("lint-script"), tables, root, ServerMode::Renewal,
                                  ItemNameStyle::Alias, AnsiCodePage(1252), report, &stop);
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

// A run over the server's listed scripts reads each once: the lint takes the
// text the scan for functions read, once, with the lines the file has. A call
// over files of its own (the batch front end's) keeps none: it reads them.
TEST(ServerRun, TheLintTakesTheTextTheScanRead) {
  const std::string root = std::string(VT_TEST_DATA) + "/servers/txt";
  const std::vector<std::string> files = {root + "/npc/functions.txt", root + "/npc/town.txt"};
  const NameTables tables;
  const Command& lint = *FindCommand("lint-script");
  const std::unique_ptr<CommandCall> listed = StartCall(lint, tables, {root, ServerMode::Renewal, files, true});
  for (const std::string& file : files) {
    const std::unique_ptr<LineList> text = listed->TakeText(file);
    ASSERT_NE(text, nullptr) << file;
    EXPECT_EQ(static_cast<LineBuffer&>(*text).Lines(), ReadTextFile(file).ToStrings()) << file;
    EXPECT_EQ(listed->TakeText(file), nullptr) << file;
  }
  const std::unique_ptr<CommandCall> own = StartCall(lint, tables, {root, ServerMode::Renewal, files, false});
  EXPECT_EQ(own->TakeText(files[0]), nullptr);
}

}  // namespace
}  // namespace vt
