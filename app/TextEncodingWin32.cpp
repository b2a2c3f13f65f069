#include <windows.h>

#include <stdexcept>
#include <string>

#include "app/TextEncodingMultiByte.h"

namespace vt::window {

namespace {

// The UTF-16 of bytes, or false when one of them does not read in codePage.
bool Convert(int codePage, const char* bytes, int size, QString& text) {
  const int length = MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
  if (length <= 0) return false;
  text.resize(length);
  return MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS, bytes, size,
                             reinterpret_cast<wchar_t*>(text.data()), length) == length;
}

}  // namespace

bool IsMultiByteCodePage(int codePage) {
  return codePage == 932 || codePage == 949 || codePage == 936 || codePage == 950;
}

TextDecoder::MultiByte::MultiByte(int codePage) : codePage_(codePage) {
  if (!IsValidCodePage(static_cast<UINT>(codePage)))
    throw std::runtime_error("No converter for code page " + std::to_string(codePage));
}

TextDecoder::MultiByte::~MultiByte() = default;

QString TextDecoder::MultiByte::operator()(std::string_view bytes) const {
  QString text;
  if (bytes.empty()) return text;
  // Most lines read whole; Windows would show what does not read as the code
  // page's default character ("?" or "・"), so such a line is read a
  // character at a time instead.
  if (Convert(codePage_, bytes.data(), static_cast<int>(bytes.size()), text)) return text;
  text.clear();
  QString character;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const size_t size = IsDBCSLeadByteEx(static_cast<UINT>(codePage_), lead) ? 2 : 1;
    if (i + size <= bytes.size() && Convert(codePage_, bytes.data() + i, static_cast<int>(size), character)) {
      text += character;
      i += size;
      continue;
    }
    text += QChar(0xFFFD);
    // A lead byte followed by a byte that cannot end a character (a control,
    // a digit, most punctuation) is unreadable alone, and the next byte is
    // read afresh, as ICU does.
    const bool pair = size == 2 && i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) >= 0x40;
    i += pair ? 2 : 1;
  }
  return text;
}

}  // namespace vt::window
