/*
 * Runs the script checker over small texts and compares the log it fills with the entries
 * expected: script headers found by their TABs, header lines whose TABs are out of place, and
 * blocks whose braces or parentheses do not balance. Check runs each text with code page 1252 and
 * also demands that the text stays as it was and that the log is cleared once. The last cases pin
 * the kind and code page of each entry.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "script/ScriptChecker.h"
#include "text/AnsiCodePage.h"

namespace vt {
namespace {

using test::Entry;
using test::RecordingLog;
using Entries = std::vector<Entry>;

// Followed by the brace count, '} (', the parenthesis count and ')', as in kOddLast + "-1} (0)".
const std::string kOddLast(kOddLastBlockPrefix);

Entries Check(std::vector<std::string> lines) {
  LineBuffer text(std::move(lines));
  RecordingLog log;
  const auto before = text.Lines();
  CheckScript(text, log, AnsiCodePage(1252));
  EXPECT_EQ(text.Lines(), before) << "the checker changed the text";
  EXPECT_EQ(log.clears, 1);
  return log.entries;
}

// First's block opens a brace and a parenthesis but closes only the brace, so {0} (1) is listed as
// Second starts; the line with blanks for TABs is no header, so Second's block ends at 1 - 1 - 1 =
// -1.
TEST(CheckScript, WorkedExample) {
  EXPECT_EQ(Check({
                "prontera,150,150,4\tscript\tFirst\t100,{",
                "\tif (a > 1",
                "}",
                "prontera,160,150,4\tscript\tSecond\t101,{",
                "prontera,170,150,4 script Third 102,{",
                "}",
                "}",
            }),
            (Entries{
                {"First #1", 0},
                {"* Odd N of {0} (1)", kNoLine},
                {"Second #4", 3},
                {" : No TABS #5", 4},
                {"* Missing TAB #5", 4},
                {kOddLast + "-1} (0)", kNoLine},
            }));
}

TEST(CheckScript, ReportsHeadersByTheirTabs) {
  struct Case {
    std::string line;
    Entries entries;
  };
  const std::vector<Case> cases = {
      {"a\tscript\tName\t1,{}", {{"Name #1", 0}}},
      {"a\tSCRIPT\tName\t1,{}", {{"Name #1", 0}}},
      {"a\tscript\tName", {{"Name : No TABS #1", 0}, {"* Missing TAB #1", 0}}},
      {"a\tscript\tName\t1\tx", {{"Name #1", 0}, {"* Missing TAB #1", 0}}},
      {"a\tscript\tName\t", {{"Name : No TABS #1", 0}}},
      {"// script for the healer", {{" : No TABS #1", 0}, {"* Missing TAB #1", 0}}},
      {"mes \"This script is old\";", {{"* Missing TAB #1", 0}}},
      {"a\tscripts\tName\t1", {}},  // field 2 must be the word alone; three TABs
      {"plain line", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Check({c.line}), c.entries) << c.line;
}

TEST(CheckScript, CountsBracesOncePerLineAndParenthesesPerCharacter) {
  const std::string header = "a\tscript\tN\t1,";
  // '{{' counts as one brace, so the first block ends at 1 - 1 - 1 = -1 when the second header
  // starts.
  EXPECT_EQ(Check({header + "{{", "}", "}", header + "{", "}"}),
            (Entries{{"N #1", 0}, {"* Odd N of {-1} (0)", kNoLine}, {"N #4", 3}}));
  // '} else {' leaves the brace count as it was, and the parentheses balance.
  EXPECT_EQ(Check({header + "{", "} else {", "((", "))", "}"}), (Entries{{"N #1", 0}}));
  EXPECT_EQ(Check({"(", header + "{", "}"}), (Entries{{"* Odd N of {0} (1)", kNoLine}, {"N #2", 1}}));
  // An unbalanced block before a header without TABs is not reported.
  EXPECT_EQ(Check({header + "{", "a script b", "}"}),
            (Entries{{"N #1", 0}, {" : No TABS #2", 1}, {"* Missing TAB #2", 1}, {kOddLast + "-1} (0)", kNoLine}}));
  // No header: at most the one last-block entry.
  EXPECT_EQ(Check({"{", "", "(", ""}), (Entries{{kOddLast + "1} (1)", kNoLine}}));
  EXPECT_EQ(Check({}), Entries{});
}

TEST(CheckScript, ASecondRunGivesTheSameLog) {
  const std::vector<std::string> script = {"x\tscript\tA\t1,{", "(", "y script B 2,{", "}}"};
  EXPECT_EQ(Check(script), Check(script));
}

// The kind tells a found script from a problem; the last-block entry names
// its own code page, in which the front ends show its Cyrillic word whatever
// the text's.
TEST(CheckScript, OnlyAFoundScriptIsNoProblem) {
  LineBuffer text({"(", "a\tscript\tN\t1,{", "b script c", "x\tscript\tM\t2", "{"});
  test::RecordingLog log;
  CheckScript(text, log, AnsiCodePage(1252));
  ASSERT_EQ(log.entries.size(), 6u);
  using K = EntryKind;
  EXPECT_EQ(log.kinds, (std::vector<K>{K::Problem, K::Note, K::Problem, K::Problem, K::Note, K::Problem}));
  // Only the last-block entry carries a code page.
  EXPECT_EQ(log.codePages, (std::vector<int>{0, 0, 0, 0, 0, 1251}));
}

}  // namespace
}  // namespace vt
