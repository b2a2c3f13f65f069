#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "script/ScriptTokeniser.h"

namespace vt {
namespace {

// A token as a test writes it: its kind, its text, whether blanks, a
// comment or the line's start stand before it.
struct Cut {
  TokenKind kind;
  std::string text;
  bool spaceBefore;
  bool operator==(const Cut& other) const {
    return kind == other.kind && text == other.text && spaceBefore == other.spaceBefore;
  }
};

std::ostream& operator<<(std::ostream& out, const Cut& c) {
  return out << static_cast<int>(c.kind) << ":" << c.text << (c.spaceBefore ? " (space)" : "");
}

// The tokens of each line in turn, by one tokeniser.
std::vector<std::vector<Cut>> Cuts(const std::vector<std::string>& lines, bool apostropheInWords = true,
                                   size_t from = 0) {
  ScriptTokeniser tokeniser(apostropheInWords);
  std::vector<Token> room;
  std::vector<std::vector<Cut>> cuts;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t count = tokeniser.Line(line, static_cast<int>(i), i == 0 ? from : 0, room, 0);
    std::vector<Cut>& cut = cuts.emplace_back();
    for (size_t k = 0; k < count; ++k) {
      const Token& t = room[k];
      EXPECT_EQ(t.line, static_cast<int>(i));
      EXPECT_EQ(t.mark, t.kind == TokenKind::Punct ? Mark(line.substr(t.begin, t.end - t.begin)) : 0u);
      cut.push_back({t.kind, std::string(line.substr(t.begin, t.end - t.begin)), t.spaceBefore});
    }
  }
  return cuts;
}

constexpr TokenKind W = TokenKind::Word, N = TokenKind::Number, S = TokenKind::String, B = TokenKind::BadString,
                    P = TokenKind::Punct, X = TokenKind::Stray;

// Each kind of token, the longest mark that stands, and what carries over
// from one line to the next: only an open "/*".
TEST(ScriptTokeniser, CutsLinesAsTheServerReadsThem) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::vector<Cut>> cuts;
  };
  const Case cases[] = {
      {{"mes \"Hi\";"}, {{{W, "mes", true}, {S, "\"Hi\"", true}, {P, ";", false}}}},
      {{"set .@x$, 0x1F + 12ab;"},
       {{{W, "set", true},
         {W, ".@x$", true},
         {P, ",", false},
         {N, "0x1F", true},
         {P, "+", true},
         {W, "12ab", true},
         {P, ";", false}}}},
      {{".@a <<= ##b ** 2;"},
       {{{W, ".@a", true}, {P, "<<=", true}, {W, "##b", true}, {P, "**", true}, {N, "2", true}, {P, ";", false}}}},
      {{"a /* b", "c */ d // e", "\"f"}, {{{W, "a", true}}, {{W, "d", true}}, {{B, "\"f", true}}}},
      {{"x\x90~!`"}, {{{W, "x", true}, {X, "\x90", false}, {P, "~!", false}, {X, "`", false}}}},
      {{"mes \"a\\\"b\" \"c"}, {{{W, "mes", true}, {S, "\"a\\\"b\"", true}, {B, "\"c", true}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Cuts(c.lines), c.cuts) << c.lines[0];
}

// Where the server's words take no "'", Red's_Tonic is the word Red glued to
// the variable 's_Tonic; code begins where it is told to.
TEST(ScriptTokeniser, FollowsTheServersWordsAndWhereCodeBegins) {
  EXPECT_EQ(Cuts({"Red's_Tonic"}, true), (std::vector<std::vector<Cut>>{{{W, "Red's_Tonic", true}}}));
  EXPECT_EQ(Cuts({"Red's_Tonic"}, false), (std::vector<std::vector<Cut>>{{{W, "Red", true}, {W, "'s_Tonic", false}}}));
  EXPECT_EQ(Cuts({"-\tscript\tX\t{ end; }"}, true, 13),
            (std::vector<std::vector<Cut>>{{{W, "end", true}, {P, ";", false}, {P, "}", true}}}));
}

// The names a word holds as the linter reads them: runs of letters, digits
// and "_" that begin with a letter or "_", after any prefix.
TEST(ScriptTokeniser, NamesOfAWord) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"getitem", {"getitem"}},
      {".@x$", {"x"}},
      {"Red's_Tonic", {"Red", "s_Tonic"}},
      {"12ab", {}},
      {"0x1F", {}},
      {"1'ab", {"ab"}},
      {"##_a1", {"_a1"}},
      {"$", {}},
  };
  for (const auto& [word, names] : cases) {
    const Token token(TokenKind::Word, true, 0, 0, word.size(), 0);
    std::vector<std::string> found;
    ForEachName(word, token, [&](size_t begin, size_t end) { found.push_back(word.substr(begin, end - begin)); });
    EXPECT_EQ(found, names) << word;
  }
}

}  // namespace
}  // namespace vt
