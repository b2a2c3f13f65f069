#pragma once
// The encodings the window can show a file's bytes in (View > Encoding). Only
// what is shown changes; the bytes are never converted.
#include <QString>
#include <memory>
#include <string_view>
#include <vector>

namespace vt::window {

inline constexpr int kAutomaticEncoding = 0;  // UTF-8 when valid, the system's code page otherwise
inline constexpr int kUtf8Encoding = 65001;

struct Encoding {
  int codePage;     // kAutomaticEncoding, kUtf8Encoding or a Windows code page number
  QString caption;  // as the menu shows it, with its mnemonic
};

// Automatic, UTF-8, Japanese (932), Korean (949), Chinese (936, 950), then
// the single-byte code pages the tool has tables for.
const std::vector<Encoding>& Encodings();

// Turns bytes into what the window shows in one encoding; a NUL byte shows
// as a visible placeholder, bytes the encoding cannot read as U+FFFD.
class TextDecoder {
 public:
  // codePage: one of Encodings().
  explicit TextDecoder(int codePage = kAutomaticEncoding);
  ~TextDecoder();
  TextDecoder(TextDecoder&&) noexcept;
  TextDecoder& operator=(TextDecoder&&) noexcept;

  int CodePage() const { return codePage_; }
  QString operator()(std::string_view bytes) const;

 private:
  class MultiByte;  // the code pages of more than one byte a character (TextEncodingMultiByte.h)

  int codePage_;
  std::unique_ptr<MultiByte> multiByte_;
};

}  // namespace vt::window
