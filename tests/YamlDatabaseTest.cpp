/*
 * Checks how ParseYamlDatabase, ParseYamlDatabaseWithLibyaml and YamlNameText read and write
 * database files, with each test walking a table of cases. Describe turns a ParsedDatabase into
 * one string per entry, import and skipped entry, so a case compares a single vector. Reading runs
 * either reader, with or without an OnEntry callback, and turns a DatabaseSyntaxError into a
 * string too, so successes and failures compare alike. Names are replaced through their nameBytes
 * and read again to show that a write changes only that name.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "BadInput.h"
#include "dict/YamlDatabase.h"

namespace vt {
namespace {

// One line per entry, import and passed-over entry, so that a case's
// expectation reads like the file: "ID@LINE alias|name|name as written",
// "-" for what is absent.
std::vector<std::string> Describe(std::string_view text, const ParsedDatabase& db) {
  std::vector<std::string> out;
  for (const DatabaseEntry& e : db.entries) {
    // The third field slices the original text by nameBytes, so the expectation shows the name as
    // the file writes it, with quotes, escapes and a block indicator, and "-" when the entry has
    // no range to replace.
    out.push_back(
        std::to_string(e.id) + "@" + std::to_string(e.line) + " " + e.alias.value_or("-") + "|" + e.name.value_or("-") +
        "|" +
        (e.nameBytes ? std::string(text.substr(e.nameBytes->begin, e.nameBytes->end - e.nameBytes->begin)) : "-"));
  }
  for (const DatabaseImport& i : db.imports) {
    out.push_back("import@" + std::to_string(i.line) + " " + i.path + " " + (i.mode.empty() ? "-" : i.mode));
  }
  // Skips come after every entry and import whatever their place in the file, so an expectation
  // lists entries, then imports, then skips.
  for (const DatabaseSkip& s : db.skipped) out.push_back("skip@" + std::to_string(s.line) + " " + s.message);
  return out;
}

struct Case {
  const char* name;
  std::string text;
  std::vector<std::string> expected;
};

TEST(YamlDatabase, ReadsIdsAliasesNamesAndImports) {
  const Case cases[] = {
      {"a database with header, comments, a script block and imports",
       "# Items of Harrowmere\n"
       "Header:\n"
       "  Type: ITEM_DB\n"
       "  Version: 3\n"
       "\n"
       "Body:\n"
       "  # healing\n"
       "  - Id: 501   # the first\n"
       "    AegisName: Red_Tonic\n"
       "    Name: Red Tonic   # shown in shops\n"
       "    Type: Healing\n"
       "    Script: |\n"
       "      itemheal rand(45,65),0;\n"
       "      # Id: 9\n"
       "  - Id: 1002\n"
       "    AegisName: GLOBBIN\n"
       "    Name: \"Globbin: the \\\"pink\\\" one\"\n"
       "Footer:\n"
       "  Imports:\n"
       "  - Path: db/re/item_db_usable.yml\n"
       "  - Path: db/pre-re/item_db.yml\n"
       "    Mode: Prerenewal\n",
       {"501@7 Red_Tonic|Red Tonic|Red Tonic",
        "1002@14 GLOBBIN|Globbin: the \"pink\" one|"
        "\"Globbin: the \\\"pink\\\" one\"",
        "import@19 db/re/item_db_usable.yml -", "import@20 db/pre-re/item_db.yml Prerenewal"}},
      {"flow style and keys in any order",
       "Body: [{Id: 1, Name: Ash Leaf}, {Name: 'It''s', AegisName: ITS, Id: 2}]\n"
       "Footer: {Imports: [{Mode: Renewal, Path: db/extra.yml}]}\n",
       {"1@0 -|Ash Leaf|Ash Leaf", "2@0 ITS|It's|'It''s'", "import@1 db/extra.yml Renewal"}},
      {"nested values, anchors, aliases and merge keys are passed over",
       "Base: &base {Weight: 10}\n"
       "Body:\n"
       "  - Name: Dusk Blade\n"
       "    Flags: {BuyingStore: true, Id: 7}\n"
       "    Jobs: [All, {Id: 8}]\n"
       "    <<: *base\n"
       "    Id: 1201\n"
       "    Extra:\n"
       "      - - Id: 9\n"
       "          Name: Inner\n",
       {"1201@6 -|Dusk Blade|Dusk Blade"}},
      {"names over lines, as block scalars and with an anchor and a tag",
       "Body:\n"
       "  - Id: 10\n"
       "    Name: Long\n"
       "      Walk\n"
       "  - Id: 11\n"
       "    Name: |\n"
       "      Tall\n"
       "      Text\n"
       "\n"
       "  - Id: 12\n"
       "    Name: >-\n"
       "      Folded\n"
       "      Words\n"
       "    # after\n"
       "  - Id: 13\n"
       "    Name: &n !!str # named\n"
       "      Tagged\n",
       {"10@1 -|Long Walk|Long\n      Walk", "11@4 -|Tall\nText\n||\n      Tall\n      Text",
        "12@9 -|Folded Words|>-\n      Folded\n      Words", "13@14 -|Tagged|Tagged"}},
      {"an empty Name, one its anchor runs into, and a block one under its anchor have no bytes to replace; a "
       "missing one is absent",
       "Body:\n  - Id: 1\n    Name:\n    AegisName: A\n  - Id: 2\n    Name: ''\n  - {Id: 3}\n  - Id: 4\n    Name: "
       "&a:b\n  - Id: 5\n    Name: &c\n    >-\n      Five\n",
       {"1@1 A||-", "2@4 -||''", "3@6 -|-|-", "4@7 -|:b|-", "5@9 -|Five|-"}},
      {"an Id is a whole decimal number, written in any style",
       "Body:\n  - Id: +7\n  - Id: -3\n  - Id: '12'\n  - Id: 2147483647\n",
       {"7@1 -|-|-", "-3@2 -|-|-", "12@3 -|-|-", "2147483647@4 -|-|-"}},
      {"entries without a numeric Id are passed over with their line",
       "Body:\n"
       "  - Name: No Id\n"
       "  - Id: abc\n"
       "  - Id: 1.5\n"
       "  - Id: 0x1F\n"
       "  - Id: 2147483648\n"
       "  - Id: +-5\n"
       "  - Id: [1]\n"
       "  - just text\n"
       "  -\n"
       "  - Id: 4\n",
       {"4@10 -|-|-", "skip@1 Entry has no Id", "skip@2 Entry has no numeric Id: its Id is \"abc\"",
        "skip@3 Entry has no numeric Id: its Id is \"1.5\"", "skip@4 Entry has no numeric Id: its Id is \"0x1F\"",
        "skip@5 Entry has no numeric Id: its Id is \"2147483648\"", "skip@6 Entry has no numeric Id: its Id is \"+-5\"",
        "skip@7 Entry has no numeric Id: its Id is \"\"", "skip@8 Entry has no Id", "skip@9 Entry has no Id"}},
      {"a Body or Footer of another shape, and later documents, give nothing",
       "Body: none\nFooter: [a]\nOther:\n  Body:\n    - Id: 5\n---\nBody:\n  - Id: 6\n",
       {}},
      {"nothing but comments", "# nothing\n\n  # here\n", {}},
      {"an empty document", "---\n...\n", {}},
      {"empty", "", {}},
  };
  // SCOPED_TRACE adds the case name to any failure, since every case runs inside one TEST.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(c.text, ParseYamlDatabase(c.text)), c.expected);
  }
}

// libyaml counts characters; the ranges count bytes, and lines are the
// tool's own (CR LF is one break).
TEST(YamlDatabase, NameBytesCountBytesAfterMultiByteCharactersAndABom) {
  // Byte ranges are sliced from the raw text, so "Ягода 😀 Red" must start after the multi-byte
  // comment and the BOM, while lines count a CR LF or a lone CR as one break and the BOM as
  // nothing.
  const Case cases[] = {
      {"UTF-8 before the entry, CR LF",
       "# Größe ☃ 😀\r\nBody:\r\n  - {Note: Ünï, Id: 1, Name: Ягода 😀 Red}\r\n  - Id: 2\r\n    Name: 'é'\r\n",
       {"1@2 -|Ягода 😀 Red|Ягода 😀 Red", "2@3 -|é|'é'"}},
      {"a BOM",
       "\xEF\xBB\xBF"
       "Body:\n  - Id: 1\n    Name: Ö\n",
       {"1@1 -|Ö|Ö"}},
      {"lone CRs", "Body:\r  - Id: 1\r    Name: ä b\r", {"1@1 -|ä b|ä b"}},
      {"UTF-8 between long ASCII runs, LF only",
       "# a comment long enough for several words of ASCII\nBody:\n  - {Note: Ünï, Id: 1, Name: Ягода 😀 Red}\n"
       "  - Id: 2\n    Note: plain ASCII text, more than eight bytes of it\n    Name: 'é'\n",
       {"1@2 -|Ягода 😀 Red|Ягода 😀 Red", "2@3 -|é|'é'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(c.text, ParseYamlDatabase(c.text)), c.expected);
  }
}

// line is the value e.Line() must return; message only has to appear somewhere in what().
struct ErrorCase {
  const char* name;
  std::string text;
  int line;
  std::string message;  // a part of it
};

TEST(YamlDatabase, TextThatIsNotADatabaseThrowsWithItsLine) {
  const ErrorCase cases[] = {
      {"a tab as indentation", "Body:\n  - Id: 1\n\tName: X\n", 2, "tab character that violates indentation"},
      {"an unterminated quote", "Body:\n  - Id: 1\n    Name: \"Red\n\n", 4, "found unexpected end of stream"},
      {"bytes that are not UTF-8 after UTF-8", "Body:\n  - Name: Ягода\r\n  - Name: \xFF\n", 2, "UTF-8"},
      {"a control character", "Body:\n\n  - Name: \x01\n", 2, "control characters"},
      {"a value at the wrong indentation", "Body:\n  - Id: 1\n   Name: X\n", 2, "did not find expected '-' indicator"},
      {"anything after the top-level mapping", "{Body: []}\nextra\n", 1, "did not find expected <document start>"},
      {"a top-level sequence", "# list\n- Id: 1\n", 1, "the file's top level is not a mapping"},
      {"a top-level text", "Red Tonic", 0, "the file's top level is not a mapping"},
      {"an unclosed flow sequence", "Body: [[a, b]\n", 1, "did not find expected ',' or ']'"},
      {"a second Body", "Body:\n  - Id: 1\nHeader: {}\nBody: []\n", 3, "Body given twice at the top level"},
      {"a second Footer", "Footer: {}\nBody: []\nFooter:\n  Imports: []\n", 2, "Footer given twice at the top level"},
      {"nesting too deep", "Body:\n  - Id: 1\n    Deep: " + std::string(100000, '['), 2,
       "Nested deeper than 1000 levels"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A parse that returns is a failure; an exception of any other type escapes the loop and fails
    // the test.
    try {
      ParseYamlDatabase(c.text);
      ADD_FAILURE() << "no error";
    } catch (const DatabaseSyntaxError& e) {
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// text is taken by value, so each call edits its own copy; replace drops end - begin bytes at
// begin and puts `with` there.
std::string Replaced(std::string text, ByteRange range, std::string_view with) {
  return text.replace(range.begin, range.end - range.begin, with);
}

// A translation writes YamlNameText(new name) over an entry's nameBytes: the
// file then reads as before with only that name changed.
TEST(YamlDatabase, WritingANameOverItsBytesChangesOnlyThatName) {
  // The first file mixes plain, block, quoted and flow names, an anchored name copied by an alias,
  // an entry that is a sequence and so is skipped, and an import. The second adds a BOM, CR LF and
  // an Id after its Name. The third repeats Header, which only Body and Footer may not do.
  const std::string files[] = {
      "Body:\n"
      "  - Id: 1\n"
      "    Name: Red Tonic # note\n"
      "    AegisName: Red_Tonic\n"
      "  - Id: 2\n"
      "    Name: |\n"
      "      Tall\n"
      "  - Id: 3\n"
      "    Name: &n \"Quoted \\\" one\"\n"
      "    Copy: *n\n"
      "  - {Id: 4, Name: Flow, AegisName: F}\n"
      "  - [Id, 5]\n"
      "Footer: {Imports: [{Path: x.yml}]}\n",
      "\xEF\xBB\xBF# ☃☃\r\nBody:\r\n  - Id: 7\r\n    Name: Ягода\r\n  - Name: 'Б'\r\n    Id: 8\r\n",
      // A comment right after a quoted name: a plain one would run into it.
      "Header:\n  Version: 3\nHeader: {}\nBody:\n  - Id: 9\n    Name: \"Ember Dust\"#1t\n  - Id: 10\n"
      "    Name: 'It''s'#c  \n    AegisName: X\n",
  };
  // Each new name would change the file's reading if written bare: a colon and space, quotes and a
  // backslash, " #", a boolean word, the empty name, flow brackets and a comma, a line break, a
  // leading "?".
  const std::string newNames[] = {"X: y", "Plain Name", "-&\"\\", "日本語 #1", "true",   "",
                                  "a,b]", "two\nlines", "?nfinite",   "Travel Brochure [Amatsu]"};
  for (const std::string& text : files) {
    const ParsedDatabase before = ParseYamlDatabase(text);
    for (size_t i = 0; i < before.entries.size(); ++i) {
      for (const std::string& name : newNames) {
        SCOPED_TRACE(text + " entry " + std::to_string(i) + " named " + name);
        // Every entry in these files has a name range; without one there would be nothing to write
        // over.
        ASSERT_TRUE(before.entries[i].nameBytes);
        const ParsedDatabase after =
            ParseYamlDatabase(Replaced(text, *before.entries[i].nameBytes,
                                       YamlNameText(name, before.entries[i].nameInFlow, before.entries[i].nameQuoted)));
        ASSERT_EQ(after.entries.size(), before.entries.size());
        for (size_t k = 0; k < after.entries.size(); ++k) {
          // Every other entry keeps its Id, alias and name, and the rewritten one reads back as
          // exactly the new name.
          EXPECT_EQ(after.entries[k].id, before.entries[k].id);
          EXPECT_EQ(after.entries[k].alias, before.entries[k].alias);
          EXPECT_EQ(after.entries[k].name, k == i ? name : before.entries[k].name);
        }
        // Imports and skipped entries must not grow or shrink, so the new text cannot spill into
        // another key or entry.
        EXPECT_EQ(after.imports.size(), before.imports.size());
        EXPECT_EQ(after.skipped.size(), before.skipped.size());
      }
    }
  }
}

TEST(YamlNameText, IsPlainOnlyWhereAYamlReaderReadsTheSameText) {
  // writtenInFlow is declared after written, so its default initializer reads the already-set
  // written; a case gives it only where flow needs more quoting.
  const struct {
    std::string name;
    std::string written;
    std::string writtenInFlow = written;  // where it differs
  } cases[] = {
      // clang-format off
      {"Red Tonic", "Red Tonic"},
      {"Ягода 日本語", "Ягода 日本語"},
      {"say \"hi\" \\ o/", "say \"hi\" \\ o/"},
      {"A#1 a:b It's", "A#1 a:b It's"},
      {"1st Prize", "1st Prize"},
      {"", "\"\""},
      {"Globbin: the pink", "\"Globbin: the pink\""},
      {"Globbin #2", "\"Globbin #2\""},
      {"Key:", "\"Key:\""},
      {"a:?b", "a:?b", "\"a:?b\""},
      {"Apple, Red", "Apple, Red", "\"Apple, Red\""},
      {"Travel Brochure [Amatsu]", "Travel Brochure [Amatsu]", "\"Travel Brochure [Amatsu]\""},
      {"{x}", "\"{x}\""},
      {"[x]", "\"[x]\""},
      {"?nfinite", "?nfinite", "\"?nfinite\""},
      {":colon", ":colon", "\":colon\""},
      {"? spaced", "\"? spaced\""},
      {"- item", "\"- item\""},
      {"?", "\"?\""},
      {"\"quoted\"", "\"\\\"quoted\\\"\""},
      {"back\\slash: x", "\"back\\\\slash: x\""},
      {"-dash", "-dash", "\"-dash\""},
      {"&amp", "\"&amp\""},
      {"*star", "\"*star\""},
      {"!bang", "\"!bang\""},
      {"'single", "\"'single\""},
      {"trailing ", "\"trailing \""},
      {" leading", "\" leading\""},
      {"true", "\"true\""},
      {"Off", "\"Off\""},
      {"YES", "\"YES\""},
      {"n", "\"n\""},
      {"null", "\"null\""},
      {"~", "\"~\""},
      {"<<", "\"<<\""},
      {"123", "\"123\""},
      {"-3", "\"-3\""},
      {"+1.5e3", "\"+1.5e3\""},
      {"0x1F", "\"0x1F\""},
      {".inf", "\".inf\""},
      {".308", "\".308\""},
      {"-.NaN", "\"-.NaN\""},
      {"1:30", "\"1:30\""},
      {"2001-12-14", "\"2001-12-14\""},
      {"tab\there", "\"tab\\there\""},
      {"line\nbreak\r", "\"line\\nbreak\\r\""},
      {std::string("nul\0\x01\x1B\x7F", 7), "\"nul\\0\\x01\\e\\x7F\""},
      {"nel\xC2\x85 c1\xC2\x80 ls\xE2\x80\xA8", "\"nel\\N c1\\x80 ls\\L\""},
      // clang-format on
  };
  // Each written form is read back in a block mapping and in two flow layouts, and must give the
  // original name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(YamlNameText(c.name, false), c.written);
    EXPECT_EQ(YamlNameText(c.name, true), c.writtenInFlow);
    // Read back by libyaml in a block mapping and in a flow one.
    for (const std::string& file : {"Body:\n  - Id: 1\n    Name: " + c.written + "\n",
                                    "Body: [{Id: 1, Name: " + c.writtenInFlow + "}]\n",
                                    "Body:\n  - {Id: 1, Name: " + c.writtenInFlow + "}\n"}) {
      const ParsedDatabase db = ParseYamlDatabase(file);
      ASSERT_EQ(db.entries.size(), 1u);
      EXPECT_EQ(db.entries[0].name, c.name) << file;
    }
  }
}

TEST(YamlNameText, CopiesBytesThatAreNotUtf8IntoQuotes) {
  // Bytes that are not valid UTF-8 are copied as they are inside the quotes; only the quote is
  // escaped.
  EXPECT_EQ(YamlNameText("\xCF\xF0\xE8 \"x\"", false), "\"\xCF\xF0\xE8 \\\"x\\\"\"");
}

TEST(YamlDatabase, LargeAndOddFilesReadInFull) {
  std::string many = "Body:\n";
  for (int id = 0; id < 100000; ++id) {
    many += "  - Id: " + std::to_string(id) + "\n    Name: Item " + std::to_string(id) + "\n";
  }
  const ParsedDatabase manyRead = ParseYamlDatabase(many);
  ASSERT_EQ(manyRead.entries.size(), 100000u);
  EXPECT_EQ(manyRead.entries.back().line, 199999);
  const ByteRange last = *manyRead.entries.back().nameBytes;
  EXPECT_EQ(many.substr(last.begin, last.end - last.begin), "Item 99999");

  std::string bigScript = "Body:\n  - Id: 1\n    Script: |\n";
  // Each script line is 6 + 57 + 1 = 64 bytes, so 10 MiB / 64 = 163840 lines make a 10 MiB block
  // scalar, and the Name after it must still be found.
  for (int i = 0; i < 10 * 1024 * 1024 / 64; ++i) bigScript += "      " + std::string(57, 'x') + "\n";
  bigScript += "    Name: After\n";
  EXPECT_EQ(Describe(bigScript, ParseYamlDatabase(bigScript)), std::vector<std::string>{"1@1 -|After|After"});

  // 990 nested flow sequences stay under the 1000-level limit that the error test hits, so they
  // are passed over and the Name after them is read.
  const std::string deep =
      "Body:\n  - Id: 2\n    Deep: " + std::string(990, '[') + std::string(990, ']') + "\n    Name: Under\n";
  EXPECT_EQ(Describe(deep, ParseYamlDatabase(deep)), std::vector<std::string>{"2@1 -|Under|Under"});
}

// What a reading gives, entries handed on as they are read or kept, or its
// error.
std::vector<std::string> Reading(const std::string& text, bool libyamlAlone, bool streamed) {
  std::deque<DatabaseEntry> handed;
  const OnEntry onEntry = [&handed](DatabaseEntry&& entry) { handed.push_back(std::move(entry)); };
  try {
    // When not streamed, the reference binds to an empty OnEntry temporary, whose lifetime the
    // const reference extends through the call.
    const OnEntry& to = streamed ? onEntry : OnEntry();
    ParsedDatabase db = libyamlAlone ? ParseYamlDatabaseWithLibyaml(text, to) : ParseYamlDatabase(text, to);
    if (streamed) db.entries = handed;
    return Describe(text, db);
  } catch (const DatabaseSyntaxError& e) {
    // An error becomes one string with its line and message, so a failing reading compares with
    // another like any result.
    return {"error@" + std::to_string(e.Line()) + " " + e.what()};
  }
}

// Files in the servers' block layout are read by a reader of our own, the
// rest by libyaml; at the edges of that layout both must read alike, and
// where a file leaves it after some entries were handed on, none is handed
// on twice.
TEST(YamlDatabase, TheBlockLayoutReadsAsLibyamlReadsIt) {
  const std::string entry = "  - Id: 1\n    Name: One\n";
  // The texts sit at the edges of the block layout: odd indentation, tabs, block scalars with
  // blank or less-indented lines, names over lines, flow entries mid-file, anchors, repeated Body
  // keys, non-UTF-8 or control bytes after valid entries, BOMs, lone CRs, extra documents and
  // empty files.
  const std::string texts[] = {
      // clang-format off
      "Body:\n" + entry + "  - Id: 2\n    AegisName: B\n    Name: 'It''s' # q\n    Id: 3\n",
      "Body:\n- Id: 1\n  Name: \"a \\\"b\\\" \\\\\"\n  Drops:\n  - Item: X\n    Rate: 5\n  - Item: Y\nFooter:\n  Imports:\n  - Path: a.yml\n",
      "Body:\n  - Id:\n  - Id: 2\n    Name:\n  - Id: 3\n    Name:  # none\nFooter:\n  Imports:\n    - Path:\n      Mode:",
      "Body:\r\n  - Id: 1\r\n    Name: Crlf Name  \r\n  - just text\r\n  - \"quoted text\"\r\n",
      "Header:\n  Type: ITEM_DB\n\nBody:\n  - Id: 1\n    Script: |\n      a: b # c\n\n        deeper\n\t\n    Name: After\n",
      "Body:\n  - Id: 1\n    Script: >-\n\n      text\n   # less indented\n    Name: X\n",
      "Body:\n  - Id: 1\n    Script: |\n      \n     \n      text\n",
      "Body:\n  - Id: 1\n    Script: |\n      text\n     less\n",
      "Body:\n  - Id: 1\n    Script: |\n    Name: X\n",
      "Body:\n  - Id: 1\n    Script: |\n      text\n   \t tab\n",
      "Body:\n  - Id: 1\n    Name: Two\n      Lines\n",
      "Body:\n  - Id: 1\n    Name: \"Two\n      Lines\"\n",
      "Body:\n  - Id: 1\n    Name: a: b\n",
      "Body:\n  - Id: 1\n    Name: -\n  - Id: 2\n    Name: -x ?y :z a#b [c] {d}, e\n",
      "Body:\n  - Id: 1\n    Name: \"a\"#c\n",
      "Body:\n  - Id: 1\n    Name: \"\\x41\"\n",
      "Body:\n  - Id: 1\n   Name: X\n",
      "Body:\n  - Id: 1\n  Name: X\n",
      "Body:\n  - Id: 1\n\tName: X\n",
      "Body:\n  - Id: 1\n    Name: Tab\there\n",
      "Body:\n  -\n  - Id: 2\n",
      "Body:\n  - - Id: 2\n",
      "Body:\n" + entry + "  - {Id: 2, Name: Flow}\n" + entry,
      "Body:\n" + entry + "  - Id: 2\n    Name: &a Anchored\n",
      "Body:\n" + entry + "Body:\n" + entry,
      "Body:\n" + entry + "Body:\n" + entry + "# \xFF\n",
      "Body:\n" + entry + "  - Id: 2\n    Name: Ягода 😀 [1]\n    AegisName: 'Б''x'\n  - Id: 3\n    Name: \"é\\\"\"\n",
      "# ☃\nBody:\n  - Id: 1\n    Script: |\n      \"日本\"\n    Name: Ö\n",
      "Body:\n" + entry + "  - Id: 2\n    Name: a\xC2\x85" "b\n",
      "Body:\n" + entry + "  - Id: 2\n    Name: a\xE2\x80\xA8" "b\n",
      "Body:\n" + entry + "  - Id: 2\n    Name: a\xC2\x9F" "b\n",
      "Body:\n" + entry + "  - Id: 2\n    Name: a\xEF\xBF\xBE" "b\n",
      "Body:\n" + entry + "  - Id: 2\n    Name: a\xEF\xBB\xBF" "b\n",
      "\xEF\xBB\xBF" "Body:\n" + entry,
      "Body:\n" + entry + "  - Id: 2\n    Name: a\xC3",
      "Body:\n" + entry + "  - Id: 2\n    Name: a\xE0\x80\x80\n",
      "Body:\n" + entry + "extra\n",
      "  Body:\n  " + entry + "Footer: {}\n",
      "Body:\n" + entry + "---\nBody:\n" + entry,
      "Body:\n" + entry + "  - Id: 2\n    Name: \x01\n",
      "Body:\n" + entry + "  - Id: 2\r    Name: Lone CR\n",
      "- Id: 1\n",
      "Body: []\n",
      "# only\n\n   # comments\n",
      "",
      "Body:\n  - " + std::string(1100, 'K') + ": 1\n" + entry,
      // clang-format on
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // libyaml alone is the reference; the combined reader must give the same strings and errors
    // both with entries kept and with entries handed on as they are read.
    const std::vector<std::string> alone = Reading(text, true, false);
    EXPECT_EQ(Reading(text, false, false), alone);
    EXPECT_EQ(Reading(text, false, true), alone);
  }
}

TEST(YamlDatabase, NoBadInputCrashesTheReader) {
  // Every bad input must either read with no entries or throw DatabaseSyntaxError with a line of
  // zero or more; any other exception or a crash fails the test.
  for (const test::BadInput& input : test::BadInputs()) {
    SCOPED_TRACE(input.name);
    try {
      const ParsedDatabase db = ParseYamlDatabase(input.bytes);
      EXPECT_TRUE(db.entries.empty());
    } catch (const DatabaseSyntaxError& e) {
      EXPECT_GE(e.Line(), 0);
    }
  }
}

}  // namespace
}  // namespace vt
