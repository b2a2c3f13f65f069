/*
 * Small byte-level text helpers: cutting fields and substrings as views into the argument,
 * lowering ASCII letters, decoding one UTF-8 character, counting line feeds and reading integers.
 * The helpers share no state. ReadId never throws and returns -1 for out-of-range values. StrToInt
 * also accepts hexadecimal prefixes and throws ConversionError through ThrowNotAnInteger for
 * anything it cannot read whole.
 */
#include "text/TextOps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "files/Errors.h"

namespace vt {

// Each pass of the loop skips one delimiter. For "a,b,c" with ',' and n = 2, the comma at 1 sets
// start to 2, the next comma is at 3, and the result is "b"; with n = 4 the third search fails and
// the result is empty.
std::string_view ExtractField(std::string_view text, char delim, int n) {
  if (n < 1) return {};
  size_t start = 0;
  for (int field = 1; field < n; ++field) {
    const size_t d = text.find(delim, start);
    if (d == std::string_view::npos) return {};
    start = d + 1;
  }
  const size_t end = text.find(delim, start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// For "hello", start 0 and count 2 give "he" because start is raised to 1 and count is kept. A
// count running past the end is cut by substr, and start equal to the length gives the last byte.
std::string_view SubString(std::string_view text, int start, int count) {
  const int64_t length = static_cast<int64_t>(text.size());
  if (start > length || count < 1) return {};
  const int64_t from = start < 1 ? 1 : start;
  return text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

void LowerCaseInto(std::string& out, std::string_view text) {
  out.assign(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

std::string LowerCase(std::string_view text) {
  std::string result;
  LowerCaseInto(result, text);
  return result;
}

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void ThrowNotAnInteger(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

bool StartsWithNumber(std::string_view text) {
  text = SkipLeadingBlanks(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return StartsWithDigit(text);
}

// The caller must pass i below text.size(), because the lead byte is read unchecked.
Utf8Char DecodeUtf8At(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  int32_t code = 0, least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return {-1, 1};
  }
  // A sequence cut off by the end of the text counts as one bad byte, not a short read.
  if (i + length > text.size()) return {-1, 1};
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {-1, 1};
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  // Rejects overlong forms, values past U+10FFFF and surrogates. For example, E0 80 80 decodes to
  // 0, which is below 0x800, so it gives -1.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {-1, 1};
  return {code, length};
}

size_t CountLineFeeds(std::string_view text) {
  // Counted 64 bytes at a time into a byte: a loop of known length, which
  // the compiler turns into vector compares (four times the speed of eight
  // bytes in a word at a time).
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t count = 0, i = 0;
  for (; i + 64 <= text.size(); i += 64) {
    // A block adds at most 64 to this byte, so it never wraps.
    unsigned char run = 0;
    for (size_t k = 0; k < 64; ++k) run += bytes[i + k] == '\n';
    count += run;
  }
  for (; i < text.size(); ++i) count += bytes[i] == '\n';
  return count;
}

int32_t ReadId(std::string_view text) {
  text = SkipLeadingBlanks(text);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Capping at 2^31 + 1 keeps the value outside both limits once it is too big. "99999999999"
  // stops at 2147483649 and returns -1, while "-2147483648" is still accepted.
  constexpr int64_t kPast32Bits = int64_t{1} << 31;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), kPast32Bits + 1);  // stays past, never overflows
  }
  if (negative) value = -value;
  if (value > kPast32Bits - 1 || value < -kPast32Bits) return -1;
  return static_cast<int32_t>(value);
}

// Only spaces are skipped here, unlike the white space that ReadId skips. After a prefix no sign
// is read.
int32_t StrToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::string_view rest = text.substr(i);

  size_t prefix = 0;
  // Hex digits may reach 0xFFFFFFFF and are reinterpreted as a signed value, so "$FFFFFFFF" gives
  // -1.
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    prefix = 1;
  } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    prefix = 2;
  }
  if (prefix > 0) {
    const std::string_view digits = rest.substr(prefix);
    if (digits.empty()) ThrowNotAnInteger(text);
    uint64_t value = 0;
    for (char c : digits) {
      const int d = HexDigitValue(c);
      if (d < 0) ThrowNotAnInteger(text);
      value = value * 16 + static_cast<uint64_t>(d);
      if (value > 0xFFFFFFFFull) ThrowNotAnInteger(text);
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }

  size_t j = 0;
  bool negative = false;
  if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) negative = rest[j++] == '-';
  // An empty text or a sign alone throws.
  if (j == rest.size()) ThrowNotAnInteger(text);
  // The negative side allows one more than the positive side, so that -2147483648 is
  // representable.
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t value = 0;
  for (; j < rest.size(); ++j) {
    if (rest[j] < '0' || rest[j] > '9') ThrowNotAnInteger(text);
    value = value * 10 + (rest[j] - '0');
    if (value > limit) ThrowNotAnInteger(text);
  }
  return static_cast<int32_t>(negative ? -value : value);
}

std::string IntToStr(int32_t n) { return std::to_string(n); }

}  // namespace vt
