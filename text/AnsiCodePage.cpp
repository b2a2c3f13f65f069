#include "text/AnsiCodePage.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vt {

namespace {

struct CodePageTables {
  int codePage = 0;
  std::array<char16_t, 256> toUnicode{};
  std::array<unsigned char, 256> lower{};
};

CodePageTables BuildTables(int codePage) {
  CodePageTables t;
  t.codePage = codePage;
  UErrorCode status = U_ZERO_ERROR;
  const std::string name = "windows-" + std::to_string(codePage);
  std::unique_ptr<UConverter, decltype(&ucnv_close)> conv(ucnv_open(name.c_str(), &status),
                                                          &ucnv_close);
  for (int b = 0; b < 256; ++b) {
    char16_t u = b < 0x80 ? static_cast<char16_t>(b) : u'\uFFFD';
    if (b >= 0x80 && conv && U_SUCCESS(status)) {
      const char byte = static_cast<char>(b);
      UChar out[2];
      UErrorCode s = U_ZERO_ERROR;
      ucnv_reset(conv.get());
      ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &s);
      const int32_t n = ucnv_toUChars(conv.get(), out, 2, &byte, 1, &s);
      if (U_SUCCESS(s) && n == 1) u = out[0];
    }
    t.toUnicode[b] = u;
  }
  for (int b = 0; b < 256; ++b) {
    t.lower[b] = static_cast<unsigned char>(b);
    const char16_t u = t.toUnicode[b];
    if (u == u'\uFFFD') continue;
    const UChar32 l = u_tolower(u);  // the root mapping: the same in every locale
    if (l == u) continue;
    const auto it = std::find(t.toUnicode.begin(), t.toUnicode.end(), static_cast<char16_t>(l));
    if (it != t.toUnicode.end()) t.lower[b] = static_cast<unsigned char>(it - t.toUnicode.begin());
  }
  return t;
}

CodePageTables& Current() {
  static CodePageTables tables = BuildTables(SystemAnsiCodePage());
  return tables;
}

// Tables already built, so switching back and forth costs nothing.
const CodePageTables& Built(int codePage) {
  static std::vector<std::unique_ptr<CodePageTables>> built;
  for (const auto& t : built) {
    if (t->codePage == codePage) return *t;
  }
  built.push_back(std::make_unique<CodePageTables>(BuildTables(codePage)));
  return *built.back();
}

}  // namespace

int AnsiCodePageForLanguage(std::string_view language) {
  static constexpr std::string_view kCyrillic[] = {"ru", "uk", "be", "bg", "sr", "mk", "kk",
                                                   "ky", "tt", "ba", "mn", "tg", "sah"};
  static constexpr std::string_view kCentralEuropean[] = {"pl", "cs", "sk", "hu", "sl",
                                                          "hr", "ro", "sq", "bs"};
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

int SystemAnsiCodePage() { return AnsiCodePageForLanguage(icu::Locale::getDefault().getLanguage()); }

void SetAnsiCodePage(int cp) {
  if (Current().codePage != cp) Current() = Built(cp);
}

int AnsiCodePage() { return Current().codePage; }

void AnsiLowerCaseInto(std::string& out, std::string_view text) {
  const auto& lower = Current().lower;
  out.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out[i] = static_cast<char>(lower[static_cast<unsigned char>(text[i])]);
  }
}

std::string AnsiLowerCase(std::string_view text) {
  std::string out;
  AnsiLowerCaseInto(out, text);
  return out;
}

const std::array<char16_t, 256>& AnsiToUnicode() { return Current().toUnicode; }

}  // namespace vt
