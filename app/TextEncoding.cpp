#include "app/TextEncoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <stdexcept>
#include <string>

#include "app/DisplayText.h"
#include "text/AnsiCodePage.h"

namespace vt::window {

namespace {

// ICU's names for the code pages of Windows, whose tables differ from the
// plain Shift-JIS and EUC-KR in a few rows.
const char* IcuName(int codePage) {
  switch (codePage) {
    case 932:
      return "windows-31j";
    case 949:
      return "windows-949-2000";
    case 936:
      return "windows-936-2000";
    case 950:
      return "windows-950-2000";
    default:
      return nullptr;
  }
}

// Bytes the code page cannot read show as U+FFFD, as in the other
// encodings; ICU's own substitute for these tables is U+001A, which shows as
// nothing.
void MarkUnreadable(const void*, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                    UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close, clone: nothing to read
  *error = U_ZERO_ERROR;
  const UChar mark = 0xFFFD;
  ucnv_cbToUWriteUChars(args, &mark, 1, 0, error);
}

}  // namespace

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

class TextDecoder::MultiByte {
 public:
  explicit MultiByte(int codePage) {
    UErrorCode error = U_ZERO_ERROR;
    converter_ = ucnv_open(IcuName(codePage), &error);
    if (U_FAILURE(error))
      throw std::runtime_error(std::string("No converter for code page ") + std::to_string(codePage));
    ucnv_setToUCallBack(converter_, MarkUnreadable, nullptr, nullptr, nullptr, &error);
  }
  ~MultiByte() { ucnv_close(converter_); }
  MultiByte(const MultiByte&) = delete;
  MultiByte& operator=(const MultiByte&) = delete;

  QString operator()(std::string_view bytes) const {
    // A character of these code pages is never longer in UTF-16 than in bytes.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter_, reinterpret_cast<UChar*>(text.data()), static_cast<int32_t>(text.size()),
                      bytes.data(), static_cast<int32_t>(bytes.size()), &error);
    text.truncate(U_FAILURE(error) ? 0 : length);
    return text;
  }

 private:
  UConverter* converter_ = nullptr;
};

TextDecoder::TextDecoder(int codePage) : codePage_(codePage) {
  if (IcuName(codePage)) multiByte_ = std::make_unique<MultiByte>(codePage);
}

TextDecoder::~TextDecoder() = default;
TextDecoder::TextDecoder(TextDecoder&&) noexcept = default;
TextDecoder& TextDecoder::operator=(TextDecoder&&) noexcept = default;

QString TextDecoder::operator()(std::string_view bytes) const {
  if (codePage_ == kAutomaticEncoding) return DisplayText(bytes);
  QString text;
  if (multiByte_) {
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
