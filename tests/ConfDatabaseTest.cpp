/*
 * Checks ParseConfDatabase, which reads a libconfig-style database text such as item_db or mob_db.
 * It returns entries with an Id, a line, an alias, a name and the byte range of the name as
 * written, plus notes for entries it passes over. On text the servers' reader refuses, it throws
 * DatabaseSyntaxError carrying a line and a message. Render flattens a result so that whole
 * fixtures compare as text. ConfNameText is tested as the reader's inverse: a name it writes into
 * an entry's name range reads back unchanged. Further tests cover hostile bytes, very large files,
 * deep nesting, and a large file read in two halves that must match a single reading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "BadInput.h"
#include "dict/ConfDatabase.h"

namespace vt {
namespace {

// One line per entry, "ID@LINE ALIAS|NAME" (~ for an absent text), then one
// per skipped entry, "skip@LINE MESSAGE".
std::string Render(const ParsedDatabase& db) {
  // Entries come first, then the skips, so their relative order is not compared.
  std::string out;
  for (const DatabaseEntry& e : db.entries) {
    out += std::to_string(e.id) + "@" + std::to_string(e.line) + " " + e.alias.value_or("~") + "|" +
           e.name.value_or("~") + "\n";
  }
  // A skip's line is its Id's line, or the line of its "{" when it has no Id, as the no-Id fixture
  // shows.
  for (const DatabaseSkip& s : db.skipped) out += "skip@" + std::to_string(s.line) + " " + s.message + "\n";
  return out;
}

// One whole-file case for ReadsTheFixtures; name is used only as the trace label.
struct Fixture {
  const char* name;
  std::string text;
  std::string expected;  // as Render gives it
};

// Built once and kept for the test's lifetime. In mob_db the alias is SpriteName and in item_db it
// is AegisName, wherever it stands in the entry; a list of any other name gives no entries, and
// settings in nested groups, lists or arrays never become the entry's.
const std::vector<Fixture>& Fixtures() {
  // Ids are read as the servers' reader does: a sign, an L or LL suffix and 0x hex are accepted,
  // so 0XaLL gives 10. An Id that is text, a float or a group is skipped as not numeric, one past
  // 32 bits as out of range, and a non-group element of the list as not a group.
  static const std::vector<Fixture> fixtures = {
      {"empty", "", ""},
      {"comments only", "// a\n# b\n/* c\n d */\n", ""},
      {"entries with every comment kind",
       "//===== Harrowmere items =====\n"
       "/* block\n   comments */\n"
       "item_db: (\n"
       "{\n"
       "\t// comment\n"
       "\tId: 501\n"
       "\tAegisName: \"Red_Tonic\"   # hash comment\n"
       "\tName: \"Red Tonic\"  /* inline */\n"
       "\tType: \"IT_HEALING\"\n"
       "},\n"
       "{\n"
       "\tId: 0x3EA\n"
       "\tAegisName: \"Gloam_Jelly\"\n"
       "\tName: \"Gloam \" \"Jelly\"\n"
       "},\n"
       ")\n",
       "501@6 Red_Tonic|Red Tonic\n1002@12 Gloam_Jelly|Gloam Jelly\n"},
      {"= and ; and , as the servers' reader allows",
       "item_db = ( { Id = 7; AegisName = \"Ash_Twig\", Name = \"Ash Twig\"; }, { Id: 8 Name: \"Eight\" } )",
       "7@0 Ash_Twig|Ash Twig\n8@0 ~|Eight\n"},
      {"escapes", "item_db: ({ Id: 1 Name: \"Say \\\"Hi\\\" \\\\ \\n\\t\\r\\f\\x41\\X4a \\q \\x4\" })",
       "1@0 ~|Say \"Hi\" \\ \n\t\r\fAJ \\q \\x4\n"},
      {"adjacent texts across lines and comments join",
       "item_db: ({ Id: 1 Name: \"Gl\" // part\n \"oam\" /* x */ <\" Jelly\"> })", "1@0 ~|Gloam Jelly\n"},
      {"a text may span lines", "item_db: ({\nId: 1\nName: \"two\nlines\"\n})", "1@1 ~|two\nlines\n"},
      {"blocks hold quotes, brackets and comment markers",
       "item_db: (\n"
       "{\n"
       "\tId: 601\n"
       "\tScript: <\"\n"
       "\t\tmes \"Name: \\\"x\\\"\"; } ) // not a comment /* nor this\n"
       "\t\tcallfunc \"F_Rand\";\n"
       "\t\">\n"
       "\tName: \"Wing of Fly\"\n"
       "\tOnEquipScript: <\" bonus bStr,1; \">\n"
       "},\n"
       ")\n",
       "601@2 ~|Wing of Fly\n"},
      {"in a block a quote pairs with the byte after it, so \"\"> does not end it",
       "item_db: ({ Id: 1 Script: <\" a \"\"> Name: \"Hidden\" \"> Name: \"Shown\" })", "1@0 ~|Shown\n"},
      {"settings of nested groups and lists are not the entry's",
       "item_db: (\n"
       "{\n"
       "\tName: \"Outer\"\n"
       "\tTrade: { Name: \"Inner\"; Id: 99 }\n"
       "\tJob: [\"Novice\", \"Swordsman\",]\n"
       "\tDrops: ( { Id: 5 Name: \"Deep\" AegisName: \"Deep_Alias\" }, (1, 2.5, -.5e3, true, FALSE), )\n"
       "\tId: 700\n"
       "\tAegisName: \"Outer_Alias\"\n"
       "},\n"
       ")\n",
       "700@6 Outer_Alias|Outer\n"},
      {"numbers the servers' reader accepts as Ids",
       "mob_db: ({ Id: +12 }, { Id: -3 }, { Id: 12L }, { Id: 0x7fffffff }, { Id: 0XaLL }, { Id: 2147483647 },"
       " { Id: -2147483648 })",
       "12@0 ~|~\n-3@0 ~|~\n12@0 ~|~\n2147483647@0 ~|~\n10@0 ~|~\n2147483647@0 ~|~\n-2147483648@0 ~|~\n"},
      {"an escaped quote in a text of any setting leaves the text open",
       "item_db: ({ Id: 501 AegisName: \"Red_Potion\" Name: \"Red Potion\" Script: \"mes \\\"hi\\\";\" },)",
       "501@0 Red_Potion|Red Potion\n"},
      {"both lists in one file, each with its own alias key",
       "mob_db: (\n"
       "{ Id: 1002 SpriteName: \"PUDDLE\" Name: \"Puddle\" Drops: { Gloam_Jelly: 7000 } },\n"
       "{ Id: 1003 AegisName: \"ONLY_AEGIS\" },\n"
       ")\n"
       "item_db: (\n"
       "{ Id: 501 SpriteName: \"Sprite_First\" AegisName: \"Red_Tonic\" },\n"
       "{ Id: 502 AegisName: \"Own\" SpriteName: \"Other\" },\n"
       ")\n"
       "other: ( { Id: 9 Name: \"Not an entry\" } )\n",
       "1002@1 PUDDLE|Puddle\n1003@2 ONLY_AEGIS|~\n501@5 Red_Tonic|~\n502@6 Own|~\n"},
      {"entries without a numeric Id are passed over",
       "item_db: (\n"
       "{ AegisName: \"No_Id\" },\n"
       "{\n Id: \"501\" },\n"
       "{\n Id: 1.5 },\n"
       "{\n Id: { x: 1 } },\n"
       "{\n Id: 2147483648 },\n"
       "{\n Id: -2147483649 },\n"
       "7,\n"
       "{ Id: 502 Inherit: true },\n"
       ")\n",
       "502@13 ~|~\n"
       "skip@1 Entry has no numeric Id\nskip@3 Entry has no numeric Id\nskip@5 Entry has no numeric Id\n"
       "skip@7 Entry has no numeric Id\nskip@9 Entry Id is out of range\nskip@11 Entry Id is out of range\n"
       "skip@12 Entry is not a group { }\n"},
      {"a byte order mark, CR LF and CR line breaks",
       "\xEF\xBB\xBFitem_db: (\r\n{\r\nId: 1\r\nName: \"A\"\r\n},\r{\rId: 2 /* c */\r}\r)", "1@2 ~|A\n2@6 ~|~\n"},
      {"names are bytes of any code page",
       "item_db: ({ Id: 1 Name: \"\xCA\xF0\xE0\xF1\xED\xE0\xFF\" AegisName: \"\xE9t\xE9\" })",
       "1@0 \xE9t\xE9|\xCA\xF0\xE0\xF1\xED\xE0\xFF\n"},
  };
  return fixtures;
}

