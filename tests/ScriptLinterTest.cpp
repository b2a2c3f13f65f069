/*
 * Tests the script linter by running it over small NPC script files and comparing the entries it
 * records, each a message and a zero-based line, with the expected ones in order. Most cases build
 * a fresh linter per file through Lint, so no case sees the names of another. Other tests keep one
 * linter across several Lint calls to check what it carries from file to file: NPC names, function
 * names, and a once-per-run note. Some tests also hand the linter FunctionNames or ServerNames
 * (commands, features, maps), which turns on further checks. The golden cases lint folders of
 * scripts in path order and compare the printed entries with a stored expected.txt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "TestSupport.h"
#include "files/Errors.h"
#include "script/FunctionScan.h"
#include "script/ScriptLinter.h"
#include "script/ScriptLists.h"
#include "text/TextFile.h"
#include "text/TextOps.h"

namespace vt {
namespace {

using test::Entry;
using test::RecordingLog;
using Entries = std::vector<Entry>;
using Lines = std::vector<std::string>;

const std::string kHeader = "harrowmere,150,150,4\tscript\tHealer\t100,{";
// A second header with its own NPC name, Guard, for cases that need a further definition that does
// not repeat Healer.
const std::string kGuard = "harrowmere,160,150,4\tscript\tGuard\t101,{";

// Items and monsters enough to tell named from unnamed, with IDs far beyond
// the usual ones too.
NameTables Dictionary() {
  // The tests below rely on the entries added here: ID 2000000000 passes while 2000000001 and
  // 19999 are reported; 40000 has a name but no alias; monster 1002 has both an alias and a name.
  NameTables tables = test::TwoItemTables();
  // Aliases compare regardless of case: the item tests accept "last_relic" and the bare word
  // Last_Relic.
  tables.ItemAliases.Set(2000000000, "Last_Relic");
  tables.ItemNames.Set(40000, "Festival Mask");  // a name without an alias
  tables.MobAliases.Set(1002, "PUDDLE_SLIME");
  tables.MobNames.Set(1002, "Puddle Slime");
  // 2147483647 is the largest 32-bit signed value; the monster test accepts it and reports
  // 2147483646, so IDs are matched exactly rather than by range.
  tables.MobAliases.Set(2147483647, "WORLD_EATER");
  return tables;
}

// Lints one file named npc.txt with a fresh linter and returns the entries. The default tables are
// built anew on each call.
Entries Lint(const Lines& lines, const NameTables& tables = Dictionary()) {
  ScriptLinter linter(tables);
  LineBuffer text(lines);
  RecordingLog log;
  linter.Lint("npc.txt", text, log);
  // The linter must only read the buffer; any edit to the lines fails here.
  EXPECT_EQ(text.Lines(), lines) << "the linter changed the text";
  // The linter must never clear the log it is given.
  EXPECT_EQ(log.clears, 0);
  // Without server names every entry must be a Problem; Note entries only come from the
  // conditional-comment checks, which is why that test reads kinds through LintOnServer instead.
  for (EntryKind kind : log.kinds) EXPECT_EQ(kind, EntryKind::Problem);
  return log.entries;
}

// The body between a script header (line 0) and its closing brace: body line
// k is line k + 1 of the file.
Lines InBlock(Lines body) {
  body.insert(body.begin(), kHeader);
  body.push_back("}");
  return body;
}

// One file's lines and the entries the linter must record for it, in order.
struct Case {
  Lines lines;
  Entries expected;
};

// Each case gets its own linter through Lint; on a mismatch the case's lines are printed with
// ShownLines to show which one failed.
void ExpectAll(const std::vector<Case>& cases, const NameTables& tables = Dictionary()) {
  for (const auto& c : cases) EXPECT_EQ(Lint(c.lines, tables), c.expected) << test::ShownLines(c.lines);
}

TEST(LintScript, StringsEndAtTheirQuoteOrTheEndOfTheLine) {
  const Entry open{"Unterminated string", 1};
  ExpectAll({
      {InBlock({"\tmes \"Welcome to Harrowmere;"}), {open}},
      {InBlock({"\tmes \"He said \\\"hi\\\";"}), {open}},  // both quotes escaped
      {InBlock({"\tmes \"C:\\\\\\\";"}), {open}},          // an escaped backslash, then an escaped quote
      {InBlock({"\tmes \"A\\\";"}), {open}},
      {InBlock({"\tmes \"oops {;"}), {open}},  // the brace is inside the string: the block still closes
      {InBlock({"\tmes \"first", "line\";"}), {open, {"Unterminated string", 2}}},
      // Look-alikes.
      {InBlock({"\tmes \"He said \\\"hi\\\"\";"}), {}},
      {InBlock({"\tmes \"C:\\\\\";"}), {}},
      {InBlock({"\tmes \"{ } ( ) // /* \";"}), {}},
      {InBlock({"\tmes \"\x95\\\";"}), {}},  // the backslash is the second byte of a character
      {InBlock({"\tmes \"\xE9\\\";"}), {}},
      {InBlock({"\tmes \"http://harrowmere.example/\"; // the \"guide"}), {}},
      {InBlock({"\t/* he said \"hi */", "\tclose;"}), {}},
      {InBlock({"\tset .@s$, \"a\" + \"b\" + .@name$;"}), {}},
      {{"harrowmere,150,150,4\tscript\tAlden \"the Wise\t100,{", "}"}, {}},
      {{"harrowmere,150,150,4\tshop\tTom's \"Tools\t4_M_01,501:-1"}, {}},
  });
}

// The server reads a line to its LF: a lone CR is part of the line, so a
// comment goes on past it and later lines keep the server's numbers.
TEST(LintScript, ALoneCrIsNoLineBreak) {
  // Splits raw bytes with TextLines::Split so the test, not a list of lines, decides where lines
  // break; unlike Lint it does not check that the text is left unchanged.
  const auto lint = [](const std::string& bytes) {
    const NameTables tables = Dictionary();
    ScriptLinter linter(tables);
    RecordingLog log;
    linter.Lint("npc.txt", LineBuffer(TextLines::Split(bytes)), log);
    return log.entries;
  };
  const std::string header = kHeader + "\n";
  // A lone CR: what follows it is still the comment, and the missing ";" is
  // on line 2 as the server counts.
  EXPECT_EQ(lint(header + "\tclose; // was: mes \"a\rmes \"b;\n\tmes \"c\"\n}\n"),
            (Entries{{"Statement needs ';' before '}'", 2}}));
  EXPECT_EQ(lint(header + "\tmes \"a\rb\";\n\tclose;\r\tgetitem 999,1;\n}\n"),
            (Entries{{"Item ID 999 is not in the item dictionary", 2}}));
  // Nearest valid forms: CR LF and LF end the comment and the line.
  EXPECT_EQ(lint(header + "\tclose; // was: mes \"a\r\nmes \"b;\n\tmes \"c\"\n}\n"),
            (Entries{{"Unterminated string", 2}, {"Statement needs ';' before '}'", 3}}));
  EXPECT_EQ(lint(header + "\tclose;\n\tgetitem 999,1;\n}\n"),
            (Entries{{"Item ID 999 is not in the item dictionary", 2}}));
}

