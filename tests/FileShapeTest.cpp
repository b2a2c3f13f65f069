// The file type suggested for a text, and how far a text has a command's
// shape: what decides whether the command asks before it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/FileShape.h"
#include "document/Document.h"
#include "text/LineList.h"

namespace vt {
namespace {

// The batch name of the command of a file-type item, or "none".
std::string Suggested(std::string_view fileName, const LineList& text) {
  const Command* command = FileTypeCommand(SuggestFileType(fileName, text));
  return command ? std::string(command->batchName) : "none";
}

// How a text fits a command: "fitting/counted".
std::string Fit(std::string_view batchName, const LineList& text) {
  const ShapeFit fit = MeasureShape(*FindCommand(batchName), text);
  return std::to_string(fit.fitting) + "/" + std::to_string(fit.counted);
}

// Sixteen monster lines of three maps, as a spawn list has them.
std::vector<std::string> SixteenMonsters() {
  std::vector<std::string> lines = {"//== niflheim - Realm of the Dead =="};
  for (const char* map : {"niflheim", "nif_fild01"}) {
    for (int i = 0; i < 6; ++i) lines.push_back(std::string(map) + ",0,0,0,0\tmonster\tLude\t1509,20,5000,0,0");
  }
  for (int i = 0; i < 4; ++i) lines.push_back("nif_fild02,0,0,0,0\tboss_monster\tDullahan\t1504,1,5000,0,0");
  return lines;
}

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// A script that spawns the boss on a timer: its code says nothing to players
// (a "mes" in a string, in a comment or as a variable is no message).
const std::vector<std::string> kBossTimer = {
    "niflheim,0,0,0\tscript\tmvp_niflheim\tFAKE_NPC,{",
    "/*",
    "\tmes \"The old boss is back\";",
    "*/",
    "OnTimer7980000: // mes when it comes back",
    "\tstopnpctimer;",
    "OnInit:",
    "\tif (.mes) announce \"The mes of the dead\",bc_all;",
    "\tmonster \"niflheim\",327,193,\"Lord Of Death\",1373,1,strnpcinfo(NPC_NAME_UNIQUE)+\"::OnDead\";",
    "\tend;",
    "}",
};
// An NPC players talk to.
const std::vector<std::string> kHealer = {
    "harrowmere,150,150,4\tscript\tHealer\t100,{", "\tmes \"[Healer]\";", "\tgetitem 501,5;", "\tclose;", "}",
};
const std::vector<std::string> kWarpsAndFlags = {
    "niflheim,34,162,0\twarp\tnif01\t1,1,nif_fild01,318,93",
    "niflheim,347,44,0\twarp\tnif02\t1,1,nif_fild02,55,372",
    "niflheim\tmapflag\tnomemo",
};

// What tells a spawn list from a script: a spawn list's monster lines may
// stand beside warps, map flags and scripts that say nothing to players; a
// file with an NPC players talk to, a shop or code outside a script is a
// script, however many monsters it spawns.
TEST(FileShape, SuggestsTheTypeTheLinesTellAndMeasuresEachCommandsShape) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string fileName, suggested;
    std::string spawn, mobDb, itemList, fixScript;  // fitting/counted
  };
  const std::vector<Case> cases = {
      {"16 monster lines among warps, a map flag and a boss timer",
       With(With(SixteenMonsters(), kWarpsAndFlags), kBossTimer), "niflheim.txt", "spawn", "16/16", "0/28", "0/28",
       "12/12"},
      {"16 monster lines and an NPC that talks", With(SixteenMonsters(), kHealer), "event.txt", "fix-script", "16/21",
       "0/21", "0/21", "5/5"},
      {"a shop among monster lines", With(SixteenMonsters(), {"-\tshop\tTool Dealer\t-1,611:-1,501:-1"}), "event.txt",
       "fix-script", "16/17", "0/17", "0/17", "1/1"},
      {"a script with a warp", With(kHealer, {kWarpsAndFlags[0]}), "healer.txt", "fix-script", "0/5", "0/6", "0/6",
       "6/6"},
      {"script code outside any script",
       {"\tmes \"Hello\";", "\tclose;"},
       "piece.txt",
       "fix-script",
       "0/2",
       "0/2",
       "0/2",
       "2/2"},
      {"warps and map flags alone", kWarpsAndFlags, "warps.txt", "fix-script", "0/0", "0/3", "0/3", "3/3"},
      {"a txt monster database",
       {"// ID,Name", "1002,PORING,Poring,1,50", "1113,DROPS,Drops,3,55"},
       "db.txt",
       "mob-db",
       "0/2",
       "2/2",
       "2/2",
       "0/2"},
      {"a list of two fields",
       {"501,Red_Potion", "502,Orange_Potion,1"},
       "list.txt",
       "mob-list",
       "0/2",
       "1/2",
       "2/2",
       "0/2"},
      {"a libconfig database",
       {"mob_db: (", "{", "\tId: 1002", "\tSpriteName: \"PORING\"", "},", ")"},
       "db.conf",
       "mob-db",
       "0/6",
       "6/6",
       "0/6",
       "0/6"},
      {"comments and blank lines only",
       {"//\tpvp_y_1-1\tmapflag\tnoexp", "", "/* a note */"},
       "noexp.txt",
       "none",
       "0/0",
       "0/0",
       "0/0",
       "0/0"},
      {"a telling name wins over the lines", kHealer, "npc_monster_event.txt", "spawn", "0/5", "0/5", "0/5", "5/5"},
  };
  for (const Case& c : cases) {
    const LineBuffer text(c.lines);
    EXPECT_EQ(Suggested(c.fileName, text), c.suggested) << c.what;
    EXPECT_EQ(Fit("spawn", text), c.spawn) << c.what;
    EXPECT_EQ(Fit("mob-db", text), c.mobDb) << c.what;
    EXPECT_EQ(Fit("item-list", text), c.itemList) << c.what;
    EXPECT_EQ(Fit("fix-script", text), c.fixScript) << c.what;
    EXPECT_FALSE(MeasureShape(*FindCommand("lint-script"), text).Poor()) << c.what << ": the linter fits any text";
  }
}

// A command run as the type suggested for its file never asks first: the
// suggestion and the question measure alike.
TEST(FileShape, TheExamplesRunAsTheirSuggestionWithoutAQuestion) {
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VT_EXAMPLES)) {
    Document text;
    text.Load(entry.path().string());
    const std::string name = entry.path().filename().string();
    const Command* command = FileTypeCommand(SuggestFileType(name, text));
    ASSERT_NE(command, nullptr) << name;
    const ShapeFit fit = MeasureShape(*command, text);
    EXPECT_FALSE(fit.Poor()) << name << " as " << command->batchName << ": " << fit.fitting << " of " << fit.counted;
    ++examples;
  }
  EXPECT_GE(examples, 7);
}

TEST(FileShape, OnlyTheFirstLinesThatSaySomethingAreMeasured) {
  std::vector<std::string> lines(3000, "// a comment");
  lines.insert(lines.end(), kShapeSample, "1002,PORING,Poring");
  lines.insert(lines.end(), 10, "\tmes \"late\";");
  const LineBuffer text(lines);
  EXPECT_EQ(Fit("mob-db", text), "2000/2000");
}

}  // namespace
}  // namespace vt
