#pragma once
// Script code as the server reads it: "//" comments to the end of the line,
// "/*" comments across lines, strings within one line, and the marks that
// count only outside them.
#include <cstddef>
#include <string_view>

#include "text/CharClass.h"

namespace vt {

// The marks before a name that make it a variable: .@x @x $x $@x .x 'x ##x.
inline bool IsVariablePrefix(char c) { return c == '.' || c == '@' || c == '$' || c == '\'' || c == '#'; }

// Where the string whose opening quote stands at `open` ends: the index after
// its closing quote, or npos when the line ends first. A backslash escapes
// the byte after it, except right after a byte above 0x7E, where it is the
// second byte of a multibyte character.
size_t StringEnd(std::string_view line, size_t open);

enum class TokenKind {
  OpenBrace,
  CloseBrace,
  OpenParen,
  CloseParen,
  Word,                // letters, digits and "_", beginning with a letter or "_"
  UnterminatedString,  // a string still open at the end of the line; the last token of the line
};

struct Token {
  TokenKind kind;
  size_t begin;
  size_t end;
};

// Walks the code of one line after another; only an open "/*" comment
// carries over from one line to the next.
class ScriptLexer {
 public:
  // Starts on line `index` at byte `from`: what comes before it is no code.
  void StartLine(std::string_view line, int index, size_t from = 0);
  // The next token of the line; false at the end of the line.
  bool Next(Token& token);
  bool InComment() const { return commentLine_ >= 0; }
  // The line of the "/*" that is still open, or -1.
  int CommentLine() const { return commentLine_; }

 private:
  std::string_view line_;
  int index_ = 0;
  size_t pos_ = 0;
  int commentLine_ = -1;
};

}  // namespace vt
