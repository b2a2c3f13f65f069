#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "dict/ConfDatabase.h"
#include "dict/YamlDatabase.h"
#include "files/Errors.h"
#include "text/LineStream.h"
#include "text/TextFile.h"
#include "translate/DatabaseForm.h"
#include "translate/ItemBoxTranslator.h"
#include "translate/ItemDbTranslator.h"
#include "translate/MobBranchTranslator.h"
#include "translate/MobDbTranslator.h"
#include "translate/SpawnTranslator.h"

namespace vt {
namespace {

using test::RecordingPrompt;
using Lines = std::vector<std::string>;
using Command = std::function<void(LineList&, const NameTables&, Prompt&)>;

// The dictionary of the examples: one monster and one item with a name, and
// one of each far past the old fixed bounds.
NameTables ExampleTables() {
  NameTables tables;
  tables.MobNames.Set(1002, "English Name");
  tables.MobNames.Set(2082, "Late Monster");
  tables.ItemNames.Set(501, "English Name");
  tables.ItemNames.Set(2000000000, "Custom Item");
  return tables;
}

// The commands that also log, called as the others are; their logs are
// tested on their own.
template <void (*Run)(LineList&, const NameTables&, Prompt&, Log&)>
void WithoutLog(LineList& text, const NameTables& tables, Prompt& prompt) {
  SilentLog log;
  Run(text, tables, prompt, log);
}
constexpr auto Spawn = WithoutLog<TranslateSpawn>;
constexpr auto MobDb = WithoutLog<TranslateMobDb>;
constexpr auto ItemDb = WithoutLog<TranslateItemDb>;

struct LineCase {
  std::string read;
  std::string written;
};

// Each line on its own, as the first line of a text.
void ExpectEachLine(const Command& command, const std::vector<LineCase>& cases) {
  const NameTables tables = ExampleTables();
  for (const auto& c : cases) {
    LineBuffer text({c.read});
    RecordingPrompt prompt;
    command(text, tables, prompt);
    EXPECT_EQ(text.Line(0), c.written) << "read: " << c.read;
    EXPECT_TRUE(prompt.shown.empty()) << c.read;
  }
}

struct RunResult {
  Lines lines;
  std::vector<std::string> shown;
};

RunResult RunOn(const Command& command, Lines lines) {
  const NameTables tables = ExampleTables();
  LineBuffer text(std::move(lines));
  RecordingPrompt prompt;
  command(text, tables, prompt);
  return {text.Lines(), prompt.shown};
}

TEST(TranslateMobDb, WritesTheNameIntoField3) {
  ExpectEachLine(MobDb, {
                            {"1002,ALIAS,Name,1,50", "1002,ALIAS,English Name,1,50"},
                            {"1003,BIG_ALIAS,Name,1", "1003,BIG_ALIAS,Big_alias,1"},
                            {"1002,ALIAS,Name", "1002,ALIAS,English Name"},
                            {"1002,ALIAS,Name,", "1002,ALIAS,English Name,"},
                            {"1002,ALIAS,", "1002,ALIAS,English Name"},
                            {" 1002,ALIAS,Name,1", " 1002,ALIAS,English Name,1"},
                            {"1003,,Name,1", "1003,,,1"},  // no alias: the built name is empty
                            {"1003,\xC0LIAS\xC9X,N,1", "1003,\xC0LIAS\xC9X,\xC0lias\xC9x,1"},  // only A..Z are lowered
                            {"ID,HEADING,Name,x", "ID,HEADING,Heading,x"},  // reads as ID 0, which has no name
                            {"//1002,ALIAS,Name,1", "//1002,ALIAS,Name,1"},
                            {",1002,ALIAS,Name", ",1002,ALIAS,Name"},
                            {"", ""},
                        });
}

TEST(TranslateMobDb, LeavesLinesWithoutANameColumnAlone) {
  // Fewer than two commas: rewriting would glue the name onto the line.
  ExpectEachLine(MobDb, {
                            {"1002,ALIAS", "1002,ALIAS"},
                            {"1002", "1002"},
                            {"1003", "1003"},
                            {"99999,ALIAS", "99999,ALIAS"},  // not even a bound test
                        });
}

TEST(TranslateMobDb, KeepsATailOfAnyLength) {
  const std::string tail = "," + std::string(5000, 'x');
  ExpectEachLine(MobDb, {{"1002,A,B" + tail, "1002,A,English Name" + tail}});
}

// IDs have no ceiling: only a negative ID is an "Index Error", and one past
// 32 bits, which would otherwise wrap around into another monster's ID.
TEST(TranslateMobDb, StopsAtTheFirstNegativeId) {
  for (const std::string bad : {"-1,X,Y", " -2082,X,Y", "4294968298,X,Y"}) {
    const RunResult r = RunOn(MobDb, {"1002,A,Name", bad, "1002,A,Name"});
    EXPECT_EQ(r.lines, (Lines{"1002,A,English Name", bad, "1002,A,Name"}));
    EXPECT_EQ(r.shown, std::vector<std::string>{"Index Error - MOB_DB"});
  }
  const RunResult high = RunOn(MobDb, {"2000,EDGE,x", "2082,LATE,x,1", "2147483647,TOP,x"});
  EXPECT_EQ(high.lines, (Lines{"2000,EDGE,Edge", "2082,LATE,Late Monster,1", "2147483647,TOP,Top"}));
  EXPECT_TRUE(high.shown.empty());
}

TEST(TranslateItemDb, ReportsEachNegativeIdAndGoesOn) {
  const RunResult r =
      RunOn(ItemDb, {"501,A,Name", "-1,X,Y", "20000,HIGH,x", "-3,X,Y", "2000000000,C,x", "12172,NEW,x"});
  EXPECT_EQ(r.lines, (Lines{"501,A,English Name", "-1,X,Y", "20000,HIGH,High", "-3,X,Y", "2000000000,C,Custom Item",
                            "12172,NEW,New"}));
  EXPECT_EQ(r.shown, (std::vector<std::string>{"Index Error - Item_DB", "Index Error - Item_DB"}));
}

TEST(TranslateItemDb, UsesTheItemTable) {
  ExpectEachLine(ItemDb, {
                             {"501,ALIAS,Name,1", "501,ALIAS,English Name,1"},
                             {"1002,ALIAS,Name,1", "1002,ALIAS,Alias,1"},
                             {"501,ALIAS", "501,ALIAS"},
                         });
}

// Names that a careless writer would break: they must come back from a YAML
// or libconfig reader exactly.
NameTables AwkwardItemNames() {
  NameTables tables;
  tables.ItemNames.Set(501, "Red Tonic: \"Strong\"");
  tables.ItemNames.Set(502, "Orange # Tonic");
  tables.ItemNames.Set(503, "- Lemon Tonic");
  tables.ItemNames.Set(504, "&Anchor");
  tables.ItemNames.Set(505, "Trailing blank ");
  tables.ItemNames.Set(506, "Back\\slash");
  tables.ItemNames.Set(507, "true");
  return tables;
}

// Every entry of a database as a reader sees it, names apart.
struct EntryShape {
  int32_t id;
  std::optional<std::string> alias;
  int line;
  bool operator==(const EntryShape& o) const { return id == o.id && alias == o.alias && line == o.line; }
};

std::vector<EntryShape> Shapes(const ParsedDatabase& parsed) {
  std::vector<EntryShape> shapes;
  for (const DatabaseEntry& e : parsed.entries) shapes.push_back({e.id, e.alias, e.line});
  return shapes;
}

std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A YAML and a libconfig database rewritten by item-db read back, by the
// readers the servers' files are read with, as the same entries with only
// the names changed, to the dictionary's names (or names made from aliases).
TEST(TranslateItemDb, RewritesOnlyTheNamesOfNewerDatabases) {
  const Lines yaml = {
      "# Items (made up)",
      "Header:",
      "  Type: ITEM_DB",
      "  Version: 3",
      "Body:",
      "  - Id: 501",
      "    AegisName: Red_Tonic",
      "    Name: Red Tonic   # the old name",
      "    Script: |",
      "      getitem 502,1;",
      "      Name: not a key",
      "  - Name: 'Orange'",
      "    Id: 502",
      "  - {Id: 503, AegisName: Lemon_Tonic, Name: Lemon}",
      "  - Id: 504",
      "    Name: &anchor \"Anchored\"",
      "  - Id: 505",
      "    Name: x",
      "  - Id: 506",
      "    Name: x",
      "  - Id: 507",
      "    Name: x",
      "  - Id: 9001",
      "    AegisName: HARROW_BADGE",
      "    Name: Badge",
      "  - Id: 9002",
      "    AegisName: NO_NAME",
      "Footer:",
      "  Imports:",
      "  - Path: db/import/item_db.yml",
  };
  const Lines conf = {
      "/* Items",
      "   (made up) */",
      "item_db: (",
      "{",
      "\tId: 501",
      "\tAegisName: \"Red_Tonic\"",
      "\tName: \"Red\" \" Tonic\"  // joined",
      "\tScript: <\" getitem 502,1; Name: \"x\" \">",
      "},",
      "{ Id: 502; Name: \"Orange\"; },",
      "{ Id: 503; Name: \"x\"; }, { Id: 504; Name: \"x\"; },",
      "{ Id: 9001; AegisName: \"HARROW_BADGE\"; Name: \"Badge\"; },",
      ")",
  };
  const NameTables tables = AwkwardItemNames();
  for (const auto& [lines, form] : {std::pair{yaml, DatabaseForm::Yaml}, std::pair{conf, DatabaseForm::Conf}}) {
    const auto parse = [form = form](const Lines& text) {
      return form == DatabaseForm::Yaml ? ParseYamlDatabase(Joined(text)) : ParseConfDatabase(Joined(text));
    };
    LineBuffer text(lines);
    RecordingPrompt prompt;
    test::RecordingLog log;
    TranslateItemDb(text, tables, prompt, log);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(log.entries.empty());
    const ParsedDatabase before = parse(lines);
    const ParsedDatabase after = parse(text.Lines());
    EXPECT_EQ(Shapes(after), Shapes(before));
    EXPECT_EQ(after.imports.size(), before.imports.size());
    for (const DatabaseEntry& entry : after.entries) {
      const std::string_view known = tables.ItemNames[entry.id];
      if (entry.id == 9002) {
        EXPECT_FALSE(entry.name);  // no Name: nothing to write into
      } else {
        EXPECT_EQ(entry.name, known.empty() ? "Harrow_badge" : std::string(known)) << entry.id;
      }
    }
    // Every line that holds no Name is as it was.
    const Lines written = text.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find("Name: ") == std::string::npos) {
        EXPECT_EQ(written[i], lines[i]);
      }
    }
  }
  LineBuffer text(yaml);
  RecordingPrompt prompt;
  SilentLog log;
  TranslateItemDb(text, tables, prompt, log);
  EXPECT_EQ(text.Line(7), "    Name: \"Red Tonic: \\\"Strong\\\"\"   # the old name");
  EXPECT_EQ(text.Line(13), "  - {Id: 503, AegisName: Lemon_Tonic, Name: \"- Lemon Tonic\"}");
  EXPECT_EQ(text.Line(15), "    Name: &anchor \"&Anchor\"");
}

