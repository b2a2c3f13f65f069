#include "script/ScriptLexer.h"

#include <array>
#include <cstring>

namespace vt {

namespace {

// kOther covers every byte not set below, including bytes above 0x7E.
enum ByteClass : unsigned char { kOther, kWordStart, kDigit, kMark };

// What each byte can begin; built once, so the scan does one look-up a byte.
constexpr std::array<ByteClass, 256> MakeClasses() {
  std::array<ByteClass, 256> classes{};
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = kWordStart;
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = kWordStart;
  classes['_'] = kWordStart;
  for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit;
  // "/" and the quote are marks so that the kOther run stops at comments and strings.
  for (unsigned char c : {'/', '"', '{', '}', '(', ')'}) classes[c] = kMark;
  return classes;
}
constexpr std::array<ByteClass, 256> kClasses = MakeClasses();

unsigned char At(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

bool IsWordByte(unsigned char c) { return kClasses[c] == kWordStart || kClasses[c] == kDigit; }

}  // namespace

size_t StringEnd(std::string_view line, size_t open) {
  // Most strings hold no backslash: then the next quote closes them, and
  // memchr finds it faster than a walk byte by byte.
  const char* from = line.data() + open + 1;
  // Bytes after the opening quote; `open` must lie inside the line.
  const size_t left = line.size() - open - 1;
  if (const void* quote = std::memchr(from, '"', left)) {
    const size_t length = static_cast<size_t>(static_cast<const char*>(quote) - from);
    // For `"ab"` at 0: length is 2, so it returns 4, the index after the closing quote.
    if (!std::memchr(from, '\\', length)) return open + 2 + length;
  }
  for (size_t i = open + 1; i < line.size(); ++i) {
    const unsigned char c = At(line, i);
    if (c == '"') return i + 1;
    if (c == '\\' && At(line, i - 1) <= 0x7E) ++i;  // escapes the next byte
  }
  return std::string_view::npos;
}

void ScriptLexer::StartLine(std::string_view line, int index, size_t from) {
  line_ = line;
  index_ = index;
  pos_ = from;
}

bool ScriptLexer::Next(Token& token) {
  const size_t n = line_.size();
  while (pos_ < n) {
    if (InComment()) {
      const void* star = std::memchr(line_.data() + pos_, '*', n - pos_);
      if (!star) break;
      pos_ = static_cast<size_t>(static_cast<const char*>(star) - line_.data()) + 1;
      if (pos_ < n && line_[pos_] == '/') {
        ++pos_;
        commentLine_ = -1;
      }
      continue;
    }
    const unsigned char c = At(line_, pos_);
    switch (kClasses[c]) {
      case kOther:  // blanks and marks come in runs: passed over here
        do ++pos_;
        while (pos_ < n && kClasses[At(line_, pos_)] == kOther);
        continue;
      // "2nd" is passed over whole, so no word ever begins inside a number.
      case kDigit:  // a number, or a word glued to one: no token
        while (pos_ < n && IsWordByte(At(line_, pos_))) ++pos_;
        continue;
      case kWordStart:
        token = {TokenKind::Word, pos_, pos_};
        while (pos_ < n && IsWordByte(At(line_, pos_))) ++pos_;
        token.end = pos_;
        return true;
      case kMark:
        break;
    }
    // pos_ steps past the mark, so each mark token is one byte long.
    const size_t at = pos_++;
    switch (c) {
      case '/':
        if (pos_ < n && line_[pos_] == '/') {
          pos_ = n;
        } else if (pos_ < n && line_[pos_] == '*') {
          ++pos_;
          commentLine_ = index_;
        }
        continue;
      case '"': {
        const size_t end = StringEnd(line_, at);
        if (end == std::string_view::npos) {
          pos_ = n;
          token = {TokenKind::UnterminatedString, at, n};
          return true;
        }
        pos_ = end;
        continue;
      }
      case '{':
        token = {TokenKind::OpenBrace, at, pos_};
        return true;
      case '}':
        token = {TokenKind::CloseBrace, at, pos_};
        return true;
      case '(':
        token = {TokenKind::OpenParen, at, pos_};
        return true;
      // Among the marks, only ")" reaches here.
      default:
        token = {TokenKind::CloseParen, at, pos_};
        return true;
    }
  }
  // Also reached when a comment stays open, where pos_ was still short of the end.
  pos_ = n;
  return false;
}

}  // namespace vt
