/*
 * Checks AddComments, which appends an item or job comment to a script line that calls getitem,
 * delitem, countitem or jobchange with a plain number, and logs each comment it writes with the
 * index of its line. The fixture runs it over a LineBuffer with the two-item name tables, code
 * page 1252 and one RecordingLog shared by all calls in a test. Each run clears that log first, so
 * entries hold only the last run while clears counts the runs. Comments from an earlier run are
 * found by their exact markers and replaced, so running twice changes nothing.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "script/CommentWriter.h"
#include "text/AnsiCodePage.h"

namespace vt {
namespace {

using test::Entry;
using test::RecordingLog;
using Entries = std::vector<Entry>;
using Lines = std::vector<std::string>;

class CommentWriterTest : public ::testing::Test {
 protected:
  // The style picks what an item comment shows: Alias gives Red_Potion and Name gives Red Potion.
  Lines Comment(Lines lines, ItemNameStyle style = ItemNameStyle::Alias) {
    LineBuffer text(std::move(lines));
    AddComments(text, ItemNaming{tables, style}, log, AnsiCodePage(1252));
    return text.Lines();
  }

  // Runs a one-line script and returns its only line.
  std::string CommentLine(const std::string& line) { return Comment({line}).front(); }

  // The fixture is built anew for each test, so a test may change the tables, as
  // KeepsALongCommentWhole does, without touching the others.
  NameTables tables = test::TwoItemTables();
  RecordingLog log;
};

TEST_F(CommentWriterTest, WorkedExamples) {
  // A negative number such as -1 is not read, so the last line gets no comment and the log holds
  // only the indices 0, 1 and 2.
  EXPECT_EQ(Comment({"getitem 501,1;", "jobchange 7;", "if (countitem(501) && countitem(502)) end;", "getitem -1,1"}),
            (Lines{
                "getitem 501,1;//Items: Red_Potion,",
                "jobchange 7;// Job: Job_Knight",
                "if (countitem(501) && countitem(502)) end;//Items: Red_Potion, Orange_Potion,",
                "getitem -1,1",
            }));
  // A log entry is the comment without its "//", paired with its line's index; the job comment
  // keeps its leading blank.
  EXPECT_EQ(log.entries,
            (Entries{{"Items: Red_Potion,", 0}, {" Job: Job_Knight", 1}, {"Items: Red_Potion, Orange_Potion,", 2}}));
}

TEST_F(CommentWriterTest, ReplacesTheCommentsOfAnEarlierRun) {
  const Lines once = Comment({"getitem 501,1;"});
  // The alias comment from the first run is swapped for the name form, not appended after it.
  EXPECT_EQ(Comment(once, ItemNameStyle::Name), Lines{"getitem 501,1;//Items: Red Potion,"});
  // Everything from the first marker on goes, including a later marker of the other kind.
  EXPECT_EQ(CommentLine("jobchange 7;// Job: Job_Mage //Items: x,"), "jobchange 7;// Job: Job_Knight");
  EXPECT_EQ(CommentLine("mes \"hi\"; //Items: Red_Potion,"), "mes \"hi\"; ");  // no rule: the comment goes
  // Only the old comment is cut; the code before it stays as it was.
  EXPECT_EQ(CommentLine("mes \"hi\";// Job: Job_Knight"), "mes \"hi\";");
  // A line that is nothing but an old comment keeps its text.
  EXPECT_EQ(CommentLine("//Items: Red_Potion,"), "//Items: Red_Potion,");
  // Markers are matched exactly.
  EXPECT_EQ(CommentLine("getitem 501,1; //items: x"), "getitem 501,1; //items: x//Items: Red_Potion,");
  // "//Job:x" lacks the blank and the space of " Job: ", so it is no marker and stays as text.
  EXPECT_EQ(CommentLine("getitem 501,1; //Job:x"), "getitem 501,1; //Job:x//Items: Red_Potion,");
}

// The keyword's case is ignored and exactly one character after it is skipped; the number must
// begin right there. A leading 0x reads as hex, so 0x1F5 is 501.
TEST_F(CommentWriterTest, ReadsTheNumberAfterAnyOneCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"GETITEM 501,1;", "GETITEM 501,1;//Items: Red_Potion,"},
      {"getitem\t501,1;", "getitem\t501,1;//Items: Red_Potion,"},
      {"getitem(501,1);", "getitem(501,1);//Items: Red_Potion,"},
      {"DelItem 502,1;", "DelItem 502,1;//Items: Orange_Potion,"},
      {"getitem 503,1;", "getitem 503,1;//Items: ???,"},
      {"getitem 0x1F5,1;", "getitem 0x1F5,1;//Items: Red_Potion,"},
      {"countitem (501) > 1", "countitem (501) > 1//Items: Red_Potion,"},
      {"COUNTITEM(502) > 1", "COUNTITEM(502) > 1//Items: Orange_Potion,"},
      {"countitem(25000) > 1", "countitem(25000) > 1//Items: ???,"},
      {"getitem 20000,1;", "getitem 20000,1;//Items: ???,"},  // IDs have no ceiling
      {"jobchange 22;", "jobchange 22;// Job: Wedding Class? WTF?!"},
      // One rule per line, the first call only for getitem.
      {"getitem 501,1; getitem 502,1;", "getitem 501,1; getitem 502,1;//Items: Red_Potion,"},
      {"if (countitem(502)) getitem 501,1;", "if (countitem(502)) getitem 501,1;//Items: Red_Potion,"},
  };
  // The last two cases show that only one rule applies per line: getitem names only its first
  // call's item, and on a line with getitem, countitem is not read.
  for (const auto& [read, written] : cases) EXPECT_EQ(CommentLine(read), written) << read;
}

// With two blanks or a quote where the number should be, no number is read. A variable after
// getitem keeps getitem as the rule, so the countitem later on that line is not read either.
TEST_F(CommentWriterTest, AddsNothingWhereNoNumberIsRead) {
  const std::vector<std::string> unchanged = {
      "mes \"Hello\";",
      "getitem  501,1;",  // two blanks
      "getitem \"Red_Potion\",1;",
      "getitem @x,1; if (countitem(501)) end;",
      "getitem -1,1;",
      "jobchange 46;",
      "jobchange Job_Knight;",
      "countitem",
      "",
  };
  for (const auto& line : unchanged) EXPECT_EQ(CommentLine(line), line) << line;
  // Lines left alone log nothing, not even a problem.
  EXPECT_TRUE(log.entries.empty());
}

// A number that does not parse keeps its line exactly as read, old comment
// included; the log says why and the next line is commented all the same.
TEST_F(CommentWriterTest, ANumberThatDoesNotParseKeepsItsLine) {
  // The window is the text quoted in the problem. It runs from the number to the "," for getitem,
  // the ";" for jobchange, or the ")" for countitem, or else to where the old comment begins, as
  // "501;" shows. It must be a whole integer.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"getitem 501;", "501;"},
      {"getitem 501 ,1;", "501 "},
      {"jobchange 7,1;", "7,1"},
      {"countitem(501 )", "501 "},
      {"countitem(501) + countitem(502 )", "502 "},
      {"getitem 12172 + .@Grade, 1;", "12172 + .@Grade"},
  };
  for (const auto& [line, window] : cases) {
    EXPECT_EQ(
        Comment({"getitem 501,1;", line + "//Items: old,", "getitem 502,1;"}),
        (Lines{"getitem 501,1;//Items: Red_Potion,", line + "//Items: old,", "getitem 502,1;//Items: Orange_Potion,"}));
    // The failing line is logged at its own index, between the notes of its neighbours.
    EXPECT_EQ(log.entries, (Entries{{"Items: Red_Potion,", 0},
                                    {"'" + window + "' is not a valid integer value #2", 1},
                                    {"Items: Orange_Potion,", 2}}))
        << line;
    EXPECT_EQ(log.kinds, (std::vector<EntryKind>{EntryKind::Note, EntryKind::Problem, EntryKind::Note}));
  }
}

// Keywords count only as words of their own; "countitem" only where the
// first character after it that is not a blank is "(". A rule is chosen only
// by a keyword that counts.
TEST_F(CommentWriterTest, KeywordsAreWholeWords) {
  // countitem2, my_getitem and myjobchange are other words, so the first keyword that counts picks
  // the rule; in the myjobchange line that is the getitem after it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"if (countitem2(7049,1,0,0) > 0) end;", "if (countitem2(7049,1,0,0) > 0) end;"},
      {"if (countitem2(7049,1,0,0) && countitem(501)) end;",
       "if (countitem2(7049,1,0,0) && countitem(501)) end;//Items: Red_Potion,"},
      {"callfunc \"my_getitem\",7; if (countitem(502)) end;",
       "callfunc \"my_getitem\",7; if (countitem(502)) end;//Items: Orange_Potion,"},
      {"set .@x, myjobchange 7; getitem 501,1;", "set .@x, myjobchange 7; getitem 501,1;//Items: Red_Potion,"},
      {"my_getitem 7,1; getitem 502,1;", "my_getitem 7,1; getitem 502,1;//Items: Orange_Potion,"},
      {"countitem  (501) + countitem\t(502)", "countitem  (501) + countitem\t(502)//Items: Red_Potion, Orange_Potion,"},
      {"countitem x(501)", "countitem x(501)"},
      {"xcountitem(501)", "xcountitem(501)"},
      {"GETITEM_X 501,1;", "GETITEM_X 501,1;"},
  };
  for (const auto& [read, written] : cases) EXPECT_EQ(CommentLine(read), written) << read;
}

TEST_F(CommentWriterTest, ASecondRunGivesTheSameTextAndLog) {
  // Holds a comment of the script's own, and a line with two countitem calls and a delitem.
  const Lines script = {
      "prontera,150,150,4\tscript\tHealer\t100,{",
      "\tgetitem 501,5; // a gift",
      "\tif (countitem(502) > 2 || countitem(501)) delitem 502,2;",
      "\tjobchange 7;",
      "\tmes \"Bye\";",
      "}",
  };
  const Lines once = Comment(script);
  const Entries firstLog = log.entries;
  EXPECT_EQ(Comment(once), once);
  EXPECT_EQ(log.entries, firstLog);
  // Two runs give two clears, which is why log.entries equals the first run's log rather than
  // twice it.
  EXPECT_EQ(log.clears, 2);
}

TEST_F(CommentWriterTest, KeepsALongCommentWhole) {
  // A 3000-byte alias checks that the logged comment is not cut short.
  tables.ItemAliases.Set(501, std::string(3000, 'n'));
  Comment({"getitem 501,1;"});
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].text, "Items: " + std::string(3000, 'n') + ",");
}

}  // namespace
}  // namespace vt