TEST(ConfDatabase, ReadsTheFixtures) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    // Each fixture is read whole; the trace names the fixture that fails.
    const ParsedDatabase db = ParseConfDatabase(f.text);
    EXPECT_EQ(Render(db), f.expected);
    // No fixture holds a top-level @include, so imports stay empty.
    EXPECT_TRUE(db.imports.empty());
    for (const DatabaseEntry& e : db.entries) {
      // A name and its byte range are present together.
      ASSERT_EQ(e.name.has_value(), e.nameBytes.has_value());
      if (!e.nameBytes) continue;
      ASSERT_LE(e.nameBytes->end, f.text.size());
      ASSERT_LT(e.nameBytes->begin, e.nameBytes->end);
      // The range starts at the opening quote or <" and ends at the closing quote or ">, so it
      // covers the name exactly as written.
      EXPECT_NE(std::string("\"<").find(f.text[e.nameBytes->begin]), std::string::npos);
      EXPECT_NE(std::string("\">").find(f.text[e.nameBytes->end - 1]), std::string::npos);
    }
  }
}

// One entry, Id 1, with more settings after its Id.
std::string EntryWith(const std::string& settings) { return "item_db: ({ Id: 1 " + settings + " })\n"; }

// A pair of texts one rule tells apart.
struct TokenRule {
  const char* rule;
  std::string valid;    // reads as the entry with Id 1
  std::string invalid;  // the nearest text the servers' reader refuses
  const char* message;
};

