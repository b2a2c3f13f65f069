// Real servers' files through the batch front end, as an operator runs it on
// their own server. The roots come from VT_SERVER_ROOTS (folders separated by
// ";"); without it the program says so in one line and ends as skipped. For
// each root:
// - the dictionaries load, with no notes but imports that are not there;
// - mob-db and item-db give the root's own databases back byte for byte, in
//   the batch front end and in the window's document, and what they write
//   reads back as the same entries;
// - spawn over every file the server loads (spawn lists, and the monster
//   lines of scripts) writes "Unknown" only for monsters the server does not
//   know and changes nothing but name fields;
// - fix-script and add-comments over every script it loads never fail, and a
//   second run changes nothing;
// - lint-script over what it loads finds exactly tests/servers/ROOT.lint (a
//   root without such a list, an operator's own, has its findings printed).
// Each part prints its time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "TestSupport.h"
#include "cli/Cli.h"
#include "commands/CommandTable.h"
#include "document/Document.h"
#include "dict/ConfDatabase.h"
#include "dict/Dictionaries.h"
#include "dict/YamlDatabase.h"
#include "script/ScriptLists.h"
#include "text/AnsiCodePage.h"
#include "text/LineList.h"
#include "translate/DatabaseForm.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ServerRoots() {
  std::vector<std::string> roots;
  const char* list = std::getenv("VT_SERVER_ROOTS");
  std::istringstream in(list ? list : "");
  for (std::string root; std::getline(in, root, ';');) {
    if (!root.empty()) roots.push_back(root);
  }
  return roots;
}

#define FOR_EACH_SERVER_ROOT(root) for (const std::string& root : ServerRoots())

// Prints how long a part took when it ends.
class PartTimer {
 public:
  explicit PartTimer(std::string part) : part_(std::move(part)), start_(std::chrono::steady_clock::now()) {}
  ~PartTimer() {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start_;
    std::cout << "[ servers ] " << part_ << ": " << took.count() << " s\n";
  }

 private:
  std::string part_;
  std::chrono::steady_clock::time_point start_;
};

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun Cli(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunCli(args, "", "", out, err, AnsiCodePage(1252));
  return {status, out.str(), err.str()};
}

std::string Relative(const fs::path& file, const std::string& root) {
  return fs::relative(file, root).generic_string();
}