TEST(LintScript, ACommentNeverClosedIsReportedWhereItOpens) {
  ExpectAll({
      {{kHeader, "\tclose;", "}", "/* disabled until the festival", kHeader, "\tclose;", "}"},
       {{"Unterminated comment", 3}}},
      // The comment swallows the closing brace as well.
      {{kHeader, "\tclose; /* TODO: the second menu", "}"}, {{"Block not closed", 0}, {"Unterminated comment", 1}}},
      // Look-alikes.
      {{"/* Harrowmere healer", " * by Alden", " */", kHeader, "\tclose;", "}"}, {}},
      {InBlock({"\tclose; /* a */ /* b", "c */"}), {}},
      {InBlock({"\tmes \"/* not a comment\";"}), {}},
      {{"harrowmere,0,0,0,0\tmonster\tSlime /*\t1002,25,0,0,0"}, {}},
      {InBlock({"\tclose; //* a line comment"}), {}},
      {InBlock({"\tclose; */"}), {{"Unexpected '*'", 1}}},  // no comment to close: the parser's fault
  });
}

TEST(LintScript, ABraceClosesOnlyAnOpenBlock) {
  ExpectAll({
      {InBlock({"\tclose;", "}"}), {{"Unmatched }", 3}}},
      {{kHeader, "\tif (.@a) {", "\t} } else {", "\t}", "}"}, {{"Unmatched }", 4}}},
      // A duplicate's "{" opens nothing, so a body after it closes nothing.
      {{"harrowmere,155,150,4\tduplicate(Healer)\tHealer#2\t100,{", "\tclose;", "}"}, {{"Unmatched }", 2}}},
      // Look-alikes.
      {InBlock({"\tmes \"}\";", "\t// }", "\tif (.@a) {", "\t\tclose;", "\t} else {", "\t\tend;", "\t}"}), {}},
      {{"-\tscript\tDummy\t-1,{}"}, {}},
  });
}

// A block still open when the next definition or the end of the file is reached is reported at the
// line where it opened. A nested if block reports its own line (1) beside the header (0). A header
// with blanks instead of TABs still counts as the next definition, so it both ends the open block
// and is reported itself. Braces inside the name field do not open or close anything, a "{" on the
// line after the header opens the block, and headers inside comments are no definitions.
TEST(LintScript, ABlockStillOpenAtTheNextDefinitionOrTheEnd) {
  ExpectAll({
      {{kHeader, "\tclose;", kGuard, "}"}, {{"Block not closed", 0}}},
      {{kHeader, "\tclose;"}, {{"Block not closed", 0}}},
      {{kHeader, "\tif (.@a) {", "\t\tclose;", "harrowmere,0,0,0,0\tmonster\tSlime\t1002,25,0,0,0"},
       {{"Block not closed", 0}, {"Block not closed", 1}}},
      {{kHeader, "\tif (.@a) {", "\t\tclose;", "}"}, {{"Block not closed", 0}}},
      {{"function\tscript\tF_Heal\t{", "\treturn;", "harrowmere\tmapflag\tnomemo"}, {{"Block not closed", 0}}},
      {{kHeader, "\tclose;", "harrowmere,160,150,4 script Guard 101,{", "}"},
       {{"Block not closed", 0}, {"Definition needs 4 TAB-separated fields", 2}}},
      // Look-alikes.
      {{"harrowmere,155,150,4\tduplicate(Healer)\tHealer#2\t100,{", "harrowmere\tmapflag\tnosave"}, {}},
      {{"harrowmere,150,150,4\tscript\tHealer\t100,", "{", "\tclose;", "}"}, {}},
      {{"harrowmere,150,150,4\tscript\tHealer {1}\t100,{", "\tclose;", "}"}, {}},
      {{"harrowmere,150,150,4\tscript\tHealer }\t100,{", "\tclose;", "}"}, {}},
      {{"harrowmere,150,150,4\tscript\tAlden {the Wise\t100,{", "\tclose;", "}"}, {}},
      {InBlock({"//harrowmere,160,150,4\tscript\tOld Guard\t101,{", "\tclose;"}), {}},
      {InBlock({"/*", "harrowmere,160,150,4\tscript\tOld Guard\t101,{", "*/", "\tclose;"}), {}},
  });
}

// A "(" still open when its statement ends at ";" or "{" is reported as "Unclosed (" at that line,
// and only the statement's first fault is reported. After the report the parenthesis counts as
// closed, so a later ")" is unmatched. A for header's inner semicolons, a condition spread over
// two lines, parentheses in strings and comments, and parentheses in an NPC name are no faults.
TEST(LintScript, ParenthesesCloseWithinTheirStatement) {
  ExpectAll({
      {InBlock({"\tclose);"}), {{"Unmatched )", 1}}},
      {InBlock({"\tif (countitem(501) > 1 {", "\t\tclose;", "\t}"}), {{"Unclosed (", 1}}},
      {InBlock({"\tset .@a, (1 + 2;", "\tclose;"}), {{"Unclosed (", 1}}},
      {InBlock({"\tset .@a, ((1 + 2;"}), {{"Unclosed (", 1}}},  // the statement's first fault
      // Once reported, the parenthesis is closed: a later ")" has none to match.
      {InBlock({"\tif (.@a > 1 {", "\t\tclose);", "\t}"}), {{"Unclosed (", 1}, {"Unmatched )", 2}}},
      {{kHeader, "\tset .@a, (1 + 2;"}, {{"Block not closed", 0}, {"Unclosed (", 1}}},
      {{kHeader, "\tset .@a, (1 + 2;", kGuard, "}"}, {{"Block not closed", 0}, {"Unclosed (", 1}}},
      // Look-alikes.
      {InBlock({"\tfor (.@i = 0; .@i < 5; .@i++) {", "\t\tgetitem 501,1;", "\t}"}), {}},
      {InBlock({"\tif (countitem(501) > 1 &&", "\t    countitem(502) > 1) {", "\t\tclose;", "\t}"}), {}},
      {InBlock({"\tmes \")\";", "\t// (", "\tset .@a, (1 + (2));"}), {}},
      {{"harrowmere,150,150,4\tscript\tHealer (old)\t100,{", "\tclose;", "}"}, {}},
  });
}

