#include <gtest/gtest.h>

#include <map>

#include "TestSupport.h"
#include "dict/Dictionaries.h"
#include "dict/JobNames.h"
#include "text/Errors.h"

namespace vt {
namespace {

using test::RecordingPrompt;
using test::TempDir;
using test::WriteBytes;

class DictionaryTest : public ::testing::Test {
 protected:
  // Loads a monster dictionary of the given lines; returns whether it reached the end.
  bool LoadMobs(const std::string& bytes) {
    WriteBytes(dir.File("mob_db.txt"), bytes);
    return LoadMobDictionary(mobView, tables, dir.File("mob_db.txt"), prompt);
  }

  TempDir dir;
  LineBuffer mobView;
  LineBuffer itemView;
  NameTables tables;
  RecordingPrompt prompt;
};

TEST_F(DictionaryTest, FillsAliasAndNameFromEachLine) {
  ASSERT_TRUE(LoadMobs("1002,ALIAS,Long Name,1,50\n"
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
  EXPECT_EQ(tables.MobAliases[2147483647], "TOP");
  EXPECT_EQ(mobView.Count(), 9);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(DictionaryTest, OnlyLinesThatBeginWithANumberAreTaken) {
  ASSERT_TRUE(LoadMobs("ID,Alias,Name\n"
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
  EXPECT_EQ(tables.MobNames.Size(), 3u);
  EXPECT_EQ(mobView.Count(), 8);  // the view shows every line
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(DictionaryTest, ALaterLineWithTheSameIdReplacesTheEarlierOne) {
  ASSERT_TRUE(LoadMobs("1002,FIRST,First\n1002,,\n"));
  EXPECT_EQ(tables.MobAliases[1002], "");
  EXPECT_EQ(tables.MobNames[1002], "");
}

TEST_F(DictionaryTest, ANegativeIdStopsTheLoadThere) {
  for (const std::string bad : {"-5,X,Y", " -1,X,Y", "3000000000,WRAPS,Negative"}) {
    tables = NameTables();
    prompt.shown.clear();
    EXPECT_FALSE(LoadMobs("1001,A,Before\n" + bad + "\n1003,C,After\n"));
    EXPECT_EQ(prompt.shown, std::vector<std::string>{"Index Error"});
    EXPECT_EQ(tables.MobNames[1001], "Before");
    EXPECT_EQ(tables.MobNames[1003], "");
    EXPECT_EQ(mobView.Count(), 3);  // the view holds the new file all the same
  }
}

TEST_F(DictionaryTest, ReloadForgetsWhatTheNewFileNoLongerHolds) {
  ASSERT_TRUE(LoadMobs("1002,ALIAS,Name\n1003,GONE,Gone\n"));
  ASSERT_TRUE(LoadMobs("1002,ALIAS,Name\n"));
  EXPECT_EQ(tables.MobNames[1003], "");
  EXPECT_EQ(tables.MobAliases[1003], "");
}

TEST_F(DictionaryTest, ReloadReadsBothFilesAndStopsAtTheFirstFailure) {
  WriteBytes(dir.File("mob_db.txt"), "1002,PORING,Poring\n");
  WriteBytes(dir.File("item_db.txt"), "501,Red_Potion,Red Potion\n20000,Later,Later Item\n");
  EXPECT_TRUE(ReloadEngDB(mobView, itemView, tables, dir.Path().string(), prompt));
  EXPECT_EQ(tables.MobNames[1002], "Poring");
  EXPECT_EQ(tables.ItemNames[20000], "Later Item");

  // A negative item ID: the monster half is complete, the item half stops.
  WriteBytes(dir.File("item_db.txt"), "502,Orange,Orange Potion\n-7,X,Y\n503,Y,Yellow\n");
  EXPECT_FALSE(ReloadEngDB(mobView, itemView, tables, dir.Path().string() + "/", prompt));
  EXPECT_EQ(prompt.shown, std::vector<std::string>{"Index Error"});
  EXPECT_EQ(tables.ItemNames[502], "Orange Potion");
  EXPECT_EQ(tables.ItemNames[501], "");
  EXPECT_EQ(tables.ItemNames[503], "");
  EXPECT_EQ(itemView.Count(), 3);
}

TEST_F(DictionaryTest, AMissingFileChangesNothing) {
  WriteBytes(dir.File("mob_db.txt"), "1002,PORING,Poring\n");
  WriteBytes(dir.File("item_db.txt"), "501,Red_Potion,Red Potion\n");
  ASSERT_TRUE(ReloadEngDB(mobView, itemView, tables, dir.Path().string(), prompt));

  std::filesystem::remove(dir.File("item_db.txt"));
  WriteBytes(dir.File("mob_db.txt"), "1003,LUNATIC,Lunatic\n");
  try {
    ReloadEngDB(mobView, itemView, tables, dir.Path().string(), prompt);
    FAIL() << "no error";
  } catch (const FileOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + dir.File("item_db.txt"));
  }
  EXPECT_EQ(tables.MobNames[1003], "Lunatic");  // the monster half went through
  EXPECT_EQ(tables.ItemNames[501], "Red Potion");
  EXPECT_EQ(itemView.Lines(), std::vector<std::string>{"501,Red_Potion,Red Potion"});

  std::filesystem::remove(dir.File("mob_db.txt"));
  EXPECT_THROW(ReloadEngDB(mobView, itemView, tables, dir.Path().string(), prompt), FileOpenError);
  EXPECT_EQ(tables.MobNames[1003], "Lunatic");
  EXPECT_EQ(mobView.Lines(), std::vector<std::string>{"1003,LUNATIC,Lunatic"});
}

TEST(NameTable, HoldsWhatItIsGivenAndCountsSharedTexts) {
  NameTable table;
  table.Set(501, "Red Potion");
  table.Set(2000000000, "Far Away");
  table.Set(12172, "Red Potion");
  EXPECT_EQ(table[501], "Red Potion");
  EXPECT_EQ(table[2000000000], "Far Away");
  EXPECT_EQ(table[502], "");
  EXPECT_EQ(table[-1], "");
  EXPECT_EQ(table.Find(502), nullptr);
  EXPECT_EQ(table.IdsWithTextOf(*table.Find(501)), 2);
  EXPECT_EQ(table.IdsWithTextOf(*table.Find(2000000000)), 1);

  table.Set(12172, "Red Herb");  // replaced: the old text loses a user
  EXPECT_EQ(table.IdsWithTextOf(*table.Find(501)), 1);
  table.Set(501, "");  // the empty text removes the entry
  EXPECT_EQ(table.Find(501), nullptr);
  EXPECT_EQ(table.Size(), 2u);
  std::map<int32_t, std::string> seen;
  for (const auto& [id, text] : table) seen[id] = text;
  EXPECT_EQ(seen, (std::map<int32_t, std::string>{{12172, "Red Herb"}, {2000000000, "Far Away"}}));

  const NameTable copy = table;  // a copy counts its own texts
  table.Set(7, "Red Herb");
  EXPECT_EQ(table.IdsWithTextOf(*table.Find(12172)), 2);
  EXPECT_EQ(copy.IdsWithTextOf(*copy.Find(12172)), 1);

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
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int step = 0; step < 60000; ++step) {
    const uint32_t r = next();
    const int32_t ids[] = {static_cast<int32_t>(r % 3000), static_cast<int32_t>((r % 300) * 1024),
                           static_cast<int32_t>(r & 0x7FFFFFFF)};
    const int32_t id = ids[(r >> 8) % 3];
    const std::string text = (next() % 4 == 0) ? "" : "T" + std::to_string(next() % 500);
    table.Set(id, text);
    if (text.empty()) {
      expected.erase(id);
    } else {
      expected[id] = text;
    }
  }
  ASSERT_EQ(table.Size(), expected.size());
  std::map<std::string, int> uses;
  for (const auto& [id, text] : expected) ++uses[text];
  for (const auto& [id, text] : expected) {
    ASSERT_NE(table.Find(id), nullptr) << id;
    EXPECT_EQ(table[id], text);
    EXPECT_EQ(table.IdsWithTextOf(*table.Find(id)), uses[text]) << text;
  }
  for (int32_t id = 0; id < 3000; ++id) EXPECT_EQ(table[id], expected.count(id) ? expected[id] : "") << id;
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
  for (int job = 0; job < kJobCount; ++job) {
    EXPECT_EQ(IsIdentifier(JobNameFor(job)), job != 22) << job;
  }
}

}  // namespace
}  // namespace vt
