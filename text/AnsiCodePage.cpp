#include "text/AnsiCodePage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "files/Platform.h"
#include "text/AnsiCodePageTables.h"

namespace vt {

int AnsiCodePageForLanguage(std::string_view language) {
  static constexpr std::string_view kCyrillic[] = {"ru", "uk", "be", "bg", "sr", "mk", "kk",
                                                   "ky", "tt", "ba", "mn", "tg", "sah"};
  static constexpr std::string_view kCentralEuropean[] = {"pl", "cs", "sk", "hu", "sl", "hr", "ro", "sq", "bs"};
  static constexpr std::string_view kBaltic[] = {"lt", "lv", "et"};
  auto in = [language](const auto& list) {
    return std::find(std::begin(list), std::end(list), language) != std::end(list);
  };
  if (in(kCyrillic)) return 1251;
  if (in(kCentralEuropean)) return 1250;
  if (in(kBaltic)) return 1257;
  if (language == "el") return 1253;
  if (language == "tr" || language == "az") return 1254;
  return 1252;
}

int AnsiCodePageForLocale(std::string_view localeName) {
  std::string language(localeName.substr(0, localeName.find_first_of("_.@")));
  for (char& c : language) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return AnsiCodePageForLanguage(language);
}

int SystemAnsiCodePage() {
  // On Windows, the code page it uses for the user's language. One the tool
  // has no table for (65001 of a UTF-8 system, the double-byte Asian ones)
  // counts as 1252, as a language without a code page of its own does
  // elsewhere.
  if (const int cp = SystemCodePageNumber(); cp != 0) {
    const auto& supported = kSupportedAnsiCodePages;
    return std::find(supported.begin(), supported.end(), cp) != supported.end() ? cp : 1252;
  }
  return AnsiCodePageForLocale(CharacterTypeLocale());
}

const AnsiCodePageTable& AnsiCodePage(int cp) {
  for (const AnsiCodePageTable& t : kAnsiCodePageTables) {
    if (t.codePage == cp) return t;
  }
  throw std::invalid_argument("unsupported code page " + std::to_string(cp));
}

namespace {

constexpr uint64_t kEachByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

// Eight ASCII bytes with A to Z lowered, each byte on its own: no sum
// carries into the next byte, as none is above 0x7F. Every code page lowers
// its ASCII half so (tests/TextOpsTest.cpp checks each table).
uint64_t LowerAsciiWord(uint64_t word) {
  const uint64_t atLeastA = word + kEachByte * (0x80 - 'A');
  const uint64_t pastZ = word + kEachByte * (0x80 - 'Z' - 1);
  return word | ((atLeastA & ~pastZ & kHighBits) >> 2);  // 0x80 >> 2 is 'a' - 'A'
}

}  // namespace

// Script lines are lowered whole for every keyword search: eight bytes at a
// time where they are ASCII, the table for the others.
void AnsiLowerCaseInto(std::string& out, std::string_view text, const AnsiCodePageTable& codePage) {
  const auto& lower = codePage.lower;
  out.resize(text.size());
  char* into = out.data();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & kHighBits) == 0) {
      word = LowerAsciiWord(word);
      std::memcpy(into + i, &word, 8);
      continue;
    }
    for (size_t j = i; j < i + 8; ++j) into[j] = static_cast<char>(lower[static_cast<unsigned char>(text[j])]);
  }
  for (; i < text.size(); ++i) into[i] = static_cast<char>(lower[static_cast<unsigned char>(text[i])]);
}

std::string AnsiLowerCase(std::string_view text, const AnsiCodePageTable& codePage) {
  std::string out;
  AnsiLowerCaseInto(out, text, codePage);
  return out;
}

std::string Utf8FromAnsi(std::string_view text, const AnsiCodePageTable& codePage) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char byte : text) {
    const char32_t c = codePage.toUnicode[static_cast<unsigned char>(byte)];  // every code page's is in the BMP
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace vt