// Each token rule of the servers' libconfig scanner and grammar, with the
// nearest form it refuses.
TEST(ConfDatabase, ReadsEachTokenAsTheServersScannerDoesAndRefusesTheNearestInvalidForm) {
  // Each invalid text differs from its valid one as little as possible, so the message pins down
  // the rule. For example, -0x1F reads as -0 followed by a name x1F, hence the missing ":".
  const TokenRule rules[] = {
      {"a name may begin with a digit", EntryWith("Drops: { 3rd_Floor_Pass: 1000 }"),
       EntryWith("Drops: { _3rd_Floor_Pass: 1000 }"), "Setting name missing"},
      {"a name holds - . * and _", EntryWith("*a.b-c_d: 1"), EntryWith("a'b: 1"), "Missing : after a setting name"},
      {"a word that is a whole number is no name", EntryWith("3rd: 1"), EntryWith("3: 1"), "Setting name missing"},
      {"nor is one that is a whole float", EntryWith("1.2.3: 1"), EntryWith("1.2: 1"), "Setting name missing"},
      {"an integer may hold _", EntryWith("Delay: 1_400"), EntryWith("Delay: _1400"), "Value missing"},
      {"a 64-bit integer ends in L or LL", EntryWith("Exp: 12LL"), EntryWith("Exp: 12LLL"), "Value missing"},
      {"hex has no sign", EntryWith("Flags: 0x1F"), EntryWith("Flags: -0x1F"), "Missing : after a setting name"},
      {"a float needs a point or an exponent", EntryWith("Rate: -.5e3"), EntryWith("Rate: 1.2.3"), "Value missing"},
      {"booleans in any case", EntryWith("Flag: TrUe"), EntryWith("Flag: yes"), "Value missing"},
      {"a text block is <\" then \">", EntryWith("Script: <\" a \"b\" \">"), EntryWith("Script: < \" a \">"),
       "Value missing"},
      {"adjacent texts join into one value", EntryWith("Name: \"a\" \"b\""), EntryWith("Name: \"a\", \"b\""),
       "Setting name missing"},
      {"@include stands at the start of a line", "@include \"db/extra.conf\"\n" + EntryWith(""),
       EntryWith("@include \"db/extra.conf\""), "Setting name missing"},
      {"a // comment runs to the LF, past a lone CR", EntryWith("x: 1 // a\rName: \"B\"\n Name: \"A\""),
       EntryWith("x: 1 // a\nName: \"B\"\n Name: \"A\""), "Duplicate setting Name"},
      {"# and /* */ comments", EntryWith("x: 1 # a\n/* b */"), EntryWith("x: 1 / a"), "Setting name missing"},
      {"a /* comment left open ends with the file", EntryWith("") + "/* open", "item_db: ({ Id: 1 /* open })",
       "Missing } to close this {"},
      {"= or : after a name", EntryWith("x = 1"), EntryWith("x == 1"), "Value missing"},
      {"; or , after a setting", EntryWith("x: 1; y: 2, z: 3"), EntryWith("x: 1;; y: 2"), "Setting name missing"},
      {"an array holds values of one type", EntryWith("Job: [1, 0x2, 3]"), EntryWith("Job: [1, \"2\"]"),
       "Array values of different types"},
      {"a decimal past 32 bits is a 64-bit integer", EntryWith("Exp: [1L, 3000000000]"),
       EntryWith("Exp: [1, 3000000000]"), "Array values of different types"},
      {"an array holds no groups or lists", EntryWith("Sets: ([1], { a: 1 })"), EntryWith("Sets: [[1]]"),
       "An array holds only numbers, texts and booleans"},
      {"a group may name a setting twice, as drop lists do, but not an entry's own keys",
       EntryWith("Drops: { Apple: 1000 Apple: 150 }"), EntryWith("Name: \"A\" Name: \"A\""), "Duplicate setting Name"},
  };
  for (const TokenRule& r : rules) {
    SCOPED_TRACE(r.rule);
    const ParsedDatabase db = ParseConfDatabase(r.valid);
    // The valid text must yield exactly one entry with Id 1, whatever else it holds.
    ASSERT_EQ(db.entries.size(), 1u);
    EXPECT_EQ(db.entries[0].id, 1);
    // Only the message is compared here; lines are checked by the broken-file test.
    try {
      ParseConfDatabase(r.invalid);
      ADD_FAILURE() << "no error for " << r.invalid;
    } catch (const DatabaseSyntaxError& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
}

TEST(ConfDatabase, AnIncludedFileIsNamedInANote) {
  // An @include inside a list is not followed. It becomes a skip note, and the entries after it
  // are still read.
  const ParsedDatabase db = ParseConfDatabase("item_db: (\n  @include \"db/item_extra.conf\"\n{ Id: 1 })");
  ASSERT_EQ(db.skipped.size(), 1u);
  EXPECT_EQ(db.skipped[0].line, 1);
  EXPECT_EQ(db.skipped[0].message, "Included file not read: db/item_extra.conf");
  EXPECT_EQ(db.entries.size(), 1u);
}

// A text the reader must refuse, with the 0-based line and message it must report.
struct BrokenFile {
  std::string text;
  int line;
  std::string message;
};

TEST(ConfDatabase, BrokenFilesGiveTheirLineAndWhatIsWrong) {
  const BrokenFile cases[] = {
      {"item_db: (\n{ Id: 1\nName: \"Red Tonic\n})\n", 2, "Unterminated string"},
      {"item_db: (\n{ Id: 1 Name: \"x\\\"})", 1, "Unterminated string"},
      {"item_db: (\n{ Id: 1\nScript: <\" mes \"hi\";\n\"\n})\n", 2, "Unterminated text block: <\" without \">"},
      {"item_db: (\n{ Id: 1 }\n/* open\n)\n", 0, "Missing ) to close this ("},
      {"item_db: (\n{ Id: 1 },\n", 0, "Missing ) to close this ("},
      {"item_db: (\n{\nId: 1\n", 1, "Missing } to close this {"},
      {"item_db: (\n{\nId: 1\n)\n", 3, "Missing } before )"},
      {"item_db: (\n{ Job: [1, 2 }\n)\n", 1, "Missing ] before }"},
      {"item_db: (\n{ Id: 1 }\n))\n", 2, "Unexpected )"},
      {"item_db: (\n{ Id: }\n)\n", 1, "Value missing"},
      {"item_db: (\n{ Id: 1\nType: IT_ETC }\n)\n", 2, "Value missing"},
      {"item_db: (\n{ Id: 1\nName: }\n)\n", 2, "Value missing"},
      {"item_db: (\n{ Id: 1,, }\n)\n", 1, "Setting name missing"},
      {"item_db: (\n{ \"Id\": 1 }\n)\n", 1, "Setting name missing"},
      {"item_db: (\n{ Id 1 }\n)\n", 1, "Missing : after a setting name"},
      {"item_db: (\n{ Id: -0x10 }\n)\n", 1, "Missing : after a setting name"},  // no sign before 0x: -0, then x10
      {"item_db: (\n{ Id: 1 }\n{ Id: 2 }\n)\n", 2, "Missing , between values"},
      {"item_db: (\n{ Id: 1\nName: \"A\"\nName: \"B\" }\n)\n", 3, "Duplicate setting Name"},
      {"item_db: (\r\n{\r\nId: 1\r\n)", 3, "Missing } before )"},
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseConfDatabase(c.text);
      ADD_FAILURE() << "no error";
    } catch (const DatabaseSyntaxError& e) {
      // Line() and what() are both checked, so a right message on the wrong line fails.
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

// Names written in every way the reader joins and decodes.
const char kNamesFile[] =
    "item_db: (\n"
    "{ Id: 1 AegisName: \"Red_Tonic\" Name: \"Red Tonic\" Script: <\" mes \"Name: \\\"x\\\"\"; \"> },\n"
    "{ Id: 2 Name: \"Say \\\"Hi\\\"\" /* between */ \"!\" Sub: { Name: \"Inner\" } },\n"
    "{ Name: <\"Block\"> Id: 3 },\n"
    ")\n"
    "mob_db: ( { Id: 4 SpriteName: \"PUDDLE\" Name: \"\xCF\xF3\xE4\xE5\xEB\xFC\" } )\n";

// Entry 2's name joins two texts across a comment, and its range covers both with the comment
// between; the Name inside Sub and the one inside the Script block are not the entry's.
TEST(ConfDatabase, NameBytesAreTheNameAsWritten) {
  const std::string text = kNamesFile;
  const ParsedDatabase db = ParseConfDatabase(text);
  const std::vector<std::string> written = {"\"Red Tonic\"", "\"Say \\\"Hi\\\"\" /* between */ \"!\"", "<\"Block\">",
                                            "\"\xCF\xF3\xE4\xE5\xEB\xFC\""};
  ASSERT_EQ(db.entries.size(), written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    // Every entry here has a name, so the dereference holds.
    const ByteRange r = *db.entries[i].nameBytes;
    EXPECT_EQ(text.substr(r.begin, r.end - r.begin), written[i]);
  }
}

// Replaces each entry's name range with ConfNameText of each new name. Only that entry's name may
// change; Ids, lines, aliases and the other entries must read as before. The new names include
// quotes, backslashes, control bytes, an empty name, and texts that end or open a block.
TEST(ConfDatabase, ANameWrittenWithConfNameTextReadsBackAndChangesNothingElse) {
  const std::string text = kNamesFile;
  const ParsedDatabase before = ParseConfDatabase(text);
  const std::string newNames[] = {"Say \"Hi\"", "back\\slash\\",         "\xC4\xE8\xEA\xE8\xE9 \xEB\xE5\xF1",
                                  "",           "a\nb\tc\r\x01\x7F\xFF", "\">",
                                  "<\"x\">"};
  for (size_t i = 0; i < before.entries.size(); ++i) {
    for (const std::string& newName : newNames) {
      SCOPED_TRACE(std::to_string(i) + ": " + newName);
      const ByteRange r = *before.entries[i].nameBytes;
      // The new text is spliced over the range alone, so the quoting must hold in whatever
      // surrounds it: a block, joined texts, or plain quotes.
      const std::string changed = text.substr(0, r.begin) + ConfNameText(newName) + text.substr(r.end);
      ParsedDatabase expected = before;
      // Render prints lines too, so a name holding "\n" must not shift the lines of the entries
      // after it.
      expected.entries[i].name = newName;
      EXPECT_EQ(Render(ParseConfDatabase(changed)), Render(expected));
    }
  }
}

TEST(ConfDatabase, ConfNameTextQuotesAndEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"Red Tonic", "\"Red Tonic\""},
      {"Say \"Hi\" \\o/", "\"Say \\\"Hi\\\" \\\\o/\""},
      {"a\nb\tc\rd\fe\x01\x1F\x7F", "\"a\\nb\\tc\\rd\\fe\\x01\\x1F\\x7F\""},
      {"\xCA\xF0\xE0\xF1\xED\xE0\xFF // # /* <\"", "\"\xCA\xF0\xE0\xF1\xED\xE0\xFF // # /* <\\\"\""},
      {"", "\"\""},
  };
  // Control bytes and DEL become \x with two uppercase hex digits. Bytes from 128 up, and comment
  // or block markers, stay as they are inside the quotes.
  for (const auto& [name, quoted] : cases) EXPECT_EQ(ConfNameText(name), quoted);

  // All 256 byte values, NUL included, must survive ConfNameText and the reader.
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const ParsedDatabase db = ParseConfDatabase("item_db: ({ Id: 1 Name: " + ConfNameText(everyByte) + " })");
  ASSERT_EQ(db.entries.size(), 1u);
  EXPECT_EQ(db.entries[0].name, everyByte);
}

// Whatever the bytes, the reader either throws DatabaseSyntaxError or returns no entries; any
// other exception escapes the test and fails it.
TEST(ConfDatabase, BadInputsEndInEntriesOrASyntaxError) {
  for (const test::BadInput& input : test::BadInputs()) {
    SCOPED_TRACE(input.name);
    try {
      const ParsedDatabase db = ParseConfDatabase(input.bytes);
      EXPECT_TRUE(db.entries.empty());
    } catch (const DatabaseSyntaxError&) {
    }
  }
}

TEST(ConfDatabase, LargeFilesAreReadWhole) {
  std::string many = "item_db: (\n";
  for (int id = 0; id < 100000; ++id) {
    many += "{\n\tId: " + std::to_string(id) + "\n\tAegisName: \"Tonic_" + std::to_string(id) +
            "\"\n\tName: \"Tonic\"\n\tScript: <\" heal 1; \">\n},\n";
  }
  many += ")\n";
  const ParsedDatabase db = ParseConfDatabase(many);
  ASSERT_EQ(db.entries.size(), 100000u);
  EXPECT_EQ(db.entries.back().id, 99999);
  EXPECT_EQ(db.entries.back().line, 2 + 99999 * 6);
  EXPECT_EQ(db.entries.back().alias, "Tonic_99999");

  // A script block of 10 MB full of what ends other values.
  std::string block = "item_db: ({ Id: 1 Script: <\"";
  while (block.size() < (10u << 20)) block += "mes \"a\"; }) // \" /* \n";
  block += "\"> Name: \"After\" })";
  const ParsedDatabase big = ParseConfDatabase(block);
  ASSERT_EQ(big.entries.size(), 1u);
  EXPECT_EQ(big.entries[0].name, "After");
}

// A large database is read in two halves at once, the second from a line
// that begins with "{" past the middle. Whatever stands there, the entries,
// their lines and aliases and the notes are those of one reading from start
// to end, and a fault is found where it is. Each entry names a sprite before
// its item alias: which is the alias depends on the list it is in.
TEST(ConfDatabase, ALargeDatabaseReadsAsOneWhereverItsMiddleFalls) {
  constexpr int kEntries = 12000;  // past 1 MB
  // Entries first to last, each with the script script(k) gives; "no Id":
  // an entry without one.
  const auto entries = [](int first, int last, const std::function<std::string(int)>& script) {
    // Each entry spans seven lines from "{" to "},", with its Id on the second, unless its script
    // adds line breaks.
    std::string text;
    for (int k = first; k < last; ++k) {
      const std::string body = script(k), id = std::to_string(k);
      // The sentinel "no Id" yields an entry with a Name only, which the reader must skip with a
      // note.
      if (body == "no Id") {
        text += "{\n\tName: \"Nameless\"\n},\n";
        continue;
      }
      text += "{\n\tId: " + id + "\n\tSpriteName: \"Sprite_" + id + "\"\n\tAegisName: \"Tonic_" + id +
              "\"\n\tName: \"Tonic " + id + "\"\n\tScript: <\"" + body + "\">\n},\n";
    }
    return text;
  };
  // What a reading from start to end gives: each "\tId: " line's entry in a
  // list of items or monsters, and its alias by the list it is in.
  const auto expected = [](const std::string& text) {
    std::vector<std::tuple<int32_t, int, std::string>> read;
    std::string alias;  // empty: no database's list
    int line = 0;
    for (size_t at = 0; at < text.size(); ++line) {
      // A list is known by its opening line; an Id inside other_list counts for nothing, and
      // neither does a comment that merely names a list.
      if (text.compare(at, 10, "item_db: (") == 0) alias = "Tonic_";
      if (text.compare(at, 9, "mob_db: (") == 0) alias = "Sprite_";
      if (text.compare(at, 12, "other_list: ") == 0) alias.clear();
      if (text.compare(at, 5, "\tId: ") == 0 && !alias.empty()) {
        // The Id runs to the first CR or LF, so CR LF text gives the same numbers.
        const std::string id = text.substr(at + 5, text.find_first_of("\r\n", at) - at - 5);
        read.emplace_back(std::stoi(id), line, alias + id);
      }
      const size_t next = text.find('\n', at);
      if (next == std::string::npos) break;
      at = next + 1;
    }
    return read;
  };
  const auto plain = [](int) { return std::string(" heal 1; "); };
  struct Case {
    const char* name;
    std::string text;
    size_t skipped;
  };
  // Each case puts at the middle something a reader starting there could take wrongly. These
  // include a second list with another alias key, a list of no database, and a script block or
  // comment full of lines beginning with "{". Others are CR LF breaks and an entry without an Id
  // in each half.
  const Case cases[] = {
      {"entries alike", "item_db: (\n" + entries(0, kEntries, plain) + ")\n", 0},
      {"another list named first, in a comment",
       "// no mob_db here\nitem_db: (\n" + entries(0, kEntries, plain) + ")\n", 0},
      {"a monster list", "mob_db: (\n" + entries(0, kEntries, plain) + ")\n", 0},
      {"two lists, the middle in the second",
       "item_db: (\n" + entries(0, 10, plain) + ")\nmob_db: (\n" + entries(10, kEntries, plain) + ")\n", 0},
      {"a list of no database's past the middle",
       "item_db: (\n" + entries(0, 10, plain) + ")\nother_list: (\n" + entries(10, kEntries, plain) + ")\n", 0},
      {"a script block of lines that begin with { across the middle",
       "item_db: (\n" +
           entries(
               0, kEntries,
               [](int k) { return k == kEntries / 2 - 10 ? std::string(600000, '\n') + "{\n{ },\n" : " heal 1; "; }) +
           ")\n",
       0},
      {"a comment of lines that begin with { across the middle",
       "item_db: (\n" + entries(0, kEntries / 2, plain) + "/*\n" +
           [] {
             // The commented-out entries carry Id 77, which would show among the results if the
             // second half began inside the comment.
             std::string comment;
             while (comment.size() < 600000) comment += "{\n  Id: 77\n},\n";
             return comment;
           }() +
           "*/\n" + entries(kEntries / 2, kEntries, plain) + ")\n",
       0},
      {"CR LF breaks",
       [&] {
         // Every LF becomes CR LF, so line numbers stay the same while the byte offsets shift.
         std::string text = "item_db: (\n" + entries(0, kEntries, plain) + ")\n", crlf;
         for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return crlf;
       }(),
       0},
      {"an entry without Id in each half",
       "item_db: (\n" +
           entries(0, kEntries, [](int k) { return k == 5 || k == kEntries - 5 ? "no Id" : " heal 1; "; }) + ")\n",
       2},
  };
  for (const Case& c : cases) {
    const ParsedDatabase db = ParseConfDatabase(c.text);
    std::vector<std::tuple<int32_t, int, std::string>> read;
    bool names = true;
    for (const DatabaseEntry& e : db.entries) {
      read.emplace_back(e.id, e.line, e.alias.value_or(""));
      // A name range must point at the entry's own Name text in the whole file, for entries read
      // by either half.
      names = names && c.text.compare(e.nameBytes->begin, e.nameBytes->end - e.nameBytes->begin,
                                      "\"Tonic " + std::to_string(e.id) + "\"") == 0;
    }
    EXPECT_EQ(read, expected(c.text)) << c.name;
    EXPECT_TRUE(names) << c.name;
    // Skips are compared by count only: 0 for most cases, 2 for the entries without an Id.
    EXPECT_EQ(db.skipped.size(), c.skipped) << c.name;
    // Handed on one by one, in the same order.
    std::vector<std::tuple<int32_t, int, std::string>> handed;
    // With a callback, each entry is handed over in file order and none is kept in entries.
    const ParsedDatabase none = ParseConfDatabase(
        c.text, [&handed](DatabaseEntry&& e) { handed.emplace_back(e.id, e.line, e.alias.value_or("")); });
    EXPECT_TRUE(none.entries.empty()) << c.name;
    EXPECT_EQ(handed, read) << c.name;
  }

  // A fault in either half is found at its line; in the first, whatever the
  // second holds.
  for (const int faulty : {100, kEntries - 100}) {
    const std::string text =
        "item_db: (\n" +
        entries(0, kEntries, [faulty](int k) { return k == faulty ? std::string("\">\n\tName: \"open") : " x "; }) +
        ")\n";
    try {
      ParseConfDatabase(text);
      ADD_FAILURE() << "entry " << faulty << ": no fault found";
    } catch (const DatabaseSyntaxError& error) {
      // Entry 100 sits in the first half and entry kEntries - 100 in the second; both must report
      // the same line a single reading would.
      EXPECT_EQ(error.Line(), 1 + 7 * faulty + 6) << "entry " << faulty;
    }
  }
}

TEST(ConfDatabase, DeepNestingEndsInAnErrorNotACrash) {
  // 5000 nested lists inside a setting still read as an ordinary entry.
  const std::string shallow = "item_db: ({ Id: 1 Deep: " + std::string(5000, '(') + std::string(5000, ')') + " })";
  EXPECT_EQ(ParseConfDatabase(shallow).entries.size(), 1u);
  std::string groups = "{";
  for (int i = 0; i < 200000; ++i) groups += "a:{";
  // 200000 ( or { stop with a nesting error instead of exhausting the stack, while [ fails on the
  // second bracket, since an array holds no arrays.
  const std::pair<std::string, const char*> cases[] = {
      {std::string(200000, '('), "Brackets nested too deep"},
      {groups, "Brackets nested too deep"},
      {std::string(200000, '['), "An array holds only numbers, texts and booleans"},
  };
  for (const auto& [deep, message] : cases) {
    try {
      ParseConfDatabase("item_db: ({ Id: 1 Deep: " + deep);
      ADD_FAILURE() << "no error";
    } catch (const DatabaseSyntaxError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

}  // namespace
}  // namespace vt
