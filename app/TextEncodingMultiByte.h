#pragma once
// The code pages of more than one byte a character (932, 949, 936, 950),
// read by the system's own converters: ICU on POSIX
// (TextEncodingIcu.cpp), MultiByteToWideChar on Windows
// (TextEncodingWin32.cpp), which needs no ICU beside the program.
#include <QString>
#include <string_view>

#include "app/TextEncoding.h"

namespace vt::window {

// Whether codePage is one of them.
bool IsMultiByteCodePage(int codePage);

// Bytes the code page cannot read show as U+FFFD, as in the other encodings.
class TextDecoder::MultiByte {
 public:
  explicit MultiByte(int codePage);  // throws std::runtime_error when the system cannot read it
  ~MultiByte();
  MultiByte(const MultiByte&) = delete;
  MultiByte& operator=(const MultiByte&) = delete;

  QString operator()(std::string_view bytes) const;

 private:
  int codePage_;
  void* converter_ = nullptr;  // ICU's UConverter; none on Windows
};

}  // namespace vt::window
