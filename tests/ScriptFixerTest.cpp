#include <gtest/gtest.h>

#include "TestSupport.h"
#include "script/ScriptFixer.h"
#include "text/AnsiCodePage.h"

namespace vt {
namespace {

using test::Entry;
using test::RecordingLog;
using Entries = std::vector<Entry>;
using Lines = std::vector<std::string>;

class ScriptFixerTest : public ::testing::Test {
 protected:
  Lines Fix(Lines lines, ItemNameStyle style = ItemNameStyle::Alias) {
    LineBuffer text(std::move(lines));
    FixScript(text, ItemNaming{tables, style}, log, *codePage);
    return text.Lines();
  }

  std::string FixLine(const std::string& line, ItemNameStyle style = ItemNameStyle::Alias) {
    return Fix({line}, style).front();
  }

  NameTables tables = test::TwoItemTables();
  RecordingLog log;
  const AnsiCodePageTable* codePage = &AnsiCodePage(1252);
};

struct FixCase {
  std::string read;
  std::string written;
};

TEST_F(ScriptFixerTest, RewritesNumericArguments) {
  tables.ItemAliases.Set(20000, "Late_Gem");
  const std::vector<FixCase> cases = {
      {"\tGetItem 501,1;", "\tgetitem \"Red_Potion\",1;"},
      {"DELITEM 502,3;", "delitem \"Orange_Potion\",3;"},
      {"jobchange 12;", "JobChange Job_Assassin;"},
      {"\tJobChange 45; end;", "\tJobChange Job_Paladin2; end;"},
      {"if (countitem(501) > 1 && countitem(502) < 3) goto L;",
       "if (countitem(\"Red_Potion\") > 1 && countitem(\"Orange_Potion\") < 3) goto L;"},
      {"getitem 20000,1;", "getitem \"Late_Gem\",1;"},    // IDs have no ceiling
      {"getitem 0x1F5,1;", "getitem \"Red_Potion\",1;"},  // whatever StrToInt takes after a digit
      {"getitem 501,1; getitem 502,1;", "getitem \"Red_Potion\",1; getitem 502,1;"},  // the first call only
      {"countitem (7) || countitem(501)", "countitem (7) || countitem(\"Red_Potion\")"},
      // Any case, as the other keywords and as the server reads commands.
      {"if (CountItem(501) > 1)", "if (CountItem(\"Red_Potion\") > 1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixLine(c.read), c.written) << c.read;
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(ScriptFixerTest, WritesNamesByTheChosenStyle) {
  EXPECT_EQ(Fix({"getitem 501,1;"}, ItemNameStyle::Name), Lines{"getitem \"Red Potion\",1;"});
}

TEST_F(ScriptFixerTest, LeavesLinesItCannotReadAsTheyAre) {
  const std::vector<std::string> unchanged = {
      "",
      "mes \"Hello\";",
      "getitem\t501,1;",  // a TAB after the keyword: no match
      "getitem  501,1;",  // two blanks: the number test fails
      "getitem -1,1;",
      "getitem @var,1;",
      "getitem \"Red_Potion\",1;",  // already fixed
      "getitem ",                   // nothing after the keyword
      "jobchange 46;",
      "jobchange Job_Knight;",
      "countitem (501)",  // a blank before "(": a call, but not one the fixer rewrites
      "countitem( 501)",
      "countitem(@x) + countitem(\"Red_Potion\")",
      // One rule per line: getitem is chosen and declines, the count call stays.
      "getitem @x,1; if (countitem(501)) end;",
  };
  for (const auto& line : unchanged) EXPECT_EQ(FixLine(line), line) << line;
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(ScriptFixerTest, OneRulePerLineInTheirOrder) {
  EXPECT_EQ(FixLine("if (countitem(502)) getitem 501,1;"), "if (countitem(502)) getitem \"Red_Potion\",1;");
  EXPECT_EQ(FixLine("delitem 502,1; jobchange 7;"), "delitem \"Orange_Potion\",1; jobchange 7;");
  EXPECT_EQ(FixLine("getitem 501,1; delitem 502,1;"), "getitem \"Red_Potion\",1; delitem 502,1;");
}

TEST_F(ScriptFixerTest, TheRestOfTheLineStartsAtTheDelimiterAfterTheNumber) {
  // A comma or semicolon in front of the keyword is not where the rest begins.
  EXPECT_EQ(FixLine("mes \"Hi, friend\"; getitem 501,1;"), "mes \"Hi, friend\"; getitem \"Red_Potion\",1;");
  EXPECT_EQ(FixLine("set a,1; jobchange 7;"), "set a,1; JobChange Job_Knight;");
  EXPECT_EQ(FixLine("f(1) countitem(501) > 0"), "f(1) countitem(\"Red_Potion\") > 0");
}

TEST_F(ScriptFixerTest, WritesOnlyRealJobConstantsIntoCode) {
  EXPECT_EQ(FixLine("jobchange 22;"), "jobchange 22;");
  EXPECT_EQ(FixLine("jobchange 23;"), "JobChange Job_SuperNovice;");
}

TEST_F(ScriptFixerTest, AlwaysEndsWhenANameHoldsACountCall) {
  tables.ItemAliases.Set(501, "countitem(502)");
  EXPECT_EQ(FixLine("countitem(501) + countitem(502)"), "countitem(\"countitem(502)\") + countitem(\"Orange_Potion\")");
}

// The server would hand out no item, or another one, for a name that is
// missing or that several items share: such a number stays, and the log
// tells which and where.
TEST_F(ScriptFixerTest, NeverWritesANameThatLosesTheItem) {
  tables.ItemAliases.Set(12172, "Red_Potion_Box");
  tables.ItemNames.Set(12172, "Red Potion");  // the same name as 501
  struct Case {
    std::string read;
    ItemNameStyle style;
    std::string written;
    std::string entry;
  };
  const std::vector<Case> cases = {
      {"getitem 503,1;", ItemNameStyle::Alias, "getitem 503,1;", "No name for item 503 #1"},
      {"delitem 25000,1;", ItemNameStyle::Alias, "delitem 25000,1;", "No name for item 25000 #1"},
      {"getitem 501,1;", ItemNameStyle::Name, "getitem 501,1;", "Item 501 shares its name with another item #1"},
      {"getitem 12172,1;", ItemNameStyle::Name, "getitem 12172,1;", "Item 12172 shares its name with another item #1"},
      {"getitem 12172,1;", ItemNameStyle::Alias, "getitem \"Red_Potion_Box\",1;", ""},
      {"getitem 502,1;", ItemNameStyle::Name, "getitem \"Orange Potion\",1;", ""},
      // The other calls of the line are rewritten all the same.
      {"if (countitem(501) + countitem(0x1F7) > countitem(502)) end;", ItemNameStyle::Alias,
       "if (countitem(\"Red_Potion\") + countitem(0x1F7) > countitem(\"Orange_Potion\")) end;",
       "No name for item 503 #1"},
      {"if (countitem(501) && countitem(502))", ItemNameStyle::Name,
       "if (countitem(501) && countitem(\"Orange Potion\"))", "Item 501 shares its name with another item #1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixLine(c.read, c.style), c.written) << c.read;
    const Entries expected = c.entry.empty() ? Entries{} : Entries{{c.entry, 0}};
    EXPECT_EQ(log.entries, expected) << c.read;
    EXPECT_TRUE(log.kinds.empty() || log.kinds.front() == EntryKind::Problem);
  }
  // Every unnamed call of a line has its entry, in the order of the line.
  Fix({"mes \"x\";", "if (countitem(503) || countitem(504)) end;"});
  EXPECT_EQ(log.entries, (Entries{{"No name for item 503 #2", 1}, {"No name for item 504 #2", 1}}));
}

// The conversion error of a number that does not parse no longer ends the
// command: its line stays as read, the log says why, the next line is fixed.
TEST_F(ScriptFixerTest, ANumberThatDoesNotParseKeepsItsLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"getitem 501;", "501;"},  // no comma within the window: the argument to the line's end
      {"getitem 501 ,1;", "501 "},
      {"// getitem 5 later", "5 later"},  // found in a comment too
      {"jobchange 7,1;", "7,1"},
      {"countitem(501 )", "501 "},
      {"countitem(501) + countitem(502 )", "502 "},        // an earlier call of the line is not rewritten either
      {"getitem 12345678901,1;", "12345678901"},           // no delimiter within 10 characters
      {"getitem 12172 + .@Grade, 1;", "12172 + .@Grade"},  // to the comma
  };
  for (const auto& [line, window] : cases) {
    EXPECT_EQ(Fix({"getitem 501,1;", line, "getitem 502,1;"}),
              (Lines{"getitem \"Red_Potion\",1;", line, "getitem \"Orange_Potion\",1;"}));
    EXPECT_EQ(log.entries, (Entries{{"'" + window + "' is not a valid integer value #2", 1}})) << line;
    EXPECT_EQ(log.kinds, std::vector<EntryKind>{EntryKind::Problem});
  }
  Lines script(114, "\tmes \"...\";");
  script.push_back("\tgetitem 12172 + .@Grade, 1;");
  script.push_back("\tgetitem 12172 + .@Grade, 1;");
  Fix(script);
  EXPECT_EQ(log.entries, (Entries{{"'12172 + .@Grade' is not a valid integer value #115", 114},
                                  {"'12172 + .@Grade' is not a valid integer value #116", 115}}));
}

// Keywords count only as words of their own; "countitem" only before "(".
TEST_F(ScriptFixerTest, KeywordsAreWholeWords) {
  const std::vector<FixCase> cases = {
      {"my_getitem 501,1;", "my_getitem 501,1;"},
      {"xdelitem 501,1;", "xdelitem 501,1;"},
      {"set .@x, myjobchange 7;", "set .@x, myjobchange 7;"},
      {"if (countitem2(7049,1,0,0) > 0) end;", "if (countitem2(7049,1,0,0) > 0) end;"},
      {"_countitem(501)", "_countitem(501)"},
      {"9countitem(501)", "9countitem(501)"},
      {"if (countitem2(7049,1,0,0) && countitem(501)) end;",
       "if (countitem2(7049,1,0,0) && countitem(\"Red_Potion\")) end;"},
      // The first occurrence that counts is the one taken.
      {"my_getitem 7,1; getitem 501,1;", "my_getitem 7,1; getitem \"Red_Potion\",1;"},
      {"callfunc \"my_getitem\",501; countitem(502)", "callfunc \"my_getitem\",501; countitem(\"Orange_Potion\")"},
      {".@getitem 501,1;", ".@getitem \"Red_Potion\",1;"},
      {"(countitem(501))", "(countitem(\"Red_Potion\"))"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixLine(c.read), c.written) << c.read;
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(ScriptFixerTest, ClearsTheLogAndReportsThere) {
  log.Add("an entry of an earlier command", 3, EntryKind::Note);
  Fix({"getitem 501,1;", "getitem 503,1;", "getitem 501;"});
  EXPECT_EQ(log.clears, 1);
  EXPECT_EQ(log.entries, (Entries{{"No name for item 503 #2", 1}, {"'501;' is not a valid integer value #3", 2}}));
}

TEST_F(ScriptFixerTest, FindsKeywordsInAnyCaseOfTheCodePage) {
  codePage = &AnsiCodePage(1251);
  // A Cyrillic capital before the keyword lowers to one byte: positions hold.
  EXPECT_EQ(FixLine("\xC4\xC0 GETITEM 501,1;"), "\xC4\xC0 getitem \"Red_Potion\",1;");
}

TEST_F(ScriptFixerTest, ASecondRunChangesNothing) {
  const Lines script = {
      "prontera,150,150,4\tscript\tHealer\t100,{",
      "\tmes \"Take this, friend\";",
      "\tgetitem 501,5;",
      "\tif (countitem(502) > 2 || countitem(501)) delitem 502,2;",
      "\tjobchange 7;",
      "\tjobchange 22;",
      "\tgetitem 9999,1;",
      "\tgetitem 12172 + .@Grade, 1;",
      "}",
  };
  const Lines once = Fix(script);
  const Entries firstLog = log.entries;
  EXPECT_EQ(once.size(), script.size());
  EXPECT_EQ(Fix(once), once);
  EXPECT_EQ(log.entries, firstLog);
}

}  // namespace
}  // namespace vt
