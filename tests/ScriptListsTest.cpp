// The script lists of a server, read as the server reads them: small made-up
// lists, one case a row.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "TestSupport.h"
#include "files/Errors.h"
#include "files/Platform.h"
#include "script/ScriptLists.h"

namespace {

using vt::test::TempDir;
using vt::test::WriteBytes;

// A listed script: its text does not matter to the lists.
constexpr const char* kScript = "";

// One finding in the form EXPECT_EQ can compare. Equality goes over the list, the line and the
// text together, so a right message at a wrong line still fails.
struct Note {
  std::string list;  // under the root
  // Counted from zero. In the row for a missing listed file, "npc: npc/gone.txt" is the second
  // line of npc/more.conf and is expected at 1.
  int line;
  std::string text;
  bool operator==(const Note& o) const { return std::tie(list, line, text) == std::tie(o.list, o.line, o.text); }
};

// gtest finds this overload by argument-dependent lookup and uses it to show a Note as "list:line:
// text" in failure output, in place of raw bytes.
void PrintTo(const Note& note, std::ostream* out) { *out << note.list << ':' << note.line << ": " << note.text; }

// One row of the table. mode defaults to Renewal, so only the pre-renewal rows set it. An empty
// loaded or notes list means nothing is expected.
struct Case {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // path under the root, text
  // Compared exactly against the reader's result, so each row checks the order and also that no
  // file is loaded twice.
  std::vector<std::string> loaded;                         // under the root, in the server's order
  std::vector<Note> notes;
  vt::ServerMode mode = vt::ServerMode::Renewal;
};

// The list outside any mode directory. The mode rows show that npc/re/ or npc/pre-re/ is read when
// it holds a list for the server's mode, and that this one is read only when it doesn't.
const std::string kMain = "npc/scripts_main.conf";

// In the first row the "//" line is skipped and "NPC:" counts like "npc:", so the load order is b
// then a. The listed scripts are empty files, because only their presence matters.
const Case kCases[] = {
    {"npc entries in their order",
     {{kMain, "// npc: npc/c.txt\nnpc: npc/b.txt\nNPC: npc/a.txt\n"},
      {"npc/a.txt", kScript},
      {"npc/b.txt", kScript},
      {"npc/c.txt", kScript}},
     {"npc/b.txt", "npc/a.txt"},
     {}},
    {"an import is read where it stands",
     {{kMain, "npc: npc/a.txt\nimport: npc/more.conf\nnpc: npc/c.txt\n"},
      {"npc/more.conf", "npc: npc/b.txt\n"},
      {"npc/a.txt", kScript},
      {"npc/b.txt", kScript},
      {"npc/c.txt", kScript}},
     {"npc/a.txt", "npc/b.txt", "npc/c.txt"},
     {}},
    {"delnpc removes an earlier entry, also one of an imported list",
     {{kMain, "import: npc/more.conf\nnpc: npc/b.txt\ndelnpc: npc/a.txt\n"},
      {"npc/more.conf", "npc: npc/a.txt\n"},
      {"npc/a.txt", kScript},
      {"npc/b.txt", kScript}},
     {"npc/b.txt"},
     {}},
    {"delnpc: all empties the list so far",
     {{kMain, "npc: npc/a.txt\ndelnpc: all\nnpc: npc/b.txt\n"}, {"npc/a.txt", kScript}, {"npc/b.txt", kScript}},
     {"npc/b.txt"},
     {}},
    {"npc: clear empties the list so far",
     {{kMain, "npc: npc/a.txt\nnpc: clear\nnpc: npc/b.txt\n"}, {"npc/a.txt", kScript}, {"npc/b.txt", kScript}},
     {"npc/b.txt"},
     {}},
    {"a list that imports itself is read once",
     {{kMain, "npc: npc/a.txt\nimport: npc/scripts_main.conf\nnpc: npc/b.txt\n"},
      {"npc/a.txt", kScript},
      {"npc/b.txt", kScript}},
     {"npc/a.txt", "npc/b.txt"},
     {}},
    {"two lists that import each other are read once each",
     {{kMain, "import: npc/more.conf\nnpc: npc/a.txt\n"},
      {"npc/more.conf", "import: npc/scripts_main.conf\nnpc: npc/b.txt\n"},
      {"npc/a.txt", kScript},
      {"npc/b.txt", kScript}},
     {"npc/b.txt", "npc/a.txt"},
     {}},
    {"a file listed twice is loaded once, at its first place",
     {{kMain, "npc: npc/a.txt\nnpc: npc/b.txt\nnpc: npc/a.txt\n"}, {"npc/a.txt", kScript}, {"npc/b.txt", kScript}},
     {"npc/a.txt", "npc/b.txt"},
     {}},
    {"a missing listed file is a note at its list line, and the rest goes on",
     {{kMain, "npc: npc/a.txt\nimport: npc/more.conf\nnpc: npc/b.txt\n"},
      {"npc/more.conf", "// more\nnpc: npc/gone.txt\n"},
      {"npc/a.txt", kScript},
      {"npc/b.txt", kScript}},
     {"npc/a.txt", "npc/b.txt"},
     {{"npc/more.conf", 1, "Listed file not found: npc/gone.txt"}}},
    {"a missing imported list is a note at its list line",
     {{kMain, "import: npc/gone.conf\nnpc: npc/a.txt\n"}, {"npc/a.txt", kScript}},
     {"npc/a.txt"},
     {{kMain, 0, "Listed file not found: npc/gone.conf"}}},
    {"libconfig: npc_global_list with an @include where it stands",
     {{kMain, "npc_global_list: (\n\t\"npc/a.txt\", // \"npc/c.txt\"\n\t@include \"npc/more.conf\"\n)\n"},
      {"npc/more.conf", "\"npc/b.txt\",\n"},
      {"npc/a.txt", kScript},
      {"npc/b.txt", kScript},
      {"npc/c.txt", kScript}},
     {"npc/a.txt", "npc/b.txt"},
     {}},
    {"libconfig: npc_removed_list removes from the whole list, wherever it stands",
     {{kMain, "@include \"npc/removed.conf\"\nnpc_global_list: (\n\"npc/a.txt\",\n\"npc/b.txt\",\n)\n"},
      {"npc/removed.conf", "npc_removed_list: (\n\t\"npc/a.txt\",\n\t//\"npc/b.txt\",\n)\n"},
      {"npc/a.txt", kScript},
      {"npc/b.txt", kScript}},
     {"npc/b.txt"},
     {}},
    {"libconfig: \"all\" in npc_removed_list removes every listed file",
     {{kMain, "npc_global_list: (\"npc/a.txt\",)\nnpc_removed_list: (\"all\",)\n"}, {"npc/a.txt", kScript}},
     {},
     {}},
    {"libconfig: a missing listed file is a note",
     {{kMain, "npc_global_list: (\n\"npc/gone.txt\",\n\"npc/a.txt\",\n)\n"}, {"npc/a.txt", kScript}},
     {"npc/a.txt"},
     {{kMain, 1, "Listed file not found: npc/gone.txt"}}},
    {"the renewal list comes before the older one",
     {{"npc/re/scripts_main.conf", "npc: npc/re/a.txt\n"},
      {kMain, "npc: npc/b.txt\n"},
      {"npc/re/a.txt", kScript},
      {"npc/b.txt", kScript}},
     {"npc/re/a.txt"},
     {}},
    {"pre-renewal mode reads the pre-renewal list",
     {{"npc/re/scripts_main.conf", "npc: npc/re/a.txt\n"},
      {"npc/pre-re/scripts_main.conf", "npc: npc/pre-re/a.txt\n"},
      {"npc/re/a.txt", kScript},
      {"npc/pre-re/a.txt", kScript}},
     {"npc/pre-re/a.txt"},
     {},
     vt::ServerMode::PreRenewal},
    {"without a list of its mode, the older list",
     {{"npc/re/scripts_main.conf", "npc: npc/re/a.txt\n"},
      {kMain, "npc: npc/b.txt\n"},
      {"npc/re/a.txt", kScript},
      {"npc/b.txt", kScript}},
     {"npc/b.txt"},
     {},
     vt::ServerMode::PreRenewal},
};

// path under the root of dir, as the lists name their files.
std::string Under(const TempDir& dir, const std::string& path) {
  // Expected files and notes both go through this before comparison, so a row's relative path and
  // the reader's reported path are put in the same form.
  return vt::test::NativePath(vt::BytesFromPath(dir.Path() / vt::PathFromBytes(path)));
}

// The temp root starts empty, while rows put files in npc/, npc/re/ and npc/pre-re/. Each parent
// directory is therefore created before its file is written.
void WriteTree(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& [path, text] : files) {
    std::filesystem::create_directories(vt::PathFromBytes(Under(dir, path)).parent_path());
    WriteBytes(Under(dir, path), text);
  }
}