TEST(LintScript, DefinitionsNeedFourTabSeparatedFields) {
  const Entry needs{"Definition needs 4 TAB-separated fields", 0};
  ExpectAll({
      // The block still opens, so its closing brace is no second problem.
      {{"harrowmere,150,150,4 script Healer 100,{", "\tclose;", "}"}, {needs}},
      {{"harrowmere,150,150,4\tscript\tHealer 100,{", "\tclose;", "}"}, {needs}},
      {{"harrowmere,150,150,4\tscript Healer\t100,{", "\tclose;", "}"}, {needs}},
      {{"harrowmere,150,150,4 script\tHealer\t100,{", "\tclose;", "}"}, {needs}},
      {{"function script F_Heal {", "\treturn;", "}"}, {needs}},
      {{"harrowmere,0,0,0,0\tmonster\tSlime"}, {needs}},
      {{"harrowmere,150,150,4\tshop\tTool Dealer"}, {needs}},
      {{"harrowmere,10,10,0\twarp\thar001\t1,1,harrowmere_fild,200,180", "harrowmere,12,10,0 warp har002"},
       {{"Definition needs 4 TAB-separated fields", 1}}},
      // A map flag: three fields, or four with its value; without its name the
      // server cannot read it.
      {{"harrowmere\tmapflag"}, {{"Mapflag needs 3 TAB-separated fields", 0}}},
      // Look-alikes.
      {{"harrowmere\tmapflag\tnomemo", "harrowmere\tmapflag\tnosave\tSavePoint", "harrowmere mapflag nopvp"}, {}},
      {{"harrowmere,150,150,4\tscript\tHealer\t\t100,{", "\tclose;", "}"}, {}},
      {{"harrowmere,150,150,4\tscript\tHealer\t100,{\t", "\tclose;", "}\t"}, {}},
      {{"harrowmere,150,150,4\tscript\tHealer\t100,{ // the healer", "\tclose;", "}"}, {}},
      {{"// script by Alden, for the festival", "//harrowmere,150,150,4 script Old 100,{"}, {}},
      {{"Healer script by Alden, version 2"}, {}},
      {InBlock({"\tif (.@a) warp \"harrowmere\",150,150;", "\telse warp \"harrowmere\",150,150;",
                "else warp \"harrowmere\",150,150;"}),
       {{"else without if", 3}}},  // a statement, not a definition
  });
}

// An item ID written as a number that is not in the dictionary is reported with the ID as written,
// even one too large for any integer type. A quoted name is compared with names and aliases
// regardless of case. Expressions, variables, other commands, case variants, the parenthesised
// call form, strings, comments, and an argument that goes on to the next line are not checked.
TEST(LintScript, ItemArgumentsTheItemDictionaryDoesNotName) {
  // The message names the ID as written.
  const auto id = [](const std::string& written) {
    return Entry{"Item ID " + written + " is not in the item dictionary", 1};
  };
  ExpectAll({
      {InBlock({"\tgetitem 999,1;"}), {id("999")}},
      {InBlock({"\tdelitem 999, 1;"}), {id("999")}},
      {InBlock({"\tgetitem 999 ,1;"}), {id("999")}},
      {InBlock({"\tgetitem 19999,1;"}), {id("19999")}},
      {InBlock({"\tgetitem 2000000001,1;"}), {id("2000000001")}},
      {InBlock({"\tgetitem 99999999999999999999,1;"}), {id("99999999999999999999")}},
      {InBlock({"\tif (countitem(999) > 1) close;"}), {id("999")}},
      {InBlock({"\tif (countitem( 999 ) > 1) close;"}), {id("999")}},
      {InBlock({"\tgetitem 999,1; delitem 998,1;"}), {id("999"), id("998")}},
      {InBlock({"\tgetitem \"Blue_Potion\",1;"}), {{"No item named \"Blue_Potion\"", 1}}},
      {InBlock({"\tif (countitem(\"Blue Potion\") > 0) close;"}), {{"No item named \"Blue Potion\"", 1}}},
      // Look-alikes.
      {InBlock({"\tgetitem 501,1;", "\tdelitem 502,1;", "\tif (countitem(501) > 1) close;"}), {}},
      {InBlock({"\tgetitem 2000000000,1;", "\tgetitem 40000,1;", "\tgetitem \"last_relic\",1;"}), {}},
      {InBlock({"\tgetitem \"red_potion\",1;", "\tgetitem \"RED POTION\",1;", "\tgetitem \"Orange Potion\",1;"}), {}},
      {InBlock({"\tgetitem 12172 + .@Grade, 1;", "\tgetitem .@id,1;", "\tgetitem \"Red\" + \"_Potion\",1;"}), {}},
      {InBlock({"\tif (countitem2(999,1,0,0,0,0,0)) close;", "\tgetitem2 999,1,1,0,0,0,0,0,0;", "\tmy_getitem 999,1;"}),
       {}},
      {InBlock({"\tGetItem 999,1;", "\tgetitem(999,1);", "\tif (countitem (999)) close;"}), {}},
      {InBlock({"\tmes \"getitem 999,1;\";", "\t// getitem 999,1;", "\tgetitem \"Bob\\\"s Axe\",1;"}), {}},
      {InBlock({"\tgetitem 999", "\t\t+ 1, 1;"}), {}},  // the argument goes on past the line
  });
  // Without item entries nothing is checked.
  NameTables noItems;
  // These tables hold a monster name but no item entries, so they are not empty, yet the item
  // checks stay off: the checks depend on item entries being present.
  noItems.MobNames.Set(1002, "Puddle Slime");
  // Even an unknown ID and an unknown name pass with these tables.
  ExpectAll({{InBlock({"\tgetitem 999,1;", "\tgetitem \"Blue_Potion\",1;"}), {}}}, noItems);
}

