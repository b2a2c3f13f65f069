/*
 * Lists the encodings the View menu offers and turns bytes into display text in one of them.
 * Encodings() builds its list once, on its first call. A TextDecoder fixes its code page when it
 * is built, and each call picks a decoding path from that code page.
 */
#include "app/TextEncoding.h"

#include "app/DisplayText.h"
#include "app/TextEncodingMultiByte.h"
#include "text/AnsiCodePage.h"

namespace vt::window {

const std::vector<Encoding>& Encodings() {
  static const std::vector<Encoding> encodings = [] {
    std::vector<Encoding> list = {
        {kAutomaticEncoding, QStringLiteral("&Automatic")},
        {kUtf8Encoding, QStringLiteral("&UTF-8")},
        {932, QStringLiteral("&Japanese (Shift-JIS, 932)")},
        {949, QStringLiteral("&Korean (949)")},
        {936, QStringLiteral("Chinese, &Simplified (GBK, 936)")},
        {950, QStringLiteral("Chinese, T&raditional (Big5, 950)")},
    };
    const std::pair<int, const char*> singleByte[] = {
        {1250, "Central &European (1250)"}, {1251, "&Cyrillic (1251)"},
        {1252, "&Western (1252)"},          {1253, "&Greek (1253)"},
        {1254, "&Turkish (1254)"},          {1257, "&Baltic (1257)"},
    };
    for (const auto& [codePage, caption] : singleByte) list.push_back({codePage, QString::fromLatin1(caption)});
    return list;
  }();
  return encodings;
}

TextDecoder::TextDecoder(int codePage) : codePage_(codePage) {
  // The multi-byte converter is made once here, and its constructor throws when the system cannot
  // read the code page.
  if (IsMultiByteCodePage(codePage)) multiByte_ = std::make_unique<MultiByte>(codePage);
}

TextDecoder::~TextDecoder() = default;
TextDecoder::TextDecoder(TextDecoder&&) noexcept = default;
TextDecoder& TextDecoder::operator=(TextDecoder&&) noexcept = default;

QString TextDecoder::operator()(std::string_view bytes) const {
  // Automatic returns DisplayText's result as it is, without the NUL replacement below.
  if (codePage_ == kAutomaticEncoding) return DisplayText(bytes);
  QString text;
  if (multiByte_) {
    // Multi-byte code pages are checked before UTF-8, so a code page is decoded by the first
    // branch it matches.
    text = (*multiByte_)(bytes);
  } else if (codePage_ == kUtf8Encoding) {
    text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  } else {
    text = SingleByteText(bytes, vt::AnsiCodePage(codePage_));
  }
  // See docs/behaviour.md, "NUL bytes are kept".
  text.replace(QChar(u'\0'), QChar(u'\u2400'));
  return text;
}

}  // namespace vt::window