// Each row gets a fresh TempDir, so files from one row can't be found by another. EXPECT rather
// than ASSERT keeps the later rows running after a failure, and c.name tags each failure with its
// row.
TEST(ScriptListsTest, ReadsTheListsAsTheServerDoes) {
  for (const Case& c : kCases) {
    TempDir dir;
    WriteTree(dir, c.files);
    // The root is passed as bytes, and all listed paths come back relative to it.
    const vt::ListedScripts listed = vt::ScriptsTheServerLoads(vt::BytesFromPath(dir.Path()), c.mode);
    std::vector<std::string> loaded;
    for (const std::string& path : c.loaded) loaded.push_back(Under(dir, path));
    EXPECT_EQ(listed.files, loaded) << c.name;
    std::vector<Note> notes, expected;
    // Converts the reader's notes into Note so that vector equality and PrintTo apply to them.
    for (const vt::ScriptListNote& note : listed.notes) notes.push_back({note.file, note.line, note.text});
    // Only the list path is rooted here; line and text are compared as written in the row.
    for (const Note& note : c.notes) expected.push_back({Under(dir, note.list), note.line, note.text});
    EXPECT_EQ(notes, expected) << c.name;
  }
}

// A root that holds a script but no list for any mode makes the reader throw FileOpenError rather
// than return an empty result.
TEST(ScriptListsTest, ARootWithoutListsIsAnError) {
  TempDir dir;
  WriteTree(dir, {{"npc/a.txt", kScript}});
  EXPECT_THROW(vt::ScriptsTheServerLoads(vt::BytesFromPath(dir.Path()), vt::ServerMode::Renewal), vt::FileOpenError);
}

}  // namespace