// A bare word as the item argument that is no item alias is reported, because the server reads it
// as a variable worth 0. This covers more commands than the ID check does: getitem2, delitem2,
// countitem2, rentitem, getnameditem, makeitem, getitembound and checkweight are all checked here.
// Words with variable sigils, array indexes, function calls, a word followed by an operator, a
// word in the second argument, and any line outside a script block are not checked.
TEST(LintScript, ItemArgumentsThatAreNoItemAlias) {
  // The eight-line case copies this entry's text and gives each copy its own line number, 2 to 8.
  const auto alias = [](const std::string& word) {
    return Entry{word + " is no item alias: the server reads it as a variable worth 0", 1};
  };
  ExpectAll({
      {InBlock({"\tgetitem Safety_Ring_,1;"}), {alias("Safety_Ring_")}},
      {InBlock({"\tgetitem(Red_Potoin, 10);"}), {alias("Red_Potoin")}},
      {InBlock({"\tgetitem ( Red_Potoin ) , 10;"}), {alias("Red_Potoin")}},
      {InBlock({"\tif (countitem(Jellopy_Typo) > 2) close;"}), {alias("Jellopy_Typo")}},
      {InBlock({"\tdelitem Red_Potoin ,1;"}), {alias("Red_Potoin")}},
      {InBlock({"\tGetItem Red_Potoin,1;"}), {alias("Red_Potoin")}},  // the server reads commands in any case
      {InBlock({"\tgetitem2 Red_Potoin,1,1,0,0,0,0,0,0;", "\tdelitem2 Red_Potoin,1,1,0,0,0,0,0,0;",
                "\tif (countitem2(Red_Potoin,1,0,0,0,0,0)) close;", "\trentitem Red_Potoin,3600;",
                "\tgetnameditem Red_Potoin,strcharinfo(0);", "\tmakeitem Red_Potoin,1,\"harrowmere\",150,150;",
                "\tgetitembound Red_Potoin,1,Bound_Account;", "\tif (checkweight(Red_Potoin,1)) close;"}),
       {alias("Red_Potoin"),
        {alias("Red_Potoin").text, 2},
        {alias("Red_Potoin").text, 3},
        {alias("Red_Potoin").text, 4},
        {alias("Red_Potoin").text, 5},
        {alias("Red_Potoin").text, 6},
        {alias("Red_Potoin").text, 7},
        {alias("Red_Potoin").text, 8}}},
      // Look-alikes.
      {InBlock({"\tgetitem Red_Potion,1;", "\tgetitem red_potion,1;", "\tgetitem(ORANGE_POTION, 1);",
                "\tgetitem Last_Relic,1;"}),
       {}},
      {InBlock({"\tgetitem getarg(0),1;", "\tgetitem getarg (0),1;", "\tgetitem .@item,1;", "\tgetitem @item,1;",
                "\tgetitem $item,1;", "\tgetitem $@item,1;", "\tgetitem .item,1;", "\tgetitem 'item,1;",
                "\tgetitem item$,1;", "\tgetitem .@items[1],1;"}),
       {}},
      {InBlock({"\tgetitem Red_Potoin + 1,1;", "\tgetitem Red_Potoin", "\t\t+ 1,1;", "\tgetitem Red_Potoin;",
                "\tgetitem 501,Red_Potoin;", "\tgetitem \"Red_Potion\",1;"}),
       {}},
      {InBlock({"\tmes \"getitem Red_Potoin,1;\";", "\t// getitem Red_Potoin,1;", "\tmy_getitem Red_Potoin,1;",
                "\tset .getitem, Red_Potoin;"}),
       {}},
      {{"// getitem Red_Potoin,1;", "getitem Red_Potoin,1;"}, {}},  // no script's code
  });
  // Without item entries nothing is checked.
  NameTables noItems;
  // Monster entries only, so the item alias check is off even for a misspelt alias.
  noItems.MobNames.Set(1002, "Puddle Slime");
  ExpectAll({{InBlock({"\tgetitem Red_Potoin,1;"}), {}}}, noItems);
}

// A word in a spawn line's monster field must be a monster alias, compared regardless of case; a
// leading or trailing blank around it is ignored. Variables, an empty field, and a word containing
// a blank are not checked.
TEST(LintScript, MonsterLinesThatNameNoMonster) {
  ExpectAll({
      {{"harrowmere,0,0,0,0\tmonster\tSlime\tPUDDLE_SLIMEE,5,0,0,0"}, {{"No monster is called PUDDLE_SLIMEE", 0}}},
      {{"harrowmere,0,0,0,0\tboss_monster\tSlime\t PUDDLE_SLIMEE ,1"}, {{"No monster is called PUDDLE_SLIMEE", 0}}},
      {{"harrowmere,0,0,0,0\tmonster\tSlime\tPUDDLE_SLIMEE"}, {{"No monster is called PUDDLE_SLIMEE", 0}}},
      // Look-alikes.
      {{"harrowmere,0,0,0,0\tmonster\tSlime\tPUDDLE_SLIME,5,0,0,0",
        "harrowmere,0,0,0,0\tmonster\tSlime\tpuddle_slime,5", "harrowmere,0,0,0,0\tmonster\tEater\tWORLD_EATER,1"},
       {}},
      {{"harrowmere,0,0,0,0\tmonster\tGhost\t.@mob,1", "harrowmere,0,0,0,0\tmonster\tGhost\t,1",
        "harrowmere,0,0,0,0\tmonster\tGhost\tPUDDLE SLIMEE,1"},
       {}},
  });
  // Item-only tables turn the monster alias check off.
  NameTables noMobs = test::TwoItemTables();
  ExpectAll({{{"harrowmere,0,0,0,0\tmonster\tSlime\tPUDDLE_SLIMEE,5"}, {}}}, noMobs);
}

// A callsub to a plain name needs a label "Name:" in the same script's block. Labels match
// regardless of case and may have a blank before the colon; labels inside strings or comments do
// not count. "L_Give::" is no label and reaches the parser as "Unexpected ':'". A local function
// counts, and expressions are not checked. A label in the next script never counts, even when the
// first block is left open.
TEST(LintScript, CallsubNamesALabelOfItsOwnScript) {
  const Entry missing{"No label L_Give in this script", 1};
  ExpectAll({
      {InBlock({"\tcallsub L_Give;", "\tend;", "L_Giv:", "\tend;"}), {missing}},
      {InBlock({"\tcallsub L_Give, 1, 2;", "\tend;"}), {missing}},
      {InBlock({"\tcallsub(L_Give);", "\tend;"}), {missing}},
      {InBlock({"\tcallsub L_Give;", "\tend;", "\tmes \"L_Give:\";", "//L_Give:"}), {missing}},
      {InBlock({"\tcallsub L_Give;", "\tend;", "L_Give::", "\tend;"}), {missing, {"Unexpected ':'", 3}}},
      // The label of another script is no label of this one.
      {{kHeader, "\tcallsub L_Give;", "}", kGuard, "L_Give:", "\tend;", "}"}, {missing}},
      {{kHeader, "\tcallsub L_Give;", kGuard, "L_Give:", "\tend;", "}"}, {{"Block not closed", 0}, missing}},
      // Look-alikes.
      {InBlock({"\tcallsub L_Give;", "\tend;", "L_Give:", "\treturn;"}), {}},
      {InBlock({"\tcallsub L_Give;", "\tend;", "l_give :", "\treturn;"}), {}},
      {InBlock({"\tif (.@a) { callsub L_Give; }", "\tend;", "\tif (.@b) { L_Give: return; }"}), {}},
      {InBlock({"\tcallsub S_Heal, 100;", "\tend;", "\tfunction S_Heal {", "\t\treturn;", "\t}"}), {}},
      {InBlock({"\tcallsub .@label;", "\tcallsub getarg(0);", "\tcallsub L_Give + 1;"}), {}},
      {{"harrowmere,150,150,4\tscript\tHealer\t100,", "{", "\tcallsub L_Give;", "L_Give:", "\treturn;", "}"}, {}},
  });
}

