#pragma once
// UTF-8 and the UTF-16 of the Win32 wide-character calls (Windows only).
#include <string>
#include <string_view>

namespace vt {

// Empty for a text that is not UTF-8, so that a call given it finds no file
// rather than a wrong one.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace vt
