/*
 * Checks the text helpers the core builds on: field and substring extraction, the "file:line:
 * text" form of a finding, ASCII and code-page lowering, line-feed counting, choosing an ANSI code
 * page from a language, a locale or the environment, reading as UTF-8, and reading and writing
 * integers. Nearly every test is a table of inputs with their expected results, run through one
 * call. Each failure streams its input, so the failing row names itself. The environment test sets
 * LC_ALL, LC_CTYPE and LANG through ScopedEnv, which restores each at the end of its row, so no
 * row leaks into the next or into later tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "files/Errors.h"
#include "text/AnsiCodePage.h"
#include "text/Report.h"
#include "text/TextOps.h"

namespace vt {
namespace {

// One row: the text, the byte that splits it, the field number counted from 1, and the field
// expected.
struct FieldCase {
  std::string text;
  char delim;
  int n;
  std::string field;
};

TEST(ExtractField, TakesFieldNAsItIs) {
  // Fields come back as they stand, spaces kept. A number past the last field, zero, a negative
  // number or an empty text gives "", and "a,b," has an empty third field.
  const std::vector<FieldCase> cases = {
      {"a,b,,d", ',', 1, "a"},
      {"a,b,,d", ',', 3, ""},
      {"a,b,,d", ',', 4, "d"},
      {"a,b,,d", ',', 5, ""},
      {",x", ',', 1, ""},
      {",x", ',', 2, "x"},
      {"abc", ',', 1, "abc"},
      {"abc", ',', 2, ""},
      {"a,b,", ',', 3, ""},
      {"a,b", ',', 0, ""},
      {"a,b", ',', -1, ""},
      {"", ',', 1, ""},
      {"", ',', 3, ""},
      {"1, abc ,x", ',', 2, " abc "},
      {"a\tb c\td", '\t', 2, "b c"},
      {"a b", ' ', 2, "b"},
  };
  for (const auto& c : cases) {
    // The text and field number streamed here name the failing row.
    EXPECT_EQ(ExtractField(c.text, c.delim, c.n), c.field) << c.text << " field " << c.n;
  }
}

TEST(SubString, ClampsToTheText) {
  // Start counts from 1, so start 3 of "abc" is "c"; a count running past the end is cut to the
  // text, so (3, 5) gives one byte.
  EXPECT_EQ(SubString("abc", 3, 5), "c");
  // A start past the end, or a count of zero or below, gives "".
  EXPECT_EQ(SubString("abc", 4, 1), "");
  EXPECT_EQ(SubString("abc", 2, 0), "");
  EXPECT_EQ(SubString("abc", 0, 2), "ab");  // start below 1 counts as 1, count kept
  EXPECT_EQ(SubString("abc", -5, 2), "ab");
  EXPECT_EQ(SubString("abc", 1, -1), "");
  EXPECT_EQ(SubString("", 1, 3), "");
}

// How both front ends name a finding's place: the line counted from 1, or
// none; appending keeps what the buffer held.
TEST(FileLineText, NamesTheFileAndTheLineFromOne) {
  struct Case {
    std::string file;
    int line;
    std::string text;
    std::string shown;
  };
  // The line given is counted from 0 and shown one higher: 0 shows as 1, and 2147483646 as
  // 2147483647, the largest int32, so the shown number still fits. kNoLine drops the line part,
  // and an empty file or text keeps the colons.
  const Case cases[] = {
      {"npc/town.txt", 0, "Unmatched }", "npc/town.txt:1: Unmatched }"},
      {"npc/town.txt", 2147483646, "x", "npc/town.txt:2147483647: x"},
      {"npc/town.txt", kNoLine, "Cannot open file", "npc/town.txt: Cannot open file"},
      {"", 4, "", ":5: "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileLineText(c.file, c.line, c.text), c.shown);
    // The buffer starts non-empty to show that appending keeps what it held.
    std::string buffer = "before\n";
    AppendFileLineText(buffer, c.file, c.line, c.text);
    EXPECT_EQ(buffer, "before\n" + c.shown);
  }
}

TEST(LowerCase, LowersAsciiCapitalsOnly) {
  EXPECT_EQ(LowerCase("GetItem"), "getitem");
  // Bytes above 0x7F pass unchanged, and "@" and "[", the neighbours of "A" and "Z", stay as they
  // are.
  EXPECT_EQ(LowerCase("\xC0\xC9Z@["), "\xC0\xC9z@[");
}

TEST(AnsiLowerCase, LowersTheCapitalsOfTheCodePageKeepingLength) {
  struct Case {
    int codePage;
    std::string text;
    std::string lowered;
  };
  // In the 1254 row both "I" and "\xDD" lower to ASCII "i", so there two different bytes can lower
  // to the same one. The last row has a NUL inside, so the length must not be taken from a C
  // string.
  const std::vector<Case> cases = {
      {1252, "GetItem", "getitem"},
      {1252, "\xC0\xC9\xDE\xD7\x8A\x9F", "\xE0\xE9\xFE\xD7\x9A\xFF"},  // Ŕ É Ţ, × stays, Š Ÿ
      {1251, "\xCA\xEE\xEB-\xC2\xCE", "\xEA\xEE\xEB-\xE2\xEE"},        // Кол-ВО
      {1251, "\xA8\x80", "\xB8\x90"},                                  // Ё Ђ
      {1250, "\xA3\x8A\xC8", "\xB3\x9A\xE8"},                          // Ł Š Č
      {1253, "\xC1\xD3", "\xE1\xF3"},                                  // Α Σ
      {1254, "I\xDD\xD0", "i\x69\xF0"},                                // I, İ to i, Ğ
      {1257, "\xC0\xD0", "\xE0\xF0"},                                  // Ą Š
      {1252, std::string("A\0B", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    const std::string lowered = AnsiLowerCase(c.text, AnsiCodePage(c.codePage));
    // Lowering keeps the length, so each result byte lines up with its source byte.
    EXPECT_EQ(lowered.size(), c.text.size());
    EXPECT_EQ(lowered, c.lowered) << "code page " << c.codePage;
  }
}

TEST(AnsiLowerCase, EveryByteLowersToOneByteInEveryCodePage) {
  std::string all;
  // All 256 byte values in order, so index b of the result is byte b lowered.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (int cp : {1250, 1251, 1252, 1253, 1254, 1257}) {
    const std::string lowered = AnsiLowerCase(all, AnsiCodePage(cp));
    ASSERT_EQ(lowered.size(), 256u);
    // Only the lower half has a rule to check: every listed code page must agree with ASCII there.
    // The upper half is checked only for length.
    for (int b = 0; b < 128; ++b) {
      const char expected = (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : static_cast<char>(b);
      EXPECT_EQ(lowered[static_cast<size_t>(b)], expected) << "cp " << cp << " byte " << b;
    }
  }
}

// Lines are lowered eight bytes at a time where those are ASCII: at every
// start and length, with capitals, the letters around them and bytes above
// 0x7F in every place of a word, the result is the table's byte for byte.
TEST(AnsiLowerCase, WordAtATimeGivesTheTablesBytes) {
  std::string text;
  // The pattern has 15 bytes, and 7 shares no factor with 15, so i from 0 to 14 visits each once
  // before repeating (i = 1 picks index 7, "{"; i = 2 picks index 14, "_").
  for (int i = 0; i < 200; ++i) text += "@AZ[`az{\xC0\xDD\xFFIi0_"[static_cast<size_t>(i * 7 % 15)];
  for (int cp : {1250, 1251, 1252, 1253, 1254, 1257}) {
    const AnsiCodePageTable& table = AnsiCodePage(cp);
    for (size_t from = 0; from < 16; ++from) {
      // Starts 0 to 15 cover every offset within two eight-byte words. Sizes 7, 8 and 9 fall just
      // under, on and over one word, 63 leaves a tail of seven, and the last reaches the end.
      for (size_t size : {size_t{0}, size_t{7}, size_t{8}, size_t{9}, size_t{63}, text.size() - from}) {
        const std::string_view piece = std::string_view(text).substr(from, size);
        std::string expected;
        // The expected text is built from the table one byte at a time; the fast path must match
        // it.
        for (const char c : piece) expected += static_cast<char>(table.lower[static_cast<unsigned char>(c)]);
        ASSERT_EQ(AnsiLowerCase(piece, table), expected) << "cp " << cp << " from " << from << " size " << size;
      }
    }
  }
}

// Counted many bytes at a time: LFs on each side of a run's edge, a run of
// nothing but LFs, and bytes an LF's test could be taken in by (0x8A, 0x0B,
// 0x09).
TEST(CountLineFeeds, CountsEveryLfAndNothingElse) {
  // The texts put LFs on either side of word edges (nine LFs is one past eight), place bytes such
  // as 0x8A, 0x0B and 0x09 next to LFs, and include NULs and runs longer than 64 bytes.
  const std::string texts[] = {"",
                               "\n",
                               "abc",
                               "\n\n\n\n\n\n\n\n\n",
                               "1234567\n\n",
                               "\x8A\x0B\x09\x0A\x8A\x0A\x00\xFF\n",
                               std::string(17, '\n') + "\r\r\n",
                               std::string("\0\n\0\n", 4) + "x\x8A\n\xCA\x8A\x0A\n",
                               std::string(200, '\n'),
                               std::string(63, 'a') + "\n\n" + std::string(62, '\x8A') + "\n\n" + std::string(70, 'b')};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // Every suffix is counted, so each text is tried at every starting alignment, down to the
    // empty tail at from == size.
    for (size_t from = 0; from <= text.size(); ++from) {
      const std::string_view part = std::string_view(text).substr(from);
      EXPECT_EQ(CountLineFeeds(part), static_cast<size_t>(std::count(part.begin(), part.end(), '\n')));
    }
  }
}

// A language with no entry of its own, like "en" or the empty one, falls back to 1252.
TEST(AnsiCodePage, FollowsTheLanguageLikeWindows) {
  EXPECT_EQ(AnsiCodePageForLanguage("ru"), 1251);
  EXPECT_EQ(AnsiCodePageForLanguage("uk"), 1251);
  EXPECT_EQ(AnsiCodePageForLanguage("pl"), 1250);
  EXPECT_EQ(AnsiCodePageForLanguage("el"), 1253);
  EXPECT_EQ(AnsiCodePageForLanguage("tr"), 1254);
  EXPECT_EQ(AnsiCodePageForLanguage("lt"), 1257);
  EXPECT_EQ(AnsiCodePageForLanguage("en"), 1252);
  EXPECT_EQ(AnsiCodePageForLanguage(""), 1252);
}

TEST(AnsiCodePage, TakesTheLanguageOfAPosixLocaleName) {
  // Only the language before "_", "." or "@" counts, in any case ("RU_ru"), and the modifier of
  // "sr_RS@latin" does not change it. "rus" shows that a prefix does not match.
  const std::vector<std::pair<std::string, int>> cases = {
      {"ru_RU.UTF-8", 1251},
      {"uk_UA", 1251},
      {"sah_RU.UTF-8", 1251},
      {"sr_RS@latin", 1251},
      {"pl_PL.ISO-8859-2", 1250},
      {"el_GR.UTF-8", 1253},
      {"tr_TR", 1254},
      {"lt_LT.UTF-8", 1257},
      {"de_DE@euro", 1252},
      {"en_US.UTF-8", 1252},
      {"C.UTF-8", 1252},
      {"C", 1252},
      {"POSIX", 1252},
      {"", 1252},
      {"RU_ru", 1251},
      {"ru", 1251},
      {"rus_RU", 1252},  // not "ru": a language is matched whole
  };
  for (const auto& [locale, codePage] : cases) EXPECT_EQ(AnsiCodePageForLocale(locale), codePage) << locale;
}

TEST(AnsiCodePage, SystemCodePageFollowsTheCharacterTypeLocale) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows gives its ANSI code page itself (GetACP); no environment variable chooses it";
#endif
  struct Case {
    std::optional<std::string> lcAll, lcCtype, lang;
    int codePage;
  };
  // LC_ALL is taken first, then LC_CTYPE, then LANG; an empty value counts as unset, and nothing
  // set gives 1252.
  const std::vector<Case> cases = {
      {"ru_RU.UTF-8", "pl_PL.UTF-8", "el_GR.UTF-8", 1251},                                 // LC_ALL overrides the rest
      {std::nullopt, "pl_PL.UTF-8", "el_GR.UTF-8", 1250},  {"", "", "el_GR.UTF-8", 1253},  // empty counts as unset
      {std::nullopt, std::nullopt, "tr_TR.UTF-8", 1254},   {std::nullopt, std::nullopt, std::nullopt, 1252},
  };
  for (const auto& c : cases) {
    // The three guards live in the loop body, so each row's variables are put back before the next
    // row sets its own.
    test::ScopedEnv all("LC_ALL", c.lcAll), ctype("LC_CTYPE", c.lcCtype), lang("LANG", c.lang);
    EXPECT_EQ(SystemAnsiCodePage(), c.codePage) << c.lcAll.value_or("-") << ' ' << c.lcCtype.value_or("-");
  }
}

// Each byte as its character in UTF-8: one, two or three bytes long.
TEST(AnsiCodePage, TextInACodePageReadsAsUtf8) {
  const struct {
    int codePage;
    std::string bytes, utf8;
  } cases[] = {
      {1251, "\xCA\xEE\xEB-\xE2\xEE{", "\xD0\x9A\xD0\xBE\xD0\xBB-\xD0\xB2\xD0\xBE{"},  // Кол-во{
      {1252, "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},                              // café €
      {1250, "plain", "plain"},
      {1252, "", ""},
  };
  // Bytes below 0x80 stay as they are, so "plain" and "{" come through unchanged.
  for (const auto& c : cases) EXPECT_EQ(Utf8FromAnsi(c.bytes, AnsiCodePage(c.codePage)), c.utf8) << c.codePage;
}

TEST(AnsiCodePage, RefusesACodePageWithoutTables) {
  // The table reports the page it was built for. 437 has no table, so asking for it throws instead
  // of falling back to a default.
  EXPECT_EQ(AnsiCodePage(1251).codePage, 1251);
  EXPECT_THROW(AnsiCodePage(437), std::invalid_argument);
}

TEST(ReadId, ReadsLikeTheCLibraryButNeverWraps) {
  // Whitespace, an optional sign, then digits up to the first non-digit, and 0 when no digit
  // follows. A value outside int32 gives -1 instead of wrapping: 4294967297 is 2^32 + 1, which a
  // 32-bit wrap would read as 1, and 4294967797 is 2^32 + 501. "\xA0" is not whitespace, and a
  // space after the sign ends the read.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {" 12ab", 12},
      {"-7", -7},
      {"+5", 5},
      {"ab", 0},
      {"//x", 0},
      {"", 0},
      {"4294967297", -1},  // not 1: past 32 bits is a bad ID
      {"4294967797", -1},  // not item 501
      {"99999999999999999999999", -1},
      {"2147483647", INT32_MAX},
      {"\t\n\v\f\r 9", 9},
      {"\xA0"
       "9",
       0},
      {"- 5", 0},
      {"2147483648", -1},
      {"-2147483648", INT32_MIN},
      {"-2147483649", -1},
      {"0012", 12},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadId(text), value) << '"' << text << '"';
}

TEST(StartsWithNumber, IsWhatReadIdReadsANumberFrom) {
  // True exactly where ReadId finds a digit after optional whitespace and a sign; the rows mirror
  // ReadId's.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1002", true},
      {" \t1002abc", true},
      {"+5", true},
      {"-5", true},
      {"0", true},
      {"", false},
      {"//2125", false},
      {"ID", false},
      {"- 5", false},
      {"+", false},
      {"\xA0"
       "9",
       false},
      {"x12", false},
  };
  for (const auto& [text, starts] : cases) EXPECT_EQ(StartsWithNumber(text), starts) << '"' << text << '"';
}

TEST(StrToInt, AcceptsDecimalAndHexadecimal) {
  // "$", "x", "X", "0x" and "0X" start hexadecimal. Hex is read as 32 unsigned bits, so
  // "$FFFFFFFF" is -1, and leading zeros past eight digits are allowed.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"12", 12},
      {" 12", 12},
      {"007", 7},
      {"-0", 0},
      {"$1F", 31},
      {"x1F", 31},
      {"0x1f", 31},
      {"X1f", 31},
      {"0X1F", 31},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"+5", 5},
      {"$FFFFFFFF", -1},
      {"$000000001", 1},
      {"  $10", 16},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(StrToInt(text), value) << '"' << text << '"';
}

TEST(StrToInt, RejectsEverythingElseWithTheWholeText) {
  // Leading spaces are allowed but not a leading tab or trailing spaces. There is no sign before
  // "$", and no hex value needs more than 32 bits ("$100000000").
  const std::vector<std::string> bad = {"12 ", "1a",  "+",   "$",   "0x",         "-$1",  "2147483648", "-2147483649",
                                        "",    "   ", "\t1", "1,2", "$100000000", "0x1g", "--1"};
  for (const auto& text : bad) {
    try {
      StrToInt(text);
      ADD_FAILURE() << '"' << text << "\" was accepted";
    } catch (const ConversionError& error) {
      // The message quotes the whole text as given, spaces and all.
      EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
    }
  }
}

TEST(IntToStr, WritesDecimal) {
  EXPECT_EQ(IntToStr(-3), "-3");
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

TEST(Comparison, GoesByUnsignedBytes) {
  // string_view compares bytes as unsigned char, so "\xC8" sorts above "z" even where char is
  // signed.
  const std::string_view five = "5", a = "a", empty, twelve = "12", one = "1", high = "\xC8", z = "z";
  EXPECT_TRUE(five >= "0" && five <= "9");
  EXPECT_GT(a, "9");
  EXPECT_LT(empty, "0");
  EXPECT_GT(twelve, one);
  EXPECT_GT(high, z);
  EXPECT_TRUE(StartsWithDigit("5x"));
  EXPECT_FALSE(StartsWithDigit(""));
  // Only ASCII "0" to "9" count as digits, so "\xB9" does not, and an empty text has none.
  EXPECT_FALSE(StartsWithDigit("\xB9"));
}

}  // namespace
}  // namespace vt