// A callfunc whose argument is a quoted literal must name a function that is among the server's
// FunctionNames or defined by some script, even one later in the same file. Names compare as
// written, so "f_serverwide" fails. Concatenations, variables and strings with escapes are not
// checked.
TEST(LintScript, CallfuncNamesAFunctionSomeScriptDefines) {
  const NameTables tables = Dictionary();
  const auto lint = [&](const Lines& lines) {
    FunctionNames server;
    server.Insert("F_ServerWide", true);
    // Passing FunctionNames is what turns the callfunc check on; the linter built by Lint below,
    // which gets none, reports nothing for the same call.
    ScriptLinter linter(tables, std::move(server));
    RecordingLog log;
    linter.Lint("npc.txt", LineBuffer(lines), log);
    return log.entries;
  };
  // The entry names the function as written and the line of the call.
  const auto missing = [](const std::string& name, int line) {
    return Entry{"Function " + name + " is defined in no script: the script stops here when it runs", line};
  };
  const std::vector<Case> cases = {
      {InBlock({"\tcallfunc \"F_NoSuch\";"}), {missing("F_NoSuch", 1)}},
      {InBlock({"\tcallfunc(\"F_NoSuch\", 1);", "\tset .@a, callfunc(\"F_NoSuch\");"}),
       {missing("F_NoSuch", 1), missing("F_NoSuch", 2)}},
      {InBlock({"\tcallfunc \"f_serverwide\";"}), {missing("f_serverwide", 1)}},  // names are compared as written
      // Look-alikes.
      {InBlock({"\tcallfunc \"F_ServerWide\";", "\tcallfunc(\"F_ServerWide\", 1);"}), {}},
      {InBlock({"\tcallfunc \"F_Later\";", "\tend;", "}", "function\tscript\tF_Later\t{", "\treturn;"}), {}},
      {InBlock({"\tcallfunc \"F_\" + .@name$;", "\tcallfunc .@f$;", "\tcallfunc \"F_\\\"x\";"}), {}},
      {InBlock({"\tmes \"callfunc \\\"F_NoSuch\\\";\";", "\t// callfunc \"F_NoSuch\";"}), {}},
  };
  // A loop instead of ExpectAll, because these cases need the linter built with FunctionNames.
  for (const auto& c : cases) EXPECT_EQ(lint(c.lines), c.expected) << test::ShownLines(c.lines);
  // Without the server's functions a call may name a function of a file the
  // linter never sees: not checked.
  ExpectAll({{InBlock({"\tcallfunc \"F_NoSuch\";"}), {}}});
}

// One linter over two files: F_Heal, defined by the first file, satisfies the call in the second.
// The function set starts empty, so only the first file can supply the name.
TEST(LintScript, CallfuncFindsTheFunctionsOfEarlierFilesOfTheRun) {
  const NameTables tables = Dictionary();
  ScriptLinter linter(tables, FunctionNames{});
  RecordingLog log;
  linter.Lint("npc/functions.txt", LineBuffer(Lines{"function\tscript\tF_Heal\t{", "\treturn;", "}"}), log);
  linter.Lint("npc/healer.txt", LineBuffer(InBlock({"\tcallfunc \"F_Heal\";"})), log);
  EXPECT_EQ(log.entries, Entries{});
}

// A spawn line whose monster field is a number that is not in the dictionary is reported at its
// line with the ID as written. The spawn type matches regardless of case (Miniboss_Monster), and a
// leading blank is allowed. Text such as "9999x", variables, and the monster script command inside
// a block are not checked.
TEST(LintScript, MonsterLinesTheMonsterDictionaryDoesNotName) {
  const auto id = [](const std::string& written) {
    return Entry{"Monster ID " + written + " is not in the monster dictionary", 0};
  };
  ExpectAll({
      {{"harrowmere,0,0,0,0\tmonster\tGhost\t9999,5,0,0,0"}, {id("9999")}},
      {{"harrowmere,0,0,0,0\tboss_monster\tGhost\t9999,1,3600000,600000,0"}, {id("9999")}},
      {{"harrowmere,0,0,0,0\tMiniboss_Monster\tGhost\t 9999,1"}, {id("9999")}},
      {{"harrowmere,0,0,0,0\tmonster\tGhost\t9999"}, {id("9999")}},
      {{"harrowmere,0,0,0,0\tmonster\tGhost\t99999999999999999999,1"}, {id("99999999999999999999")}},
      {{"harrowmere,0,0,0,0\tmonster\tGhost\t2147483646,1"}, {id("2147483646")}},
      // Look-alikes.
      {{"harrowmere,0,0,0,0\tmonster\tSlime\t1002,25,0,0,0", "harrowmere,0,0,0,0\tmonster\tSlime\t1002"}, {}},
      {{"harrowmere,0,0,0,0\tmonster\tEater\t2147483647,1"}, {}},
      {{"harrowmere,0,0,0,0\tmonster\tGhost\t.@mob,1", "harrowmere,0,0,0,0\tmonster\tGhost\t9999x,1"}, {}},
      {InBlock({"\tmonster \"harrowmere\",0,0,\"Ghost\",9999,1;"}), {}},
  });
  // Item-only tables turn the monster ID check off.
  NameTables noMobs = test::TwoItemTables();
  ExpectAll({{{"harrowmere,0,0,0,0\tmonster\tGhost\t9999,5,0,0,0"}, {}}}, noMobs);
}

