#pragma once
// The small vocabulary every command is written in. Texts are bytes; positions
// are 1-based where an operation takes one. Operations that return a piece of
// their argument return a view into it: keep the argument alive while the view
// is used.
#include <cstdint>
#include <string>
#include <string_view>

#include "text/CharClass.h"

namespace vt {

// Field n (from 1) of text split by delim, without delimiters; empty when the
// text holds fewer than n - 1 delimiters or n < 1.
std::string_view ExtractField(std::string_view text, char delim, int n);

// At most count characters from position start; a start below 1 counts as 1
// without shortening count; empty when start > Length or count < 1.
std::string_view SubString(std::string_view text, int start, int count);

// A copy with A..Z lowered; no other byte changes.
std::string LowerCase(std::string_view text);
// The same into out, reusing its storage.
void LowerCaseInto(std::string& out, std::string_view text);

// Whether LowerCase(text) equals lower, without making the copy. Inline: the
// linter asks it of every word, and most differ in length.
inline bool LowerCaseEquals(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (LowerAscii(text[i]) != lower[i]) return false;
  }
  return true;
}

// An ID as the commands and the dictionaries read one, the way the C
// library's atol reads a number: leading white space, optional sign, digits;
// 0 where none stands, and never an exception. A number past 32 bits is -1,
// which every reader takes for a bad ID, not wrapped around into another ID.
// See docs/behaviour.md, "IDs have no ceiling".
int32_t ReadId(std::string_view text);

// One character of a text that should be UTF-8: its code point and length,
// or -1 and 1 for a byte that starts no valid sequence (overlong forms and
// surrogates included).
struct Utf8Char {
  int32_t code;
  size_t length;
};
Utf8Char DecodeUtf8At(std::string_view text, size_t i);

// How many LFs the text holds, many bytes at a time: a reader that asks for
// the line of each entry would otherwise make a memchr call a line.
size_t CountLineFeeds(std::string_view text);

// The text without the leading white space that ReadId skips.
inline std::string_view SkipLeadingBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  return text.substr(i);
}

// The text without that white space on either side.
inline std::string_view TrimBlanks(std::string_view text) {
  text = SkipLeadingBlanks(text);
  size_t end = text.size();
  while (end > 0 && IsCSpace(text[end - 1])) --end;
  return text.substr(0, end);
}

// Whether ReadId reads a number: after leading white space, a digit, or a
// sign followed by a digit.
bool StartsWithNumber(std::string_view text);

// Decimal or hexadecimal ($, x, X, 0x, 0X) integer filling the text after
// leading blanks; throws ConversionError "'%s' is not a valid integer value".
int32_t StrToInt(std::string_view text);

std::string IntToStr(int32_t n);

// The scripts' number test: the first byte is an ASCII digit (an empty text fails).
inline bool StartsWithDigit(std::string_view text) {
  return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

}  // namespace vt