// A name that already reads as the one to write keeps its bytes, quoted or
// not; a new one is written plain wherever it reads back in its place.
TEST(TranslateItemDb, KeepsTheBytesOfANameThatIsAlreadyRight) {
  NameTables tables;
  tables.ItemNames.Set(501, "Travel Brochure [Amatsu]");
  tables.ItemNames.Set(502, "?nfinite Wing");
  tables.ItemNames.Set(503, "Red Tonic");
  const Lines yaml = {
      "Body:",
      "  - Id: 501",
      "    Name: Travel Brochure [Amatsu]",
      "  - Id: 502",
      "    Name: ?nfinite Wing",
      "  - Id: 503",
      "    Name: \"Red Tonic\"",
      "  - Id: 501",
      "    Name: Old",
      "  - {Id: 501, Name: Old}",
      "  - {Id: 503, Name: 'Red Tonic'}",
  };
  LineBuffer text(yaml);
  RecordingPrompt prompt;
  SilentLog log;
  TranslateItemDb(text, tables, prompt, log);
  Lines expected = yaml;
  expected[8] = "    Name: Travel Brochure [Amatsu]";
  expected[9] = "  - {Id: 501, Name: \"Travel Brochure [Amatsu]\"}";
  EXPECT_EQ(text.Lines(), expected);

  const Lines conf = {"item_db: (", "{ Id: 503 Name: \"Red\" \" Tonic\" },", "{ Id: 502 Name: <\"?nfinite Wing\"> },", ")"};
  LineBuffer confText(conf);
  TranslateItemDb(confText, tables, prompt, log);
  EXPECT_EQ(confText.Lines(), conf);
}