TEST(LintScript, NamesThatRepeatWithinAFile) {
  ExpectAll({
      {{kHeader, "}", kHeader, "}"}, {{"NPC name Healer is already used at npc.txt:1", 2}}},
      {{kHeader, "}", "harrowmere,160,150,4\tshop\tHealer\t4_M_01,501:-1"},
       {{"NPC name Healer is already used at npc.txt:1", 2}}},
      {{"harrowmere,10,10,0\twarp\thar001\t1,1,harrowmere_fild,200,180",
        "harrowmere,12,10,0\twarp\thar001\t1,1,harrowmere_fild,202,180"},
       {{"NPC name har001 is already used at npc.txt:1", 1}}},
      {{kHeader, "}", "harrowmere,155,150,4\tduplicate(Healer)\tHealer\t100"},
       {{"NPC name Healer is already used at npc.txt:1", 2}}},
      {{"-\tscript\tHealer::healer_main\t-1,{", "}", "-\tcashshop\tShop::healer_main\t-1,501:100"},
       {{"NPC name healer_main is already used at npc.txt:1", 2}}},
      {{"function\tscript\tF_Heal\t{", "}", "function\tscript\tF_Heal\t{", "}"},
       {{"Function F_Heal is already defined at npc.txt:1", 2}}},
      // Look-alikes.
      {{"harrowmere,150,150,4\tscript\tKafra#1\t100,{", "}", "harrowmere,155,150,4\tduplicate(Kafra#1)\tKafra#2\t100"},
       {}},
      {{"harrowmere,0,0,0,0\tmonster\tSlime\t1002,25", "harrowmere,9,9,0,0\tmonster\tSlime\t1002,5"}, {}},
      {{"harrowmere\tmapflag\tnosave\tSavePoint", "harrowmere\tmapflag\tnosave\tSavePoint"}, {}},
      {{"-\tscript\tHealer::healer_a\t-1,{", "}", "-\tscript\tHealer::healer_b\t-1,{", "}"}, {}},
      {{"function\tscript\tHealer\t{", "}", kHeader, "}"}, {}},
      {{kHeader, "}", "harrowmere,160,150,4\tscript\thealer\t101,{", "}"}, {}},
      // A definition with blanks has no name to compare.
      {{kHeader, "}", "harrowmere,150,150,4 script Healer 100,{", "}"},
       {{"Definition needs 4 TAB-separated fields", 2}}},
  });
}

TEST(LintScript, NamesRepeatAcrossTheFilesOfOneRun) {
  const NameTables tables = Dictionary();
  ScriptLinter linter(tables);
  RecordingLog first, second;
  linter.Lint("npc/cities/harrowmere.txt", LineBuffer(Lines{"// Harrowmere", kHeader, "}"}), first);
  linter.Lint("npc/functions.txt", LineBuffer(Lines{"function\tscript\tF_Heal\t{", "}"}), first);
  linter.Lint("npc/custom/healer.txt",
              LineBuffer(Lines{"function\tscript\tF_Heal\t{", "}", "harrowmere,1,1,4\tscript\tHealer\t100,{", "}"}),
              second);
  EXPECT_EQ(first.entries, Entries{});
  // Entries for the third file go to the second log and cite the earlier files' paths.
  EXPECT_EQ(second.entries, (Entries{{"Function F_Heal is already defined at npc/functions.txt:1", 0},
                                     {"NPC name Healer is already used at npc/cities/harrowmere.txt:2", 2}}));
  // Each file starts outside any block and comment.
  RecordingLog third;
  // a.txt leaves both a block and a comment open; each is reported against a.txt at its opening
  // line before b.txt starts.
  linter.Lint("npc/a.txt", LineBuffer(Lines{"function\tscript\tF_A\t{", "/*"}), third);
  linter.Lint("npc/b.txt", LineBuffer(Lines{"\tclose;", "}"}), third);
  EXPECT_EQ(third.entries, (Entries{{"Block not closed", 0}, {"Unterminated comment", 1}, {"Unmatched }", 1}}));
  // A fresh linter remembers nothing.
  RecordingLog fresh;
  // A temporary linter sees kHeader for the first time and reports nothing.
  ScriptLinter(tables).Lint("npc/custom/healer.txt", LineBuffer(Lines{kHeader, "}"}), fresh);
  EXPECT_EQ(fresh.entries, Entries{});
}

// Lines that cannot all be read: a read error after `readable` lines.
class BrokenOffText : public LineBuffer {
 public:
  // Reads from the given lines like LineBuffer until the cut-off.
  BrokenOffText(const std::vector<std::string>& lines, int readable) : LineBuffer(lines), readable_(readable) {}
  // Throws FileOpenError for any index at or past readable_, so the linter fails when it asks for
  // that line; earlier lines come from the buffer.
  bool HasLine(int i) const override {
    if (i >= readable_) throw FileOpenError("Cannot open file npc/broken.txt");
    return LineBuffer::HasLine(i);
  }

 private:
  int readable_;
};

TEST(LintScript, AFileThatCannotBeReadToItsEndDefinesNothingForTheNextFiles) {
  const NameTables tables = Dictionary();
  ScriptLinter linter(tables);
  RecordingLog log;
  linter.Lint("npc/functions.txt", LineBuffer(Lines{"function\tscript\tF_Known\t{", "}"}), log);
  const Lines broken{"function\tscript\tF_Heal\t{", "}", "harrowmere,1,1,4\tscript\tHealer\t100,{", "}", "// more"};
  EXPECT_THROW(linter.Lint("npc/broken.txt", BrokenOffText(broken, 4), log), FileOpenError);
  linter.Lint("npc/custom/healer.txt",
              LineBuffer(Lines{"function\tscript\tF_Heal\t{", "}", "harrowmere,1,1,4\tscript\tHealer\t100,{", "}",
                               "function\tscript\tF_Known\t{", "}"}),
              log);
  EXPECT_EQ(log.entries, (Entries{{"Function F_Known is already defined at npc/functions.txt:1", 4}}));
}

// A server that has RENEWAL and HERCULES, not PRERENEWAL, and cannot tell
// of LOADGRADESCRIPTS; it knows a few commands and counts their arguments,
// and three maps.
ServerNames FeaturedServer() {
  ServerNames names;
  // An empty argument list: "next 1;" gives "next takes no arguments, not 1".
  for (const char* command : {"next", "close", "end"}) names.AddCommand(command, "");
  // The conditional-comment test shows what "?" gives: mes "a", "b" is reported as "mes takes 0 to
  // 1 arguments, not 2".
  names.AddCommand("mes", "?");
  names.AddCommand("callfunc", "s*");
  names.AddCommand("is_function", "s");
  names.AddCommand("checkre", "i");
  names.AddCommand("warp", "sii?");
  names.SetKnown();
  names.SetFeature("RENEWAL", true);
  names.SetFeature("PRERENEWAL", false);
  names.SetFeature("HERCULES", true);
  // No value means the root does not tell: conditional comments on this feature are skipped, with
  // a Note.
  names.SetFeature("LOADGRADESCRIPTS", std::nullopt);
  // Maps compare byte for byte, so "Harrowmere" is reported; warp also accepts these names with a
  // ".gat" ending.
  for (const char* map : {"harrowmere", "harrowmere_fild", "1@lantern"}) names.AddMap(map);
  return names;
}

// Lints every file as npc.txt with one linter built with FeaturedServer, so names and notes carry
// from file to file. Callers that pass kinds get the kind of each entry too.
Entries LintOnServer(const std::vector<Lines>& files, std::vector<EntryKind>* kinds = nullptr) {
  // A named local, not a temporary, because the linter keeps a reference to the tables for as long
  // as it runs.
  const NameTables tables = Dictionary();  // the linter keeps a reference
  ScriptLinter linter(tables, std::nullopt, FeaturedServer());
  RecordingLog log;
  for (const Lines& lines : files) linter.Lint("npc.txt", LineBuffer(lines), log);
  if (kinds) *kinds = log.kinds;
  return log.entries;
}