// The root's copy of files under a fresh folder, each at its own relative path.
std::vector<std::string> CopyInto(const test::TempDir& dir, const std::string& root,
                                  const std::vector<std::string>& files) {
  std::vector<std::string> copies;
  for (const std::string& file : files) {
    const fs::path copy = dir.Path() / Relative(file, root);
    fs::create_directories(copy.parent_path());
    fs::copy_file(file, copy);
    copies.push_back(copy.string());
  }
  return copies;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(Servers, TheDictionariesLoadWithNoNotesButMissingImports) {
  FOR_EACH_SERVER_ROOT(root) {
    SCOPED_TRACE(root);
    PartTimer timer("dictionaries of " + root);
    LineBuffer mobView, itemView;
    NameTables tables;
    test::RecordingPrompt prompt;
    const DictionaryLoad load = ReloadEngDB(mobView, itemView, tables, DictionarySource(root), prompt);
    EXPECT_TRUE(load.complete);
    EXPECT_TRUE(prompt.shown.empty());
    for (const DictionaryNote& note : load.notes) {
      EXPECT_NE(note.text.find("not found: passed over"), std::string::npos)
          << note.file << ":" << note.line + 1 << ": " << note.text;
    }
    EXPECT_GT(mobView.Count(), 0);
    EXPECT_GT(itemView.Count(), 0);
  }
}

DatabaseForm FormOf(const std::string& text) {
  DatabaseFormSniffer sniffer;
  for (const std::string& line : Lines(text)) {
    if (const std::optional<DatabaseForm> form = sniffer.Next(line)) return *form;
  }
  return DatabaseForm::Txt;
}

// The entries of a database of a newer form, as "ID ALIAS" lines.
std::string EntriesOf(const std::string& text) {
  const DatabaseForm form = FormOf(text);
  const ParsedDatabase db = form == DatabaseForm::Yaml ? ParseYamlDatabase(text) : ParseConfDatabase(text);
  std::string out;
  for (const DatabaseEntry& e : db.entries) out += std::to_string(e.id) + " " + e.alias.value_or("~") + "\n";
  return out;
}

// The bytes a command leaves in the window's document over file.
std::string InTheWindowsDocument(const Command& command, const NameTables& tables, const std::string& file) {
  Document document;
  document.Load(file);
  test::RecordingLog log;
  test::RecordingPrompt prompt;
  document.BeginStep();
  RunCommand(command, {document, tables, log, prompt, ItemNameStyle::Alias, AnsiCodePage(1252), file, nullptr});
  document.EndStep(std::string(command.batchName));
  EXPECT_TRUE(log.entries.empty());
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_FALSE(document.Modified());
  return test::SavedBytes(document);
}

TEST(Servers, TheDatabaseCommandsGiveTheRootsOwnDatabasesBack) {
  FOR_EACH_SERVER_ROOT(root) {
    PartTimer timer("mob-db and item-db over the databases of " + root);
    LineBuffer mobView, itemView;
    NameTables tables;
    test::RecordingPrompt prompt;
    // The files the dictionaries were read from: those the database commands take.
    const std::vector<std::string> databases =
        ReloadEngDB(mobView, itemView, tables, DictionarySource(root), prompt).files;
    ASSERT_FALSE(databases.empty());
    std::cout << "[ servers ] " << databases.size() << " databases\n";
    for (const std::string& file : databases) {
      const bool monsters = fs::path(file).filename().string().rfind("mob_db", 0) == 0;
      SCOPED_TRACE(file);
      const Command& command = *FindCommand(monsters ? "mob-db" : "item-db");
      const CliRun run = Cli({"--dic", root, std::string(command.batchName), file});
      EXPECT_EQ(run.status, 0) << run.err;
      const std::string bytes = test::ReadBytes(file);
      EXPECT_TRUE(run.out == bytes) << "the output differs from the file";
      EXPECT_TRUE(InTheWindowsDocument(command, tables, file) == bytes) << "the document differs from the file";
      if (FormOf(bytes) != DatabaseForm::Txt) {
        EXPECT_EQ(EntriesOf(run.out), EntriesOf(bytes));
      }
    }
  }
}

// What remains of a spawn line without its name field (the one before the
// last TAB that is not a comment's).
std::string WithoutNameField(const std::string& line) {
  size_t last = line.rfind('\t');
  if (last == std::string::npos || last == 0) return line;
  size_t before = line.rfind('\t', last - 1);
  if (before != std::string::npos && before > 0 && line.compare(last + 1, 2, "//") == 0) {
    last = before;
    before = line.rfind('\t', last - 1);
  }
  if (before == std::string::npos) return line;
  return line.substr(0, before + 1) + line.substr(last);
}

TEST(Servers, SpawnChangesOnlyNamesAndWritesUnknownOnlyForUnknownMonsters) {
  FOR_EACH_SERVER_ROOT(root) {
    PartTimer timer("spawn over the files of " + root);
    const std::vector<std::string> lists = ScriptsTheServerLoads(root, ServerMode::Renewal).files;
    ASSERT_FALSE(lists.empty());
    test::TempDir dir;
    const std::vector<std::string> copies = CopyInto(dir, root, lists);
    std::vector<std::string> args = {"--dic", root, "-i", "spawn"};
    args.insert(args.end(), copies.begin(), copies.end());
    const CliRun run = Cli(args);
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.err;

    LineBuffer mobView;
    NameTables tables;
    test::RecordingPrompt prompt;
    LoadMobDictionary(mobView, tables, DictionarySource(root), prompt);
    int named = 0;
    for (size_t f = 0; f < lists.size(); ++f) {
      SCOPED_TRACE(lists[f]);
      const std::vector<std::string> before = Lines(test::ReadBytes(lists[f]));
      const std::vector<std::string> after = Lines(test::ReadBytes(copies[f]));
      ASSERT_EQ(after.size(), before.size());
      for (size_t i = 0; i < before.size(); ++i) {
        if (after[i] == before[i]) continue;
        ++named;
        EXPECT_EQ(WithoutNameField(after[i]), WithoutNameField(before[i])) << "line " << i + 1;
        if (after[i].find("\tUnknown\t") == std::string::npos) continue;
        const std::string numbers = after[i].substr(after[i].find("\tUnknown\t") + 9);
        const int32_t id = std::atoi(numbers.c_str());
        EXPECT_TRUE(tables.MobNames[id].empty()) << "line " << i + 1 << ": monster " << id << " is known";
      }
    }
    std::cout << "[ servers ] spawn renamed " << named << " lines of " << lists.size() << " files\n";
  }
}

TEST(Servers, ScriptToolsNeverFailAndASecondRunChangesNothing) {
  FOR_EACH_SERVER_ROOT(root) {
    const std::vector<std::string> scripts = ScriptsTheServerLoads(root, ServerMode::Renewal).files;
    ASSERT_FALSE(scripts.empty());
    std::cout << "[ servers ] " << scripts.size() << " scripts\n";
    for (const char* command : {"fix-script", "add-comments"}) {
      PartTimer timer(std::string(command) + " twice over the scripts of " + root);
      test::TempDir dir;
      const std::vector<std::string> copies = CopyInto(dir, root, scripts);
      std::vector<std::string> args = {"--dic", root, "-i", command};
      args.insert(args.end(), copies.begin(), copies.end());
      const CliRun first = Cli(args);
      EXPECT_NE(first.status, 2) << first.err;
      std::vector<std::string> once;
      for (const std::string& copy : copies) once.push_back(test::ReadBytes(copy));
      const CliRun second = Cli(args);
      EXPECT_NE(second.status, 2) << second.err;
      for (size_t f = 0; f < copies.size(); ++f) {
        EXPECT_TRUE(test::ReadBytes(copies[f]) == once[f]) << command << " changed " << scripts[f] << " again";
      }
    }
  }
}

TEST(Servers, LintFindsExactlyTheListedDefects) {
  FOR_EACH_SERVER_ROOT(root) {
    PartTimer timer("lint-script over what " + root + " loads");
    const CliRun run = Cli({"--dic", root, "lint-script"});
    EXPECT_NE(run.status, 2) << run.err;
    // Findings name their files under the root: the list names them from it.
    std::string found = run.out;
    const std::string prefix = (fs::path(root) / "").generic_string();
    for (size_t at; (at = found.find(prefix)) != std::string::npos;) found.erase(at, prefix.size());
    const fs::path expected = fs::path(VT_SERVER_FINDINGS) / (fs::path(root).filename().string() + ".lint");
    if (!fs::exists(expected)) GTEST_SKIP() << "no list of findings in " << expected.string() << "; found:\n" << found;
    EXPECT_EQ(found, test::ReadBytes(expected.string()));
  }
}

}  // namespace
}  // namespace vt

int main(int argc, char** argv) {
  if (vt::ServerRoots().empty()) {
    std::cout << "VT_SERVER_ROOTS is not set: no server root to test, skipped\n";
    return 77;  // CTest's skip
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