// What a command cannot do safely in a newer database it leaves, and says so.
TEST(TranslateMobDb, NewerDatabasesStopAtABadIdAndRefuseWhatDoesNotParse) {
  const Lines badId = {"Body:",       "  - Id: 1002", "    Name: x", "  - Id: -5", "    Name: x", "  - Id: 1002",
                       "    Name: y", "  - Id: 1003", "    Name: |", "      two",  "      lines"};
  const RunResult stopped = RunOn(MobDb, badId);
  EXPECT_EQ(stopped.lines[2], "    Name: English Name");
  EXPECT_EQ(stopped.lines[6], "    Name: y");  // after the stop
  EXPECT_EQ(stopped.shown, std::vector<std::string>{"Index Error - MOB_DB"});

  Lines goesOn = badId;
  goesOn[3] = "  - Id: 1004";
  LineBuffer text(goesOn);
  RecordingPrompt prompt;
  test::RecordingLog log;
  TranslateMobDb(text, ExampleTables(), prompt, log);
  EXPECT_EQ(text.Line(6), "    Name: English Name");
  EXPECT_EQ(text.Line(8), "    Name: |");  // a name over several lines stays
  EXPECT_EQ(log.entries, (std::vector<test::Entry>{{"Name written over several lines: left as it is #9", 8}}));

  // A text that does not parse tells nothing but its error: not the bad Id
  // or the Name over two lines before it.
  for (const Lines& broken :
       {Lines{"Header:", "  Type: MOB_DB", "Body:", "  - Id: 1002", "\tName: x"},
        Lines{"mob_db: (", "{ Id: 1002; Name: \"x }", ")"},
        Lines{"Body:", "  - Id: 1003", "    Name: \"a", "      b\"", "  - Id: -1", "  - Id: 1002", "\tName: x"}}) {
    LineBuffer brokenText(broken);
    RecordingPrompt brokenPrompt;
    test::RecordingLog brokenLog;
    EXPECT_THROW(TranslateMobDb(brokenText, ExampleTables(), brokenPrompt, brokenLog), CommandError);
    EXPECT_EQ(brokenText.Lines(), broken);
    EXPECT_TRUE(brokenPrompt.shown.empty());
    EXPECT_TRUE(brokenLog.entries.empty());
  }
}