// The server compiles the code of a conditional comment when it has the
// feature, and skips it as a comment when it has not.
TEST(LintScript, ConditionalCommentsAsTheServerReadsThem) {
  const Entry tooMany{"next takes no arguments, not 1", 2};
  const struct {
    Lines body;
    Entries expected;
  } cases[] = {
      {{"\t/*@RENEWAL", "\tnext 1;", "\t//@*/"}, {tooMany}},
      {{"\t/*@HERCULES", "\tnext 1;", "\t//@*/"}, {tooMany}},
      {{"\t/*@!PRERENEWAL", "\tnext 1;", "\t//@*/"}, {tooMany}},
      {{"\t/*@RENEWAL*/", "\tnext 1;", "\t//@*/"}, {tooMany}},
      {{"\t/*@RENEW", "\tnext 1;", "\t//@*/"}, {tooMany}},  // a beginning of a feature's name, as the server compares
      {{"\t/*@!PRERENEWAL*/ mes \"a\", \"b\"; //@*/", "\tnext 1;"},
       {{"mes takes 0 to 1 arguments, not 2", 1}, tooMany}},
      // Nearest valid forms: skipped code, and comments that are no markers.
      {{"\t/*@PRERENEWAL", "\tnext 1;", "\t//@*/"}, {}},
      {{"\t/*@!RENEWAL", "\tnext 1;", "\t//@*/"}, {}},
      {{"\t/*@!RENEWAL*/", "\tnext 1;", "\t//@*/"}, {}},
      {{"\t/*@RE", "\tnext 1;", "\t//@*/"}, {}},          // too short a name: a plain comment
      {{"\t/*@Renewal", "\tnext 1;", "\t//@*/"}, {}},     // capitals only
      {{"\tmes \"/*@RENEWAL\"; // /*@RENEWAL", "\t/* /*@RENEWAL", "\tnext 1;", "\t*/"}, {}},
  };
  // Each case is one file in a run of its own.
  for (const auto& c : cases) {
    EXPECT_EQ(LintOnServer({InBlock(c.body)}), c.expected) << test::ShownLines(c.body);
  }
  // A header in a compiled comment opens its block; one in a skipped comment
  // does not, so its twin outside is no repeated name.
  EXPECT_EQ(LintOnServer({{"/*@RENEWAL", kHeader, "\tnext 1;", "}", "//@*/", "/*@PRERENEWAL", kHeader, "}", "//@*/"}}),
            (Entries{{"next takes no arguments, not 1", 2}}));
  // A feature the root does not tell of is skipped, with one note a run.
  std::vector<EntryKind> kinds;
  // Two skipped features in one file: one the root leaves open, one it has never heard of.
  Lines graded = InBlock({"\t/*@LOADGRADESCRIPTS", "\tnext 1;", "\t//@*/", "\t/*@NOSUCHFEATURE*/ next 1; //@*/"});
  Lines again = graded;
  again[0] = kGuard;
  EXPECT_EQ(LintOnServer({graded, again}, &kinds),
            (Entries{{"Conditional comments on LOADGRADESCRIPTS are skipped: the server's root does not tell whether "
                      "it has that feature",
                      1},
                     {"Conditional comments on NOSUCHFEATURE are skipped: the server's root does not tell whether it "
                      "has that feature",
                      4}}));
  // These are notes, not problems, unlike every entry Lint accepts.
  EXPECT_EQ(kinds, (std::vector<EntryKind>{EntryKind::Note, EntryKind::Note}));
  // Without a server's root they are comments.
  EXPECT_EQ(Lint(InBlock({"\t/*@RENEWAL", "\tmes \"a\" mes \"b\";", "\t//@*/"})), Entries{});
  // Markers by the hundred thousand, on one line and on as many lines.
  std::string markers;
  for (int k = 0; k < 100000; ++k) markers += "/*@RENEWAL ";
  EXPECT_EQ(LintOnServer({InBlock({markers + "next 1;"})}), (Entries{{"next takes no arguments, not 1", 1}}));
  Lines nested(100000, "/*@PRERENEWAL");
  nested.push_back("next 1; //@*/");
  nested.push_back("next 2;");
  EXPECT_EQ(LintOnServer({InBlock(nested)}), (Entries{{"next takes no arguments, not 1", 100002}}));
}

