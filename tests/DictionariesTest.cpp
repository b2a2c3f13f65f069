/*
 * Tests loading monster and item dictionaries into NameTables from txt, YAML and libconfig files,
 * the client's item name table, and the NameTable, ItemNameFor and JobNameFor helpers. The
 * DictionaryTest fixture writes files into a temporary folder, runs a load, and then checks the
 * tables, the line views and what the recording prompt showed. Tables and views live as long as
 * one test, so a second load in the same test shows what a reload keeps, replaces or forgets. The
 * ServerDictionaries tests read prepared server folders under the test data folder and compare the
 * three file forms against each other.
 */
#include <gtest/gtest.h>

#include <map>

#include "TestSupport.h"
#include "dict/Dictionaries.h"
#include "dict/JobNames.h"
#include "files/Errors.h"
#include "translate/SpawnTranslator.h"

namespace vt {
namespace {

using test::RecordingPrompt;
using test::TempDir;
using test::WriteBytes;
using Lines = std::vector<std::string>;

// Each test gets a fresh folder, empty tables and views, and a prompt that records every message
// shown (prompt.shown) and its line (prompt.lines).
class DictionaryTest : public ::testing::Test {
 protected:
  // Loads a monster dictionary of the given lines; returns whether it reached the end.
  bool LoadMobs(const std::string& bytes) {
    WriteBytes(dir.File("mob_db.txt"), bytes);
    // complete is false when the load stopped early, as on an out-of-range ID, which also shows
    // "Index Error" on the prompt.
    return LoadMobDictionary(mobView, tables, Source(), prompt).complete;
  }

  // The suffix is appended to the folder path; "/" checks that a trailing separator still finds
  // the files.
  DictionarySource Source(const std::string& suffix = "") const { return {dir.Path().string() + suffix}; }

