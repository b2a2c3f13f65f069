#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <stdexcept>
#include <string>

#include "app/TextEncodingMultiByte.h"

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

// ICU's own substitute for these tables is U+001A, which shows as nothing.
void MarkUnreadable(const void*, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                    UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close, clone: nothing to read
  *error = U_ZERO_ERROR;
  const UChar mark = 0xFFFD;
  ucnv_cbToUWriteUChars(args, &mark, 1, 0, error);
}

}  // namespace

bool IsMultiByteCodePage(int codePage) { return IcuName(codePage) != nullptr; }

TextDecoder::MultiByte::MultiByte(int codePage) : codePage_(codePage) {
  UErrorCode error = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(IcuName(codePage), &error);
  if (U_FAILURE(error)) throw std::runtime_error("No converter for code page " + std::to_string(codePage));
  ucnv_setToUCallBack(converter, MarkUnreadable, nullptr, nullptr, nullptr, &error);
  converter_ = converter;
}

TextDecoder::MultiByte::~MultiByte() { ucnv_close(static_cast<UConverter*>(converter_)); }

QString TextDecoder::MultiByte::operator()(std::string_view bytes) const {
  // A character of these code pages is never longer in UTF-16 than in bytes.
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length =
      ucnv_toUChars(static_cast<UConverter*>(converter_), reinterpret_cast<UChar*>(text.data()),
                    static_cast<int32_t>(text.size()), bytes.data(), static_cast<int32_t>(bytes.size()), &error);
  text.truncate(U_FAILURE(error) ? 0 : length);
  return text;
}

}  // namespace vt::window
