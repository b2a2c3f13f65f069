#pragma once
// Script code cut into tokens as the server reads it: "//" comments to the
// end of the line, "/*" comments across lines, strings within one line,
// words, numbers and the marks of the language. The linter and the block
// parser share one tokeniser, so each byte of a script is walked once.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/CharClass.h"

namespace vt {

// The marks before a name that make it a variable: .@x @x $x $@x .x 'x ##x.
inline bool IsVariablePrefix(char c) { return c == '.' || c == '@' || c == '$' || c == '\'' || c == '#'; }

// Where the string whose opening quote stands at `open` ends: the index after
// its closing quote, or npos when the line ends first. A backslash escapes
// the byte after it, except right after a byte above 0x7E, where it is the
// second byte of a multibyte character.
size_t StringEnd(std::string_view line, size_t open);

// End: past the last token of a block, no text of its own.
enum class TokenKind : uint8_t { Word, Number, String, BadString, Punct, Stray, End };

// A mark's bytes (at most three) packed into one number, so marks compare
// as integers, not as texts.
constexpr uint32_t Mark(std::string_view s) {
  uint32_t packed = 0;
  for (char c : s) packed = packed << 8 | static_cast<uint8_t>(c);
  return packed;
}

struct Token {
  // Leaves the fields unset: room for tokens is made before they are
  // written, and with "= default" that room would be zeroed first.
  Token() {}
  Token(TokenKind k, bool space, int l, size_t b, size_t e, uint32_t m)
      : kind(k), spaceBefore(space), line(l), begin(b), end(e), mark(m) {}
  TokenKind kind;
  bool spaceBefore;  // blanks, a comment or a line break before it
  int line;
  size_t begin;  // into the line it was cut from (the parser's: its block's text)
  size_t end;
  uint32_t mark;  // Mark() of a Punct's text; 0 for the other kinds
};

// Room for this many tokens is kept from one line or block for the next;
// what a longer one made is given back, not held for the rest of a run.
inline constexpr size_t kTokensKeptForReuse = 1 << 16;

// Fed the lines of a script one after another; only an open "/*" comment
// carries over from one line to the next.
class ScriptTokeniser {
 public:
  // Whether a word goes on over "'" (Monster's_Feed): on most servers.
  explicit ScriptTokeniser(bool apostropheInWords = true) : apostropheInWords_(apostropheInWords) {}

  // The tokens of line `index` from byte `from` on (what comes before it is
  // no code), written to tokens[first] on, with room made as it goes; the
  // count after them. A string still open at the end of the line is the
  // line's last token, a BadString.
  size_t Line(std::string_view line, int index, size_t from, std::vector<Token>& tokens, size_t first);
  bool InComment() const { return commentLine_ >= 0; }
  // The line of the "/*" that is still open, or -1.
  int CommentLine() const { return commentLine_; }

 private:
  bool apostropheInWords_;
  int commentLine_ = -1;
};

// The names a Word or Number token holds as the linter reads names: each
// run of letters, digits and "_" in it that begins with a letter or "_" (a
// run that begins with a digit is a number, or a word glued to one), so
// `.@x` holds x after its prefix and Monster's_Feed holds Monster and s_Feed.
// Calls name(begin, end) for each, positions into the token's line.
template <typename Name>
void ForEachName(std::string_view line, const Token& token, Name name) {
  size_t at = token.begin;
  while (at < token.end) {
    if (!IsWordCharacter(line[at])) {
      ++at;
      continue;
    }
    const size_t begin = at;
    while (at < token.end && IsWordCharacter(line[at])) ++at;
    if (!IsDigit(line[begin])) name(begin, at);
  }
}

}  // namespace vt