  TempDir dir;
  LineBuffer mobView;
  LineBuffer itemView;
  NameTables tables;
  RecordingPrompt prompt;
};

TEST_F(DictionaryTest, FillsAliasAndNameFromEachLine) {
  // Only the leading number of each line is read: " 1004" skips the blank, "1005abc" yields 1005,
  // and ",SKIPPED" gives no ID and sets nothing. Alias and name are kept byte for byte, spaces
  // included, and fields after the third are ignored.
  ASSERT_TRUE(
      LoadMobs("1002,ALIAS,Long Name,1,50\n"
               "1003,ONLY_ALIAS\n"
               "\n"
               ",SKIPPED,Line\n"
               " 1004,A,B\n"
               "1005abc,C,D\n"
               "1006, SPACED ,Name \n"
               "2082,LATE,Late Addition\n"
               "2147483647,TOP,Highest\n"));
  EXPECT_EQ(tables.MobAliases[1002], "ALIAS");
  EXPECT_EQ(tables.MobNames[1002], "Long Name");
  EXPECT_EQ(tables.MobAliases[1003], "ONLY_ALIAS");
  EXPECT_EQ(tables.MobNames[1003], "");
  EXPECT_EQ(tables.MobNames[1004], "B");
  EXPECT_EQ(tables.MobNames[1005], "D");
  EXPECT_EQ(tables.MobAliases[1006], " SPACED ");
  EXPECT_EQ(tables.MobNames[1006], "Name ");
  EXPECT_EQ(tables.MobNames[2082], "Late Addition");  // IDs have no ceiling
  // 2147483647 is the largest int32, so it is the highest ID a line can carry.
  EXPECT_EQ(tables.MobAliases[2147483647], "TOP");
  // Nine lines in, nine in the view: the blank line and the ID-less line are shown even though
  // they name nothing.
  EXPECT_EQ(mobView.Count(), 9);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(DictionaryTest, OnlyLinesThatBeginWithANumberAreTaken) {
  // A leading "+" and leading blanks or tabs are allowed before the digits. A sign parted from its
  // digits ("- 3"), a header word, or a "//" or "#" prefix makes the line name nothing.
  ASSERT_TRUE(
      LoadMobs("ID,Alias,Name\n"
               "//2125,COMMENTED,Out\n"
               "// 0,HEADER,Zero\n"
               "\t# 1,HASH,Hash\n"
               "- 3,SIGN,Sign\n"
               "+1007,PLUS,Plus\n"
               " \t1008,INDENTED,Indented\n"
               "0,ZERO,Zero\n"));
  EXPECT_EQ(tables.MobAliases[2125], "");  // a comment line names nothing
  EXPECT_EQ(tables.MobNames[1007], "Plus");
  EXPECT_EQ(tables.MobNames[1008], "Indented");
  EXPECT_EQ(tables.MobAliases[0], "ZERO");  // entry 0 from its own line alone
  // The three entries are 1007, 1008 and 0.
  EXPECT_EQ(tables.MobNames.Size(), 3u);
  EXPECT_EQ(mobView.Count(), 8);  // the view shows every line
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(DictionaryTest, ALaterLineWithTheSameIdReplacesTheEarlierOne) {
  // The repeated ID with empty fields clears both texts, because setting empty text removes an
  // entry from a NameTable.
  ASSERT_TRUE(LoadMobs("1002,FIRST,First\n1002,,\n"));
  EXPECT_EQ(tables.MobAliases[1002], "");
  EXPECT_EQ(tables.MobNames[1002], "");

  // Emptying 1001 keeps 1014, whose place in the table depends on it: the
  // spawn line still gets its name.
  ASSERT_TRUE(LoadMobs("1001,A,Alpha\n1014,B,Beta\n1001,,\n"));
  // The fourth tab-separated field starts with the monster ID 1014, and the translator replaces
  // the third field with that ID's name.
  LineBuffer spawn(Lines{"harrowmere,100,100,0,0\tmonster\tSlime\t1014,1,0,0"});
  SilentLog log;
  TranslateSpawn(spawn, tables, prompt, log);
  EXPECT_EQ(spawn.Lines(), Lines{"harrowmere,100,100,0,0\tmonster\tBeta\t1014,1,0,0"});
}

TEST_F(DictionaryTest, ANegativeIdStopsTheLoadThere) {
  // Each bad line holds an ID that is negative or beyond int32: 3000000000 exceeds 2147483647, and
  // 4294968298 is 2^32 + 1002, so cutting it to 32 bits would give 1002.
  for (const std::string bad : {"-5,X,Y", " -1,X,Y", "3000000000,PAST,Bits", "4294968298,WOULD,Wrap"}) {
    // Tables and prompt are reset so each case checks only its own load; mobView is left alone
    // because each load refills it.
    tables = NameTables();
    prompt.shown.clear();
    // The line before the bad one is kept and the line after it is never read.
    EXPECT_FALSE(LoadMobs("1001,A,Before\n" + bad + "\n1003,C,After\n"));
    EXPECT_EQ(prompt.shown, std::vector<std::string>{"Index Error"});
    EXPECT_EQ(tables.MobNames[1001], "Before");
    EXPECT_EQ(tables.MobNames[1003], "");
    EXPECT_EQ(mobView.Count(), 3);  // the view holds the new file all the same
  }
}

TEST_F(DictionaryTest, ReloadForgetsWhatTheNewFileNoLongerHolds) {
  // The second load starts from empty tables, so ID 1003, which only the first file held, is gone.
  ASSERT_TRUE(LoadMobs("1002,ALIAS,Name\n1003,GONE,Gone\n"));
  ASSERT_TRUE(LoadMobs("1002,ALIAS,Name\n"));
  EXPECT_EQ(tables.MobNames[1003], "");
  EXPECT_EQ(tables.MobAliases[1003], "");
}

TEST_F(DictionaryTest, ReloadReadsBothFilesAndStopsAtTheFirstFailure) {
  WriteBytes(dir.File("mob_db.txt"), "1002,PORING,Poring\n");
  WriteBytes(dir.File("item_db.txt"), "501,Red_Potion,Red Potion\n20000,Later,Later Item\n");
  // Monster dictionary first, then items, each from its own file in the folder.
  EXPECT_TRUE(test::LoadBothDictionaries(mobView, itemView, tables, Source(), prompt).complete);
  EXPECT_EQ(tables.MobNames[1002], "Poring");
  EXPECT_EQ(tables.ItemNames[20000], "Later Item");

  // A negative item ID: the monster half is complete, the item half stops.
  WriteBytes(dir.File("item_db.txt"), "502,Orange,Orange Potion\n-7,X,Y\n503,Y,Yellow\n");
  // The monster half completes, then the item file stops at "-7". ID 501 is empty because the item
  // table is rebuilt from the new file rather than merged, and 503 comes after the stop.
  EXPECT_FALSE(test::LoadBothDictionaries(mobView, itemView, tables, Source("/"), prompt).complete);
  EXPECT_EQ(prompt.shown, std::vector<std::string>{"Index Error"});
  EXPECT_EQ(tables.ItemNames[502], "Orange Potion");
  EXPECT_EQ(tables.ItemNames[501], "");
  EXPECT_EQ(tables.ItemNames[503], "");
  EXPECT_EQ(itemView.Count(), 3);
}

TEST_F(DictionaryTest, AMissingFileChangesNothing) {
  // A first full load sets what the failing loads below must leave in place.
  WriteBytes(dir.File("mob_db.txt"), "1002,PORING,Poring\n");
  WriteBytes(dir.File("item_db.txt"), "501,Red_Potion,Red Potion\n");
  ASSERT_TRUE(test::LoadBothDictionaries(mobView, itemView, tables, Source(), prompt).complete);

  std::filesystem::remove(dir.File("item_db.txt"));
  WriteBytes(dir.File("mob_db.txt"), "1003,LUNATIC,Lunatic\n");
  try {
    // The result is discarded; only the throw is checked.
    test::LoadBothDictionaries(mobView, itemView, tables, Source(), prompt).complete;
    FAIL() << "no error";
  } catch (const FileOpenError& error) {
    // The message names the txt path and the two other file names that were looked for.
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file " + dir.File("item_db.txt") + " (nor item_db.yml, item_db.conf)");
  }
  EXPECT_EQ(tables.MobNames[1003], "Lunatic");  // the monster half went through
  // The item table and view keep the previous load, while the monster half already holds the new
  // file.
  EXPECT_EQ(tables.ItemNames[501], "Red Potion");
  EXPECT_EQ(itemView.Lines(), std::vector<std::string>{"501,Red_Potion,Red Potion"});

  std::filesystem::remove(dir.File("mob_db.txt"));
  // With no monster file either, the monster table and view still show the previous load.
  EXPECT_THROW(test::LoadBothDictionaries(mobView, itemView, tables, Source(), prompt).complete, FileOpenError);
  EXPECT_EQ(tables.MobNames[1003], "Lunatic");
  EXPECT_EQ(mobView.Lines(), std::vector<std::string>{"1003,LUNATIC,Lunatic"});
}

// Every ID of a table with its text, in ID order.
std::map<int32_t, std::string> Entries(const NameTable& table) {
  // Copies into a std::map so whole tables compare by content in ID order, whatever order the
  // table iterates in.
  std::map<int32_t, std::string> entries;
  for (const auto& [id, text] : table) entries[id] = std::string(text);
  return entries;
}

struct LoadedServer {
  NameTables tables;
  LineBuffer mobView;
  LineBuffer itemView;
  DictionaryLoad load;
};

LoadedServer LoadServer(const std::string& root, ServerMode mode = ServerMode::Renewal) {
  // Bundles one load's tables, views and DictionaryLoad so tests can compare forms and modes.
  LoadedServer server;
  RecordingPrompt prompt;
  server.load = test::LoadBothDictionaries(server.mobView, server.itemView, server.tables, {root, mode}, prompt);
  // No prompt may be shown for any prepared server; the root is printed on failure.
  EXPECT_TRUE(prompt.shown.empty()) << root;
  return server;
}

// VT_TEST_DATA is a macro holding the test data folder.
const std::string kServers = std::string(VT_TEST_DATA) + "/servers/";

// One made-up server kept in each form: a YAML root that imports its parts
// (db/re/ or db/pre-re/ by mode, then the operator's db/import/), a libconfig
// root (db/re/ or db/pre-re/, then db/*2.conf), and a txt root (db/*.txt,
// then db/*2.txt). Read as the server reads them, they name the same things.
TEST(ServerDictionaries, TheThreeFormsOfOneServerGiveTheSameNames) {
  const LoadedServer yaml = LoadServer(kServers + "yaml");
  ASSERT_TRUE(yaml.load.complete);
  EXPECT_EQ(yaml.tables.MobNames[1002], "Puddle Slime");  // renewal
  EXPECT_EQ(yaml.tables.MobNames[20105], "Rift Hound");
  EXPECT_EQ(yaml.tables.MobNames[1150], "Warden of Vardane");      // the operator's own name
  EXPECT_EQ(yaml.tables.MobAliases[1150], "VARDANE_WARDEN");       // which gave no alias: the earlier one stays
  EXPECT_EQ(yaml.tables.ItemNames[12172], "Lucky Box: \"Rare\"");  // quotes decoded
  EXPECT_EQ(yaml.tables.ItemNames[7126], "Ember Dust # 1");
  EXPECT_EQ(yaml.tables.ItemAliases[40001], "Harrow_Badge");
  EXPECT_EQ(yaml.tables.ItemNames[502], "Orange Tonic+");
  // Eight item entries after all the parts are merged.
  EXPECT_EQ(yaml.tables.ItemNames.Size(), 8u);
  EXPECT_EQ(yaml.load.files.size(), 9u);  // two roots, their renewal and own imports, the three item parts
  EXPECT_TRUE(yaml.load.notes.empty());
  // The views show every entry as it was read, "ID,alias,name".
  EXPECT_EQ(yaml.mobView.Line(0), "1001,MOSSLING,Mossling");
  // The sixth view line is the merged 1150 entry: the operator's name with the earlier alias.
  EXPECT_EQ(yaml.mobView.Line(5), "1150,VARDANE_WARDEN,Warden of Vardane");

  // The libconfig view starts with the same entry as the YAML view.
  EXPECT_EQ(LoadServer(kServers + "conf").mobView.Line(0), "1001,MOSSLING,Mossling");
  for (const std::string form : {"conf", "txt"}) {
    const LoadedServer other = LoadServer(kServers + form);
    ASSERT_TRUE(other.load.complete) << form;
    // Whole tables are compared, not just sampled IDs, so an extra or missing entry in one form
    // fails.
    EXPECT_EQ(Entries(other.tables.MobNames), Entries(yaml.tables.MobNames)) << form;
    EXPECT_EQ(Entries(other.tables.MobAliases), Entries(yaml.tables.MobAliases)) << form;
    EXPECT_EQ(Entries(other.tables.ItemNames), Entries(yaml.tables.ItemNames)) << form;
    EXPECT_EQ(Entries(other.tables.ItemAliases), Entries(yaml.tables.ItemAliases)) << form;
  }
}

TEST(ServerDictionaries, PreRenewalReadsItsOwnParts) {
  // The txt form is only read in renewal mode here.
  const LoadedServer yaml = LoadServer(kServers + "yaml", ServerMode::PreRenewal);
  const LoadedServer conf = LoadServer(kServers + "conf", ServerMode::PreRenewal);
  for (const LoadedServer* server : {&yaml, &conf}) {
    EXPECT_EQ(server->tables.MobNames[1002], "Bog Slime");
    EXPECT_EQ(server->tables.MobNames[20105], "");                  // renewal only
    EXPECT_EQ(server->tables.MobNames[3900], "Harrowmere Tyrant");  // the operator's, in both modes
    EXPECT_EQ(server->tables.ItemNames[1201], "");
  }
  // Item names and monster aliases also match across the two pre-renewal forms.
  EXPECT_EQ(Entries(yaml.tables.ItemNames), Entries(conf.tables.ItemNames));
  EXPECT_EQ(Entries(yaml.tables.MobAliases), Entries(conf.tables.MobAliases));
}

// A load tells the files its folder gives from the files they import, so a
// front end can say where the names came from.
TEST(ServerDictionaries, ALoadTellsItsOwnFilesFromTheirImports) {
  // own lists the files found in the folder, relative to the root; imports counts the files those
  // pulled in.
  struct Case {
    std::string form;
    ServerMode mode;
    std::vector<std::string> own;  // under the server's root folder
    int imports;
  };
  const Case cases[] = {
      {"yaml", ServerMode::Renewal, {"db/mob_db.yml", "db/item_db.yml"}, 7},  // re/ and import/, item parts too
      {"yaml", ServerMode::PreRenewal, {"db/mob_db.yml", "db/item_db.yml"}, 4},
      {"conf",
       ServerMode::PreRenewal,
       {"db/pre-re/mob_db.conf", "db/mob_db2.conf", "db/pre-re/item_db.conf", "db/item_db2.conf"},
       0},
      {"txt", ServerMode::Renewal, {"db/mob_db.txt", "db/mob_db2.txt", "db/item_db.txt", "db/item_db2.txt"}, 0},
  };
  for (const Case& c : cases) {
    const std::string root = kServers + c.form;
    const LoadedServer server = LoadServer(root, c.mode);
    std::vector<std::string> own;
    for (const std::string& file : server.load.ownFiles) {
      // lexically_relative and generic_string give forward-slash paths relative to the root, so
      // the expected strings hold on any platform.
      own.push_back(std::filesystem::path(file).lexically_relative(root).generic_string());
    }
    EXPECT_EQ(own, c.own) << c.form;
    EXPECT_EQ(server.load.imports, c.imports) << c.form;
    // Every file read is either the folder's own or an import, so files is the sum of the two.
    EXPECT_EQ(server.load.files.size(), c.own.size() + static_cast<size_t>(c.imports)) << c.form;
    // No client name table was read for any of these servers.
    EXPECT_EQ(server.load.clientTable, "") << c.form;
  }
}

TEST_F(DictionaryTest, AFolderMayHoldEitherFormAndTheTxtFileComesFirst) {
  // With no txt file, the mob file is read as YAML and the item file as libconfig.
  WriteBytes(dir.File("mob_db.yml"), "Body:\n  - Id: 1002\n    AegisName: PUDDLE_SLIME\n    Name: Puddle Slime\n");
  WriteBytes(dir.File("item_db.conf"), "item_db: (\n{ Id: 501; AegisName: \"Red_Tonic\"; Name: \"Red Tonic\" },\n)\n");
  ASSERT_TRUE(test::LoadBothDictionaries(mobView, itemView, tables, Source(), prompt).complete);
  EXPECT_EQ(tables.MobNames[1002], "Puddle Slime");
  EXPECT_EQ(tables.ItemAliases[501], "Red_Tonic");
  // A libconfig entry shows in the view in the same "ID,alias,name" form as a txt line.
  EXPECT_EQ(itemView.Lines(), std::vector<std::string>{"501,Red_Tonic,Red Tonic"});

  WriteBytes(dir.File("mob_db.txt"), "1003,TXT,From Txt\n");
  // Once mob_db.txt exists it is read instead of the YAML file, so 1002 disappears and only the
  // txt entry is left.
  ASSERT_TRUE(LoadMobs("1003,TXT,From Txt\n"));
  EXPECT_EQ(tables.MobNames[1002], "");
  EXPECT_EQ(tables.MobNames[1003], "From Txt");
}

// What can go wrong in a server's files: each either stops the load with the
// file and line named, changing nothing, or is passed over with a note.
TEST_F(DictionaryTest, BrokenFilesStopAndBrokenEntriesArePassedOver) {
  // A good load first, so the failures below can be checked against what it left.
  ASSERT_TRUE(LoadMobs("1001,KEPT,Kept\n"));
  std::filesystem::remove(dir.File("mob_db.txt"));
  const std::string yml = dir.File("mob_db.yml");

  // The quote never closes, so parsing fails and DictionaryError names the file and a line at or
  // after the broken one.
  WriteBytes(yml, "Body:\n  - Id: 1002\n    Name: \"unterminated\n  - Id: 1003\n");
  try {
    LoadMobDictionary(mobView, tables, Source(), prompt);
    ADD_FAILURE() << "a broken file loaded";
  } catch (const DictionaryError& error) {
    EXPECT_EQ(error.File(), yml);
    EXPECT_GE(error.Line(), 2);
  }
  EXPECT_EQ(tables.MobNames[1001], "Kept");  // nothing changed
  EXPECT_EQ(mobView.Lines(), std::vector<std::string>{"1001,KEPT,Kept"});

  WriteBytes(yml,
             "Body:\n"
             "  - AegisName: NO_ID\n"
             "    Name: No Id\n"
             "  - Id: abc\n"
             "  - Id: 1004\n"
             "    AegisName: FINE\n"
             "    Name: Fine\n"
             "Footer:\n"
             "  Imports:\n"
             "  - Path: db/nowhere/mob_db.yml\n"
             "  - Path: mob_db.yml\n"  // itself
             "  - Path: db/only_pre.yml\n"
             "    Mode: Prerenewal\n");
  const DictionaryLoad load = LoadMobDictionary(mobView, tables, Source(), prompt);
  EXPECT_TRUE(load.complete);
  EXPECT_EQ(tables.MobNames[1004], "Fine");
  // 1001 came from the removed txt file, and this load replaces the table from the YAML file
  // alone.
  EXPECT_EQ(tables.MobNames[1001], "");
  ASSERT_EQ(load.notes.size(), 4u);
  EXPECT_EQ(load.notes[0].file, yml);
  EXPECT_EQ(load.notes[0].line, 1);
  EXPECT_EQ(load.notes[1].line, 3);
  EXPECT_EQ(load.notes[2].line, 9);
  EXPECT_EQ(load.notes[2].text, "Import db/nowhere/mob_db.yml not found: passed over");
  EXPECT_EQ(load.notes[3].text, "Import mob_db.yml imports itself: passed over");
  EXPECT_TRUE(prompt.shown.empty());

  // The negative Id stops the load on the prompt; prompt.lines records 3, the zero-based line of
  // "- Id: -3".
  WriteBytes(yml, "Body:\n  - Id: 1005\n    Name: Before\n  - Id: -3\n    Name: Bad\n  - Id: 1006\n    Name: After\n");
  EXPECT_FALSE(LoadMobDictionary(mobView, tables, Source(), prompt).complete);
  EXPECT_EQ(prompt.shown, std::vector<std::string>{"Index Error"});
  EXPECT_EQ(prompt.lines, std::vector<int>{3});
  EXPECT_EQ(tables.MobNames[1005], "Before");
  EXPECT_EQ(tables.MobNames[1006], "");

  std::filesystem::remove(yml);
  try {
    // With none of the txt, yml or conf files present, the error names the txt path.
    LoadMobDictionary(mobView, tables, Source(), prompt);
    ADD_FAILURE() << "no dictionary at all loaded";
  } catch (const FileOpenError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file " + dir.File("mob_db.txt") + " (nor mob_db.yml, mob_db.conf)");
  }
}

// The client's own names replace the item dictionary's for the IDs it holds;
// the aliases stay. The table is the one given, or the folder's own.
TEST_F(DictionaryTest, TheClientsNameTableGivesTheItemNames) {
  // The client table is "ID#name#" per line with CRLF endings, and the names come through without
  // the carriage return. Only 501 and 909 are taken, matching the note's count of 2. "502##" has
  // no name, and no other line adds an entry, so the table keeps its three dictionary IDs.
  // 4294967797 is 2^32 + 501.
  WriteBytes(dir.File("item_db.txt"), "501,Red_Tonic,Red Tonic\n502,Orange_Tonic,Orange Tonic\n909,Moss_Tuft,Moss\n");
  WriteBytes(dir.File("idnum2itemdisplaynametable.txt"),
             "// the client's names\r\n"
             "501#Crimson Draught#\r\n"
             "909#Tuft of Moss#   // a comment after it\r\n"
             "502##\r\n"  // no name: passed over
             "abc#Not An Id#\r\n"
             "503#No closing hash\r\n"
             "512#Apple# extra\r\n"  // text after the closing hash
             " 504#Leading blank#\r\n"
             "4294967797#Too big#\r\n");
  DictionaryLoad load = LoadItemDictionary(itemView, tables, Source(), prompt);
  EXPECT_EQ(tables.ItemNames[501], "Crimson Draught");
  EXPECT_EQ(tables.ItemAliases[501], "Red_Tonic");
  EXPECT_EQ(tables.ItemNames[502], "Orange Tonic");
  EXPECT_EQ(tables.ItemNames[909], "Tuft of Moss");
  EXPECT_EQ(Entries(tables.ItemNames).size(), 3u);
  ASSERT_EQ(load.notes.size(), 1u);
  EXPECT_EQ(load.notes[0].file, dir.File("idnum2itemdisplaynametable.txt"));
  EXPECT_EQ(load.notes[0].text, "2 item names taken from the client's table");
  EXPECT_EQ(load.clientTable, dir.File("idnum2itemdisplaynametable.txt"));
  // The client table is reported in clientTable, not among ownFiles.
  EXPECT_EQ(load.ownFiles, std::vector<std::string>{dir.File("item_db.txt")});

  WriteBytes(dir.File("elsewhere.txt"), "502#Tangerine Draught#\n");
  DictionarySource given = Source();
  given.itemNameTable = dir.File("elsewhere.txt");
  // With a table given, the folder's own table is not read, so 501 goes back to the dictionary's
  // name.
  load = LoadItemDictionary(itemView, tables, given, prompt);
  EXPECT_EQ(tables.ItemNames[501], "Red Tonic");
  EXPECT_EQ(tables.ItemNames[502], "Tangerine Draught");
  // The note uses the singular for a count of 1.
  EXPECT_EQ(load.notes.back().text, "1 item name taken from the client's table");
  EXPECT_EQ(load.clientTable, dir.File("elsewhere.txt"));

  given.itemNameTable = dir.File("missing.txt");
  // A given table that cannot be opened throws before any table changes.
  EXPECT_THROW(LoadItemDictionary(itemView, tables, given, prompt), FileOpenError);
  EXPECT_EQ(tables.ItemNames[502], "Tangerine Draught");  // nothing changed
}

TEST(NameTable, HoldsWhatItIsGivenAndCountsSharedTexts) {
  // Set with empty text removes an ID. IdsWithTextOf(id) counts the IDs whose text equals id's
  // text, and is 0 when id is absent.
  NameTable table;
  table.Set(501, "Red Potion");
  table.Set(2000000000, "Far Away");
  table.Set(12172, "Red Potion");
  EXPECT_EQ(table[501], "Red Potion");
  EXPECT_EQ(table[2000000000], "Far Away");
  EXPECT_EQ(table[502], "");
  EXPECT_EQ(table[-1], "");
  // 501 and 12172 share "Red Potion", so the count is 2.
  EXPECT_EQ(table.IdsWithTextOf(501), 2);
  EXPECT_EQ(table.IdsWithTextOf(2000000000), 1);
  EXPECT_EQ(table.IdsWithTextOf(502), 0);

  table.Set(12172, "Red Herb");  // replaced: the old text loses a user
  EXPECT_EQ(table.IdsWithTextOf(501), 1);
  table.Set(501, "");  // the empty text removes the entry
  EXPECT_EQ(table[501], "");
  EXPECT_EQ(table.Size(), 2u);
  std::map<int32_t, std::string> seen;
  for (const auto& [id, text] : table) seen[id] = std::string(text);
  EXPECT_EQ(seen, (std::map<int32_t, std::string>{{12172, "Red Herb"}, {2000000000, "Far Away"}}));

  // After the copy, setting 7 in the original raises only the original's count for "Red Herb".
  const NameTable copy = table;  // a copy counts its own texts
  table.Set(7, "Red Herb");
  EXPECT_EQ(table.IdsWithTextOf(12172), 2);
  EXPECT_EQ(copy.IdsWithTextOf(12172), 1);

  table.Clear();
  EXPECT_EQ(table.Size(), 0u);
  EXPECT_EQ(table[12172], "");
}

// Against a std::map over many IDs set, replaced and removed in a mixed
// order, far past any old bound and in runs that collide in the index.
TEST(NameTable, AgreesWithAPlainMapThroughSetsAndRemovals) {
  NameTable table;
  std::map<int32_t, std::string> expected;
  uint32_t seed = 7;
  // A linear congruential generator with a fixed seed, so every run draws the same sequence.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int step = 0; step < 60000; ++step) {
    const uint32_t r = next();
    // Three kinds of ID: dense below 3000, multiples of 1024 up to 306176 that crowd into runs,
    // and any non-negative int32 from masking off the sign bit.
    const int32_t ids[] = {static_cast<int32_t>(r % 3000), static_cast<int32_t>((r % 300) * 1024),
                           static_cast<int32_t>(r & 0x7FFFFFFF)};
    // Bits from 8 up choose the kind, so the kind does not follow the low bits that pick a dense
    // ID.
    int32_t id = ids[(r >> 8) % 3];
    // About one step in four draws empty text, which is a removal.
    const std::string text = (next() % 4 == 0) ? "" : "T" + std::to_string(next() % 500);
    // Half the removals take out an ID the table holds (the one at or after
    // the drawn ID): a removal must keep every entry that shares its slot's
    // neighbourhood findable.
    if (text.empty() && (r & 1) && !expected.empty()) {
      auto held = expected.lower_bound(id);
      // Past the last held ID, the first one is taken instead, so the removal always hits an
      // entry.
      id = (held == expected.end() ? expected.begin() : held)->first;
    }
    table.Set(id, text);
    if (text.empty()) {
      expected.erase(id);
    } else {
      expected[id] = text;
    }
  }
  ASSERT_EQ(table.Size(), expected.size());
  std::map<std::string, int> uses;
  // Counts each text's users in the reference map to check IdsWithTextOf for every held ID.
  for (const auto& [id, text] : expected) ++uses[text];
  for (const auto& [id, text] : expected) {
    EXPECT_EQ(table[id], text);
    EXPECT_EQ(table.IdsWithTextOf(id), uses[text]) << text;
  }
  // The dense sweep also checks that every ID not held reads as empty.
  for (int32_t id = 0; id < 3000; ++id) EXPECT_EQ(table[id], expected.count(id) ? expected[id] : "") << id;
  size_t seen = 0;
  // Iteration must give each held entry exactly once, with its current text.
  for (const auto& [id, text] : table) {
    EXPECT_EQ(text, expected[id]);
    ++seen;
  }
  EXPECT_EQ(seen, expected.size());
}

TEST(ItemNameFor, GivesTheChosenTextOrQuestionMarks) {
  NameTables tables;
  tables.ItemAliases.Set(501, "Red_Potion");
  tables.ItemNames.Set(501, "Red Potion");
  tables.ItemAliases.Set(502, "Orange_Potion");  // no name
  tables.ItemNames.Set(503, "Yellow Potion");    // no alias
  tables.ItemAliases.Set(1500000, "Custom_Box");
  EXPECT_EQ(ItemNameFor(tables, ItemNameStyle::Alias, 501), "Red_Potion");
  EXPECT_EQ(ItemNameFor(tables, ItemNameStyle::Name, 501), "Red Potion");
  EXPECT_EQ(ItemNameFor(tables, ItemNameStyle::Name, 502), "???");
  EXPECT_EQ(ItemNameFor(tables, ItemNameStyle::Alias, 503), "???");
  EXPECT_EQ(ItemNameFor(tables, ItemNameStyle::Alias, 1500000), "Custom_Box");
  for (int id : {-1, 20000, 1 << 30}) {
    EXPECT_EQ(ItemNameFor(tables, ItemNameStyle::Alias, id), "???");
    EXPECT_EQ(ItemNameFor(tables, ItemNameStyle::Name, id), "???");
  }
}

TEST(JobNames, HoldsFortySixConstants) {
  EXPECT_EQ(JobNameFor(0), "Job_Novice");
  EXPECT_EQ(JobNameFor(7), "Job_Knight");
  EXPECT_EQ(JobNameFor(13), "Job_Knight2");
  EXPECT_EQ(JobNameFor(22), "Wedding Class? WTF?!");
  EXPECT_EQ(JobNameFor(23), "Job_SuperNovice");
  EXPECT_EQ(JobNameFor(45), "Job_Paladin2");
  EXPECT_EQ(JobNameFor(46), "");
  EXPECT_EQ(JobNameFor(-1), "");
  // Every name from 0 to kJobCount - 1 passes IsIdentifier except job 22, whose text has spaces
  // and punctuation.
  for (int job = 0; job < kJobCount; ++job) {
    EXPECT_EQ(IsIdentifier(JobNameFor(job)), job != 22) << job;
  }
}

}  // namespace
}  // namespace vt
