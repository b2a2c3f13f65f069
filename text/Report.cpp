/*
 * Builds the text the front ends print for log entries: the file, the line counted from 1, and
 * bytes from an entry's own code page converted to UTF-8.
 */
#include "text/Report.h"

#include <charconv>

#include "text/AnsiCodePage.h"

namespace vt {

std::string FileLineText(std::string_view file, int line, std::string_view text) {
  std::string located;
  AppendFileLineText(located, file, line, text);
  return located;
}

void AppendFileLineText(std::string& out, std::string_view file, int line, std::string_view text) {
  out += file;
  if (line != kNoLine) {
    char number[16];
    out += ':';
    out.append(number, std::to_chars(number, number + sizeof number, line + 1).ptr);
  }
  out += ": ";
  out += text;
}

std::string PrintedBytes(const EntryText& text) {
  return text.codePage == kTextsCodePage ? text.bytes : Utf8FromAnsi(text.bytes, AnsiCodePage(text.codePage));
}

}  // namespace vt
