#include <gtest/gtest.h>

#include "TestSupport.h"
#include "script/ScriptTools.h"
#include "text/AnsiCodePage.h"
#include "text/Errors.h"

namespace vt {
namespace {

using Lines = std::vector<std::string>;

class ScriptFixerTest : public ::testing::Test {
 protected:
  ScriptFixerTest() { SetAnsiCodePage(1252); }

  Lines Fix(Lines lines, ItemNameStyle style = ItemNameStyle::Alias) {
    LineBuffer text(std::move(lines));
    FixScript(text, ItemNaming{tables, style});
    return text.Lines();
  }

  std::string FixLine(const std::string& line) { return Fix({line}).front(); }

  NameTables tables = test::TwoItemTables();
};

struct FixCase {
  std::string read;
  std::string written;
};

TEST_F(ScriptFixerTest, RewritesNumericArguments) {
  const std::vector<FixCase> cases = {
      {"\tGetItem 501,1;", "\tgetitem \"Red_Potion\",1;"},
      {"DELITEM 502,3;", "delitem \"Orange_Potion\",3;"},
      {"jobchange 12;", "JobChange Job_Assassin;"},
      {"\tJobChange 45; end;", "\tJobChange Job_Paladin2; end;"},
      {"if (countitem(501) > 1 && countitem(502) < 3) goto L;",
       "if (countitem(\"Red_Potion\") > 1 && countitem(\"Orange_Potion\") < 3) goto L;"},
      {"getitem 503,1;", "getitem \"???\",1;"},        // no alias
      {"getitem 25000,1;", "getitem \"???\",1;"},      // outside the table
      {"getitem 0x1F5,1;", "getitem \"Red_Potion\",1;"},  // whatever StrToInt takes after a digit
      {"getitem 501,1; getitem 502,1;", "getitem \"Red_Potion\",1; getitem 502,1;"},  // the first call only
  };
  for (const auto& c : cases) EXPECT_EQ(FixLine(c.read), c.written) << c.read;
}

TEST_F(ScriptFixerTest, WritesNamesByTheChosenStyle) {
  EXPECT_EQ(Fix({"getitem 501,1;"}, ItemNameStyle::Name), Lines{"getitem \"Red Potion\",1;"});
}

TEST_F(ScriptFixerTest, LeavesLinesItCannotReadAsTheyAre) {
  const std::vector<std::string> unchanged = {
      "",
      "mes \"Hello\";",
      "getitem\t501,1;",          // a TAB after the keyword: no match
      "getitem  501,1;",          // two blanks: the number test fails
      "getitem -1,1;",
      "getitem @var,1;",
      "getitem \"Red_Potion\",1;",  // already fixed
      "getitem ",                   // nothing after the keyword
      "jobchange 46;",
      "jobchange Job_Knight;",
      "CountItem(501)",             // the count rule is lower case only
      "countitem (501)",            // a blank before "(" and no call after it
      "countitem( 501)",
      "countitem(@x) + countitem(\"Red_Potion\")",
      // One rule per line: getitem is chosen and declines, the count call stays.
      "getitem @x,1; if (countitem(501)) end;",
  };
  for (const auto& line : unchanged) EXPECT_EQ(FixLine(line), line) << line;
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
  EXPECT_EQ(FixLine("countitem(501) + countitem(502)"),
            "countitem(\"countitem(502)\") + countitem(\"Orange_Potion\")");
}

TEST_F(ScriptFixerTest, AWindowThatDoesNotParseStopsTheCommandThere) {
  struct Case {
    std::string line;
    std::string window;
  };
  const std::vector<Case> cases = {
      {"getitem 501;", ""},            // no comma within the window
      {"getitem 501 ,1;", "501 "},
      {"// getitem 5 later", ""},        // found in a comment too
      {"jobchange 7,1;", "7,1"},
      {"countitem(501 )", "501 "},
      {"getitem 12345678901,1;", ""},  // no delimiter within 10 characters
  };
  for (const auto& c : cases) {
    LineBuffer text({"getitem 501,1;", c.line, "getitem 502,1;"});
    try {
      FixScript(text, ItemNaming{tables, ItemNameStyle::Alias});
      ADD_FAILURE() << c.line;
    } catch (const ConversionError& error) {
      EXPECT_EQ(std::string(error.what()), "'" + c.window + "' is not a valid integer value");
    }
    EXPECT_EQ(text.Lines(), (Lines{"getitem \"Red_Potion\",1;", c.line, "getitem 502,1;"}));
  }
}

TEST_F(ScriptFixerTest, FindsKeywordsInAnyCaseOfTheCodePage) {
  SetAnsiCodePage(1251);
  // A Cyrillic capital before the keyword lowers to one byte: positions hold.
  EXPECT_EQ(FixLine("\xC4\xC0 GETITEM 501,1;"), "\xC4\xC0 getitem \"Red_Potion\",1;");
  SetAnsiCodePage(1252);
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
      "}",
  };
  const Lines once = Fix(script);
  EXPECT_EQ(once.size(), script.size());
  EXPECT_EQ(Fix(once), once);
}

TEST(FixCountItemCall, RewritesTheFirstCallWithAParenthesis) {
  NameTables tables;
  tables.ItemAliases.Set(501, "Red_Potion");
  const ItemNaming naming{tables, ItemNameStyle::Alias};
  // The text stands for the input up to `consumed`; the rest follows as it was.
  const CountCallFix fixed = FixCountItemCall("countitem(501) > 1", "countitem", naming);
  EXPECT_EQ(fixed.text, "countitem(\"Red_Potion\"");
  EXPECT_EQ(fixed.consumed, 13u);  // up to the ")" that ended the number

  const CountCallFix later = FixCountItemCall("countitem (7) || countitem(501)", "countitem", naming);
  EXPECT_EQ(later.text, "countitem (7) || countitem(\"Red_Potion\"");
  EXPECT_EQ(later.consumed, 30u);

  const CountCallFix unchanged = FixCountItemCall("countitem(@x)", "countitem", naming);
  EXPECT_EQ(unchanged.text, "countitem(");
  EXPECT_EQ(unchanged.consumed, 10u);
}

}  // namespace
}  // namespace vt
