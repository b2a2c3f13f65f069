#include "script/ScriptTokeniser.h"

#include <array>
#include <cstring>

namespace vt {

namespace {

constexpr size_t npos = std::string_view::npos;

unsigned char At(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// What each byte is to the tokeniser, looked up once a byte: this runs over
// every byte of every script.
enum ByteTrait : uint8_t { kSpace = 1, kStartsWord = 2, kInWord = 4 };

constexpr std::array<uint8_t, 256> MakeTraits() {
  std::array<uint8_t, 256> traits{};
  for (int c = 0; c < 256; ++c) {
    const char b = static_cast<char>(c);
    if (IsSpaceWithinLine(b)) traits[c] = kSpace;
    if (IsWordCharacter(b)) traits[c] = kStartsWord | kInWord;
  }
  for (unsigned char c : {'@', '#', '\'', '.', '$'}) traits[c] = kStartsWord;
  return traits;
}
constexpr std::array<uint8_t, 256> kTraits = MakeTraits();

bool Has(char c, ByteTrait trait) { return kTraits[static_cast<unsigned char>(c)] & trait; }
bool IsSpace(char c) { return Has(c, kSpace); }

// Where the word at `at` ends, as the server reads words: a variable prefix
// (@, #, ##, ', ., .@, $, $@), letters, digits, "_", on most servers "'"
// (item constants such as Monster's_Feed), and a "$" postfix.
size_t WordEnd(std::string_view s, size_t at, bool apostrophe) {
  const auto next = [&](size_t i) { return i < s.size() ? s[i] : '\0'; };
  switch (s[at]) {
    case '@':
    case '\'':
      ++at;
      break;
    case '#':
      at += next(at + 1) == '#' ? 2 : 1;
      break;
    case '.':
    case '$':
      at += next(at + 1) == '@' ? 2 : 1;
      break;
    default:
      break;
  }
  while (at < s.size() && (Has(s[at], kInWord) || (apostrophe && s[at] == '\''))) ++at;
  if (at < s.size() && s[at] == '$') ++at;
  return at;
}

bool StartsWord(char c) { return Has(c, kStartsWord); }

// A number as the server reads one: decimal digits, or 0x and hex digits,
// not followed by a letter or "_" (else it is a word such as a constant).
bool IsNumber(std::string_view word) {
  if (word.size() > 2 && word[0] == '0' && word[1] == 'x') {
    for (size_t i = 2; i < word.size(); ++i) {
      if (!IsHexDigit(word[i])) return false;
    }
    return true;
  }
  for (char c : word) {
    if (!IsDigit(c)) return false;
  }
  return !word.empty();
}

// The length of the mark of the language at `at` (the longest that stands
// there: "<<=" before "<<" before "<"), or 0 for a byte that begins none.
size_t PunctLength(std::string_view s, size_t at) {
  const char c = s[at];
  const char next = at + 1 < s.size() ? s[at + 1] : '\0';
  switch (c) {
    case '(':
    case ')':
    case '{':
    case '}':
    case '[':
    case ']':
    case ';':
    case ',':
    case ':':
    case '?':
      return 1;
    case '<':
    case '>':
      if (next == c) return at + 2 < s.size() && s[at + 2] == '=' ? 3 : 2;
      return next == '=' ? 2 : 1;
    case '+':
    case '-':
    case '|':
    case '&':
      return next == c || next == '=' ? 2 : 1;
    case '*':  // "**" and "**=" are the power and its assignment
      if (next == '*') return at + 2 < s.size() && s[at + 2] == '=' ? 3 : 2;
      return next == '=' ? 2 : 1;
    case '~':  // "~=" and "~!": a text matches, or does not match, a pattern
      return next == '=' || next == '!' ? 2 : 1;
    case '=':
    case '/':
    case '%':
    case '^':
    case '!':
      return next == '=' ? 2 : 1;
    default:
      return 0;
  }
}

}  // namespace

size_t StringEnd(std::string_view line, size_t open) {
  // Most strings hold no backslash: then the next quote closes them, and
  // memchr finds it faster than a walk byte by byte.
  const char* from = line.data() + open + 1;
  const size_t left = line.size() - open - 1;
  if (const void* quote = std::memchr(from, '"', left)) {
    const size_t length = static_cast<size_t>(static_cast<const char*>(quote) - from);
    if (!std::memchr(from, '\\', length)) return open + 2 + length;
  }
  for (size_t i = open + 1; i < line.size(); ++i) {
    const unsigned char c = At(line, i);
    if (c == '"') return i + 1;
    if (c == '\\' && At(line, i - 1) <= 0x7E) ++i;  // escapes the next byte
  }
  return std::string_view::npos;
}

size_t ScriptTokeniser::Line(std::string_view s, int index, size_t from, std::vector<Token>& tokens, size_t first) {
  size_t count = first;
  bool space = true;
  // Room made in steps as tokens come and kept for the next lines, so a
  // token mostly costs a write; never room for a byte each, which a line of
  // megabytes would make gigabytes.
  const auto push = [&](TokenKind kind, size_t begin, size_t end, uint32_t mark = 0) {
    if (count == tokens.size()) tokens.resize(2 * count + 64);
    tokens[count++] = Token{kind, space, index, begin, end, mark};
    space = false;
  };
  size_t i = from;
  while (i < s.size()) {
    if (commentLine_ >= 0) {
      const size_t close = s.find("*/", i);
      if (close == npos) return count;
      i = close + 2;
      commentLine_ = -1;
      space = true;
      continue;
    }
    const char c = s[i];
    if (IsSpace(c)) {
      ++i;
      space = true;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      return count;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      commentLine_ = index;
      i += 2;
    } else if (c == '"') {
      const size_t end = StringEnd(s, i);
      if (end == npos) {
        push(TokenKind::BadString, i, s.size());
        return count;
      }
      push(TokenKind::String, i, end);
      i = end;
    } else if (StartsWord(c)) {
      const size_t end = WordEnd(s, i, apostropheInWords_);
      // Only a word that begins with a digit can be a number.
      push(IsDigit(c) && IsNumber(s.substr(i, end - i)) ? TokenKind::Number : TokenKind::Word, i, end);
      i = end;
    } else if (const size_t marked = PunctLength(s, i)) {
      push(TokenKind::Punct, i, i + marked, Mark(s.substr(i, marked)));
      i += marked;
    } else {
      push(TokenKind::Stray, i, i + 1);
      ++i;
    }
  }
  return count;
}

}  // namespace vt