// The form is told by the first line that is no comment; the comments before
// a txt database's first record get the txt rules as they always did.
TEST(DatabaseFormSniffer, TellsTheFormByTheFirstLineThatSaysAnything) {
  struct Case {
    Lines lines;
    std::optional<DatabaseForm> form;
  };
  const std::vector<Case> cases = {
      {{"# comment", "", "Header:"}, DatabaseForm::Yaml},
      {{"\xEF\xBB\xBF# BOM", "Body:"}, DatabaseForm::Yaml},
      {{"---", "Body :"}, DatabaseForm::Yaml},
      {{"%YAML 1.2", "Footer:"}, DatabaseForm::Yaml},
      {{"  Body:"}, DatabaseForm::Txt},  // not at the top level
      {{"//= Items", "/* block", "Header: inside", "*/ item_db: ("}, DatabaseForm::Conf},
      {{"mob_db = ("}, DatabaseForm::Conf},
      {{"/* a */ /* b */", "   mob_db :"}, DatabaseForm::Conf},
      {{"item_db2: ("}, DatabaseForm::Txt},
      {{"//ID,Name", "1002,A,B"}, DatabaseForm::Txt},
      {{"# a,b,c", ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    DatabaseFormSniffer sniffer;
    std::optional<DatabaseForm> form;
    for (const std::string& line : c.lines) {
      if (!form) form = sniffer.Next(line);
    }
    EXPECT_EQ(form, c.form) << ::testing::PrintToString(c.lines);
  }
  // A txt database whose first lines are comments: they are translated as
  // any line is (a "#" line with two commas reads as ID 0).
  EXPECT_EQ(RunOn(MobDb, {"# a,B_C,x", "", "1002,A,x"}).lines, (Lines{"# a,B_C,B_c", "", "1002,A,English Name"}));
}

// The batch front end streams the file; a newer database is taken whole and
// parsed in the file's own bytes. Whatever the block size, the bytes written
// are those of the text translated in memory, lone CRs and a libconfig
// comment that runs past one included.
TEST(TranslateItemDb, StreamsAsItTranslatesWhole) {
  const std::vector<std::string> files = {
      "# items\r\nBody:\r\n  - Id: 501\r\n    Name: x\r\n",
      "// comment\n501,A,x,1\n502,B,y\n",
      "/*\n*/\nitem_db: (\n{ Id: 501; Name: \"x\" }\n)",
      "# only comments, 501,A,x\n",
      "item_db: (\r{ Id: 501 // x\rName: \"z\"\n Name: \"x\" },\r{ Id: 502\rName: \"y\" }\r\n)",
  };
  test::TempDir dir;
  const std::string path = dir.File("db.txt");
  for (const std::string& bytes : files) {
    test::WriteBytes(path, bytes);
    LineBuffer whole(ReadTextFile(path));
    RecordingPrompt prompt;
    SilentLog log;
    TranslateItemDb(whole, ExampleTables(), prompt, log);
    const std::string expected = test::SavedBytes(whole);
    for (size_t block = 1; block <= bytes.size(); block += 3) {
      std::string saved;
      LineReader in(path, FileOps::System(), block);
      BlockWriter out([&saved](std::string_view b) { return saved.append(b), true; }, block);
      LineStream text(in, &out);
      TranslateItemDb(text, ExampleTables(), prompt, log);
      text.Finish();
      out.Flush();
      EXPECT_EQ(saved, expected) << "block " << block << ": " << bytes;
    }
  }
}

TEST(TranslateSpawn, WritesTheNameBeforeTheLastTabField) {
  ExpectEachLine(
      Spawn,
      {
          {"a,1,1\tmonster\tName\t1002,5,0,0,0", "a,1,1\tmonster\tEnglish Name\t1002,5,0,0,0"},
          {"a,1,1\tmonster\tName\t1003,5,0,0,0", "a,1,1\tmonster\tUnknown\t1003,5,0,0,0"},
          {"a,1,1\tmonster\tName\t 1002,5,0,0,0", "a,1,1\tmonster\tEnglish Name\t 1002,5,0,0,0"},
          {"a\tmonster\tc\td\t1002,1", "a\tmonster\tc\tEnglish Name\t1002,1"},
          {"a\tmonster\tc\t", "a\tmonster\tUnknown\t"},                              // an empty ID window reads as ID 0
          {"a\tmonster\tc\t          1002", "a\tmonster\tUnknown\t          1002"},  // only 10 characters are read
          {"a\tmonster\t\t1002", "a\tmonster\tEnglish Name\t1002"},
          {"\tmonster\t\t1002", "\tmonster\tEnglish Name\t1002"},  // field 1 by comma is the whole line
          {"//a,1,1\tmonster\tName\t1002,5", "//a,1,1\tmonster\tName\t1002,5"},
          {",a\tmonster\tName\t1002,5", ",a\tmonster\tName\t1002,5"},
          // A comment field after the numbers is the server's to skip: the name goes before the numbers.
          {"a,1,1\tmonster\tName\t1002,2,300000\t//--Remove after the event",
           "a,1,1\tmonster\tEnglish Name\t1002,2,300000\t//--Remove after the event"},
          {"a\tmonster\tName\t1002\t  // note", "a\tmonster\tEnglish Name\t1002\t  // note"},
          {"a\tmonster\t1002\t// two TABs before the comment", "a\tmonster\t1002\t// two TABs before the comment"},
      });
}

// Spawn files hold script headers, warps, shops and mapflags among the
// monster lines; only the monster lines are rewritten, and the others raise
// no message even when their last field reads as a negative number.
TEST(TranslateSpawn, RewritesMonsterLinesOnly) {
  ExpectEachLine(
      Spawn,
      {
          {"prt_fild08,0,0,0,0\tboss_monster\tBoss\t1002,1,3600000,600000,1",
           "prt_fild08,0,0,0,0\tboss_monster\tEnglish Name\t1002,1,3600000,600000,1"},
          {"prt_fild08,0,0\tminiboss_monster\tx\t2082,1", "prt_fild08,0,0\tminiboss_monster\tLate Monster\t2082,1"},
          {"prt_fild08,0,0\tMONSTER\tx\t1002,1", "prt_fild08,0,0\tMONSTER\tEnglish Name\t1002,1"},
          {"prt_fild08,0,0\tBoss_Monster\tx\t1002,1", "prt_fild08,0,0\tBoss_Monster\tEnglish Name\t1002,1"},
          {"prt_fild08,0,0\t_monster\tx\t1002,1", "prt_fild08,0,0\t_monster\tEnglish Name\t1002,1"},
          {"prt_fild08,150,150,4\tscript\tsummon_boss\t-1,{", "prt_fild08,150,150,4\tscript\tsummon_boss\t-1,{"},
          {"prt_fild08,10,10,0\twarp\tfild08_warp\t2,2,prontera,150,150",
           "prt_fild08,10,10,0\twarp\tfild08_warp\t2,2,prontera,150,150"},
          {"prontera,150,150,4\tshop\tTool Dealer\t83,501:-1,502:-1",
           "prontera,150,150,4\tshop\tTool Dealer\t83,501:-1,502:-1"},
          {"prontera,150,150,4\tduplicate(Healer)\tHealer2\t100",
           "prontera,150,150,4\tduplicate(Healer)\tHealer2\t100"},
          {"prt_fild08\tmapflag\tnomemo\t", "prt_fild08\tmapflag\tnomemo\t"},
          {"prt_fild08,0,0\tmonsters\tx\t1002", "prt_fild08,0,0\tmonsters\tx\t1002"},
          {"prt_fild08,0,0\tmonster_boss\tx\t1002", "prt_fild08,0,0\tmonster_boss\tx\t1002"},
          {"prt_fild08,0,0\t monster\tx\t1002", "prt_fild08,0,0\t monster\tx\t1002"},
          {"prt_fild08,0,0\tmonster\tPoring 1002", "prt_fild08,0,0\tmonster\tPoring 1002"},  // two TABs
      });
}

TEST(TranslateSpawn, LeavesLinesWithFewerThanThreeTabsAlone) {
  // Nothing is carried over from an earlier line's TABs.
  const RunResult r = RunOn(Spawn, {"a,1,1\tmonster\tName\t1002,5,0,0,0", "a,1,1\t1002,5", "1002,5,0", "x\t9999"});
  EXPECT_EQ(r.lines, (Lines{"a,1,1\tmonster\tEnglish Name\t1002,5,0,0,0", "a,1,1\t1002,5", "1002,5,0", "x\t9999"}));
  EXPECT_TRUE(r.shown.empty());
}

TEST(TranslateSpawn, StopsAtTheFirstNegativeId) {
  for (const std::string bad : {"a\tmonster\tc\t-4,1", "a\tmonster\tc\t -2082,1", "a\tmonster\tc\t4294968298,1"}) {
    const RunResult r = RunOn(Spawn, {"a\tmonster\tc\t1002", bad, "a\tmonster\tc\t1002"});
    EXPECT_EQ(r.lines, (Lines{"a\tmonster\tEnglish Name\t1002", bad, "a\tmonster\tc\t1002"}));
    EXPECT_EQ(r.shown, std::vector<std::string>{"Index Error - NPC_Monsters"});
  }
  const RunResult high = RunOn(Spawn, {"a\tmonster\tc\t2000", "a\tmonster\tc\t2082,1"});
  EXPECT_EQ(high.lines, (Lines{"a\tmonster\tUnknown\t2000", "a\tmonster\tLate Monster\t2082,1"}));
  EXPECT_TRUE(high.shown.empty());
}

// Newer servers name a spawn's monster by alias; the name written is that of
// the lowest ID with the alias (A to Z case ignored) among the monsters that
// have a name. An alias no such monster has keeps its line, with a problem.
TEST(TranslateSpawn, NamesAMonsterGivenByAlias) {
  NameTables tables = ExampleTables();
  tables.MobAliases.Set(1002, "PORING");
  tables.MobAliases.Set(1113, "PORING");  // a later ID with the same alias
  tables.MobNames.Set(1113, "Second Poring");
  tables.MobAliases.Set(900, "PORING");  // a lower ID, but without a name
  // Higher IDs with a name, one on either side of 1113 in the table's order.
  tables.MobAliases.Set(3000, "PORING");
  tables.MobNames.Set(3000, "Third Poring");
  tables.MobAliases.Set(1126, "PORING");
  tables.MobNames.Set(1126, "Fourth Poring");
  tables.MobAliases.Set(2082, "RODA_FROG");
  LineBuffer text(Lines{
      "prt_fild00,0,0,0,0\tmonster\tRoda Frog\tRODA_FROG,130,5000,0,0",
      "prt_fild00,0,0\tboss_monster\tx\t poring ,1",
      "prt_fild00,0,0\tmonster\tOld Name\tRODA_FROGG,5",
      "prt_fild00,0,0\tmonster\tx\t1002,5",
      "prt_fild00,0,0\tmonster\tKeep\tPORING",
  });
  RecordingPrompt prompt;
  test::RecordingLog log;
  tables.MobNames.Set(1002, "");  // the lowest named PORING is now 1113
  TranslateSpawn(text, tables, prompt, log);
  EXPECT_EQ(text.Lines(), (Lines{
                              "prt_fild00,0,0,0,0\tmonster\tLate Monster\tRODA_FROG,130,5000,0,0",
                              "prt_fild00,0,0\tboss_monster\tSecond Poring\t poring ,1",
                              "prt_fild00,0,0\tmonster\tOld Name\tRODA_FROGG,5",
                              "prt_fild00,0,0\tmonster\tUnknown\t1002,5",
                              "prt_fild00,0,0\tmonster\tSecond Poring\tPORING",
                          }));
  EXPECT_EQ(log.entries, (std::vector<test::Entry>{{"No monster is called RODA_FROGG #3", 2}}));
  EXPECT_EQ(log.kinds, std::vector<EntryKind>{EntryKind::Problem});
  EXPECT_TRUE(prompt.shown.empty());
}

TEST(TranslateItemBox, WritesTheNameIntoField2) {
  ExpectEachLine(TranslateItemBox, {
                                       {"501,ALIAS,100", "501,English Name,100"},
                                       {"0,x,501", "0,English Name,501"},
                                       {"abc,x,501", "abc,English Name,501"},
                                       {"12345,x,1", "12345,Unknown Item,1"},
                                       {"foo,bar", "foo,Unknown Item"},
                                       {"501,x", "501,English Name"},
                                       {"501,x,7,", "501,English Name,7,"},
                                       {"501,x,", "501,English Name,"},
                                       {"//501,x,1", "//501,x,1"},
                                       {",501,x", ",501,x"},
                                       {"", ""},
                                       {"501", "501"},  // no comma: no name column to write into
                                   });
}

TEST(TranslateItemBox, ReportsEachNegativeIdAndGoesOn) {
  const RunResult r = RunOn(TranslateItemBox, {"501,a", "-5,b", "20000,c", "0,x,-1", "2000000000,z"});
  EXPECT_EQ(r.lines, (Lines{"501,English Name", "-5,b", "20000,Unknown Item", "0,x,-1", "2000000000,Custom Item"}));
  EXPECT_EQ(r.shown, std::vector<std::string>(2, "Index Error - Item_DB"));
}

// In a "GroupID,ItemID,Rate" list field 2 is an ID, not a name: such a line
// stays, and one message at the end says how many stayed.
TEST(TranslateItemBox, KeepsLinesWhoseSecondFieldIsANumber) {
  const std::string one = "1 line was left unchanged: its second field is a number, not a name";
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1,501,12\t// Red Tonic", true},
      {"1, 501\t,12", true},
      {"1,501", true},
      {"0,12172,1", true},
      {"-5,501,1", true},  // kept before its ID is read: no Index Error
      {"1,501a,12", false},
      {"1,-501,12", false},
      {"1,+501,12", false},
      {"1,5 01,12", false},
      {"1,0x1F5,12", false},
      {"1,,12", false},
      {"1, ,12", false},
  };
  const NameTables tables = ExampleTables();
  for (const auto& [read, kept] : cases) {
    LineBuffer text({read});
    RecordingPrompt prompt;
    TranslateItemBox(text, tables, prompt);
    if (kept) {
      EXPECT_EQ(text.Line(0), read);
      EXPECT_EQ(prompt.shown, std::vector<std::string>{one}) << read;
      EXPECT_EQ(prompt.lines, std::vector<int>{kNoLine}) << read;
    } else {
      EXPECT_EQ(text.Line(0), "1,Unknown Item,12") << read;
      EXPECT_TRUE(prompt.shown.empty()) << read;
    }
  }
}

TEST(TranslateItemBox, CountsKeptLinesInOneMessageAfterTheIndexErrors) {
  const RunResult r = RunOn(TranslateItemBox, {"1,501,12", "501,Red_Potion,1", "-3,x,1", "//1,501,1", "2,502,5"});
  EXPECT_EQ(r.lines, (Lines{"1,501,12", "501,English Name,1", "-3,x,1", "//1,501,1", "2,502,5"}));
  EXPECT_EQ(r.shown,
            (std::vector<std::string>{"Index Error - Item_DB",
                                      "2 lines were left unchanged: their second field is a number, not a name"}));
  const RunResult mobs = RunOn(TranslateMobBranch, {"1002,5,1", "1002,Poring,1"});
  EXPECT_EQ(mobs.lines, (Lines{"1002,5,1", "1002,English Name,1"}));
  EXPECT_EQ(mobs.shown,
            std::vector<std::string>{"1 line was left unchanged: its second field is a number, not a name"});
}

TEST(TranslateMobBranch, UsesTheMonsterTable) {
  ExpectEachLine(TranslateMobBranch, {
                                         {"1002,x,5", "1002,English Name,5"},
                                         {"1003,x,5", "1003,Unknown Mob,5"},
                                         {"0,x,1002", "0,English Name,1002"},
                                     });
  const RunResult r = RunOn(TranslateMobBranch, {"2082,x", "-1,x", "2000,y", "4294968298,z"});
  EXPECT_EQ(r.lines, (Lines{"2082,Late Monster", "-1,x", "2000,Unknown Mob", "4294968298,z"}));
  EXPECT_EQ(r.shown, std::vector<std::string>(2, "Index Error - Mob_Branch"));
}

// Properties every translator keeps, over generated lines of all shapes.
TEST(Translators, KeepTheLineCountAndChangeNothingOnASecondRun) {
  Lines lines;
  const char* pieces[] = {"1002", "501",  "0",  "abc",  ",",           "\t",         " ", "//",
                          "x",    "1003", ",,", "\t\t", "\tmonster\t", "\tscript\t", "-1"};
  uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    const int parts = static_cast<int>(seed % 7);
    for (int p = 0; p < parts; ++p) {
      seed = seed * 1103515245u + 12345u;
      line += pieces[(seed >> 16) % std::size(pieces)];
    }
    seed = seed * 1103515245u + 12345u;
    lines.push_back(line);
  }
  const std::pair<Command, bool> commands[] = {
      {MobDb, true}, {ItemDb, false}, {Spawn, true}, {TranslateItemBox, false}, {TranslateMobBranch, false}};
  for (const auto& [command, stopsAtAMessage] : commands) {
    const RunResult once = RunOn(command, lines);
    ASSERT_EQ(once.lines.size(), lines.size());
    if (stopsAtAMessage && !once.shown.empty()) continue;  // a stop leaves later lines for the second run
    EXPECT_EQ(RunOn(command, once.lines).lines, once.lines);
  }
}

TEST(Translators, DoNothingOnAnEmptyText) {
  for (const Command& command :
       {Command(MobDb), Command(ItemDb), Command(Spawn), Command(TranslateItemBox), Command(TranslateMobBranch)}) {
    const RunResult r = RunOn(command, {});
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(r.shown.empty());
  }
}

}  // namespace
}  // namespace vt