// A call the chosen mode never makes, or one is_function() guards, is no
// call of a missing function.
TEST(LintScript, CallfuncInItsFlow) {
  const auto lint = [](const Lines& body) {
    FunctionNames functions;
    // F_Here is known, so the last case's call after the if statement passes.
    functions.Insert("F_Here", true);
    const NameTables tables = Dictionary();
    // Both arguments are needed here: the function set turns the callfunc check on, and the server
    // supplies the feature values.
    ScriptLinter linter(tables, std::move(functions), FeaturedServer());
    RecordingLog log;
    linter.Lint("npc.txt", LineBuffer(InBlock(body)), log);
    return log.entries;
  };
  const auto missing = [](int line) {
    return Entry{"Function F_Gone is defined in no script: the script stops here when it runs", line};
  };
  const std::vector<Case> cases = {
      {{"\tif (RENEWAL) callfunc \"F_Gone\";"}, {missing(1)}},
      {{"\tif (!RENEWAL || BaseLevel > 10)", "\t\tcallfunc \"F_Gone\";"}, {missing(2)}},
      {{"\tif (!RENEWAL)", "\t\tmes \"a\";", "\telse", "\t\tcallfunc \"F_Gone\";"}, {missing(4)}},
      {{"\tif (!RENEWAL) mes \"a\";", "\tcallfunc \"F_Gone\";"}, {missing(2)}},
      {{"\tif (is_function(\"F_Other\")) callfunc \"F_Gone\";"}, {missing(1)}},
      {{"\tif (!is_function(\"F_Gone\")) callfunc \"F_Gone\";"}, {missing(1)}},
      {{"\tif (.@x) {", "\t} else if (!RENEWAL) {", "\t\tmes \"a\";", "\t} else {", "\t\tcallfunc \"F_Gone\";", "\t}"},
       {missing(5)}},
      // Nearest valid forms: the condition is false in renewal mode, or guards.
      {{"\tif (!RENEWAL && BaseJob == Job_Novice && .@q > 0) {", "\t\t// a comment", "\t\tcallfunc \"F_Gone\";",
        "\t}"},
       {}},
      {{"\tif (!RENEWAL) callfunc \"F_Gone\";", "\tif (PRERENEWAL) callfunc \"F_Gone\";",
        "\tif (!checkre(0)) callfunc \"F_Gone\";", "\tif ((.@x || .@y) && !RENEWAL) callfunc \"F_Gone\";"},
       {}},
      {{"\tif (is_function(\"F_Gone\")) callfunc \"F_Gone\";", "\tif (is_function(\"F_Gone\") && .@x) {",
        "\t\tcallfunc \"F_Gone\", 1;", "\t}"},
       {}},
      {{"\tif (.@x) {", "\t} else if (!RENEWAL) {", "\t\tcallfunc \"F_Gone\";", "\t}", "\tcallfunc \"F_Here\";"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(lint(c.lines), c.expected) << test::ShownLines(c.lines);
}

// A map the server's map list does not hold: in a header, at either end of
// a warp, in a spawn line or a map flag, and where warp names it.
TEST(LintScript, MapsTheServerDoesNotKnow) {
  const auto missing = [](const char* map, int line) {
    return Entry{"Map " + std::string(map) + " is not in the server's map list", line};
  };
  const std::vector<Case> cases = {
      {{"harrowmoor,150,150,4\tscript\tHealer\t100,{", "}"}, {missing("harrowmoor", 0)}},
      {{"Harrowmere,150,150,4\tshop\tTools\t4_M_01,501:-1"}, {missing("Harrowmere", 0)}},  // byte for byte
      {{"harrowmere,10,10,0\twarp\thar001\t1,1,harrowmoor,200,180"}, {missing("harrowmoor", 0)}},
      {{"harrowmoor,10,10,0\twarp\thar001\t1,1,harrowmere,200,180"}, {missing("harrowmoor", 0)}},
      {{"harrowmoor,0,0,0,0\tmonster\tSlime\t1002,1"}, {missing("harrowmoor", 0)}},
      {{"harrowmoor\tmapflag\tnosave"}, {missing("harrowmoor", 0)}},
      {InBlock({"\twarp \"harrowmoor\", 150, 150;", "\tif (.@x) warp(\"1@lamtern.gat\", 1, 1);"}),
       {missing("harrowmoor", 1), missing("1@lamtern", 2)}},
      // Nearest valid forms.
      {{"harrowmere,150,150,4\tscript\tHealer\t100,{", "\twarp \"harrowmere_fild\", 1, 1;",
        "\twarp \"1@lantern.gat\", 1, 1;", "\twarp \"Random\", 0, 0;", "\twarp \"SavePoint\", 0, 0;",
        "\twarp \"Save\", 0, 0;", "\twarp .@map$, 1, 1;", "\twarp \"harrow\" + \"moor\", 1, 1;", "}",
        "-\tscript\tFloating\t-1,{", "}", "harrowmere,10,10,0\twarp\thar001\t1,1,harrowmere_fild,200,180",
        "harrowmere_fild,0,0,0,0\tmonster\tSlime\t1002,1", "harrowmere\tmapflag\tnosave",
        "function\tscript\tF_Maps\t{", "}"},
       {}},
  };
  // Each case is one file in a run of its own with FeaturedServer.
  for (const Case& c : cases) EXPECT_EQ(LintOnServer({c.lines}), c.expected) << test::ShownLines(c.lines);
  // Without a map list no map is reported.
  const NameTables tables = Dictionary();
  // Server names with no maps added: nothing is checked.
  ScriptLinter linter(tables, std::nullopt, ServerNames{});
  RecordingLog log;
  linter.Lint("npc.txt", LineBuffer(Lines{"harrowmoor\tmapflag\tnosave"}), log);
  EXPECT_EQ(log.entries, Entries{});
}

TEST(LintScript, EntriesComeInTheOrderOfTheirLines) {
  EXPECT_EQ(Lint({kHeader, "\tmes \"a;", "\tclose);", "", "harrowmere,0,0,0,0\tmonster\tGhost\t9999,1", "{"}),
            (Entries{{"Block not closed", 0},
                     {"Unterminated string", 1},
                     {"Unmatched )", 2},
                     {"Monster ID 9999 is not in the monster dictionary", 4},
                     {"Block not closed", 5}}));
  // An empty file and one of blank lines give no entries.
  EXPECT_EQ(Lint({}), Entries{});
  EXPECT_EQ(Lint({"", "", ""}), Entries{});
}

// Golden cases: tests/data/lint-script/<case>/ holds a folder of scripts
// linted in one run, in the order of their paths, and expected.txt, the
// entries as the batch front end prints them: FILE:N: TEXT.
namespace fs = std::filesystem;

// Each entry directly under VT_TEST_DATA/lint-script is one case. The list is built when the suite
// is instantiated and sorted so the cases run in a fixed order.
std::vector<fs::path> GoldenCases() {
  std::vector<fs::path> cases;
  for (const auto& c : fs::directory_iterator(fs::path(VT_TEST_DATA) / "lint-script")) cases.push_back(c.path());
  std::sort(cases.begin(), cases.end());
  return cases;
}

class LintScriptGolden : public ::testing::TestWithParam<fs::path> {};

// Loads the name tables from the sample dictionary and stops if the load is not complete. It
// gathers every file below the case folder except expected.txt, as relative paths with forward
// slashes, sorted. One linter lints them all, so repeats across files are reported.
TEST_P(LintScriptGolden, ReportsExactlyThePlantedProblems) {
  const fs::path dir = GetParam();
  NameTables tables;
  LineBuffer mobView, itemView;
  test::RecordingPrompt prompt;
  ASSERT_TRUE(ReloadEngDB(mobView, itemView, tables, {VT_SAMPLE_DIC}, prompt).complete);

  std::vector<std::string> files;
  for (const auto& f : fs::recursive_directory_iterator(dir)) {
    if (f.is_regular_file() && f.path().filename() != "expected.txt") {
      // Relative, generic paths make the printed names match expected.txt on any platform.
      files.push_back(fs::relative(f.path(), dir).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  ScriptLinter linter(tables);
  std::string printed;
  for (const std::string& file : files) {
    RecordingLog log;
    linter.Lint(file, LineBuffer(ReadTextFile((dir / file).string())), log);
    for (const Entry& e : log.entries) printed += file + ":" + IntToStr(e.line + 1) + ": " + e.text + "\n";
  }
  // Compared byte for byte with the stored file.
  EXPECT_EQ(printed, test::ReadBytes((dir / "expected.txt").string()));
}

// Case names are built from each folder name, with every character that is not a letter or digit
// turned into '_', since gtest accepts only those in test names.
INSTANTIATE_TEST_SUITE_P(Cases, LintScriptGolden, ::testing::ValuesIn(GoldenCases()), [](const auto& info) {
  std::string name = info.param.filename().string();
  for (char& c : name) {
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace vt
