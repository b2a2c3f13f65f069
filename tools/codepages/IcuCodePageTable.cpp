/*
 * Derives a code page's tables with ICU. ToUnicode converts each byte alone through the page's
 * converter, with U+FFFD for bytes it cannot map. IcuCodePageTable then maps each character's
 * lowercase back to a byte of the same page, and a byte whose lowercase the page lacks stays
 * itself.
 */
#include "tools/codepages/IcuCodePageTable.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace vt {

namespace {

std::array<char16_t, 256> ToUnicode(int codePage) {
  UErrorCode status = U_ZERO_ERROR;
  const std::string name = "windows-" + std::to_string(codePage);
  std::unique_ptr<UConverter, decltype(&ucnv_close)> conv(ucnv_open(name.c_str(), &status), &ucnv_close);
  if (!conv || U_FAILURE(status)) throw std::runtime_error("ICU has no converter " + name);
  // The stop callback makes an unmappable byte fail, so the check below records U+FFFD instead of
  // ICU's substitute character.
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    UChar out[2];
    UErrorCode s = U_ZERO_ERROR;
    // The reset keeps state left by the previous byte from affecting this one.
    ucnv_reset(conv.get());
    const int32_t n = ucnv_toUChars(conv.get(), out, 2, &byte, 1, &s);
    table[b] = U_SUCCESS(s) && n == 1 ? out[0] : u'\uFFFD';
  }
  return table;
}

}  // namespace

AnsiCodePageTable IcuCodePageTable(int codePage) {
  AnsiCodePageTable t{codePage, ToUnicode(codePage), {}};
  for (int b = 0; b < 256; ++b) {
    t.lower[b] = static_cast<unsigned char>(b);
    const char16_t u = t.toUnicode[b];
    if (u == u'\uFFFD') continue;
    const UChar32 l = u_tolower(u);
    if (l == u) continue;
    // The first byte holding the lowercase character wins.
    const auto it = std::find(t.toUnicode.begin(), t.toUnicode.end(), static_cast<char16_t>(l));
    if (it != t.toUnicode.end()) t.lower[b] = static_cast<unsigned char>(it - t.toUnicode.begin());
  }
  return t;
}

}  // namespace vt
