#pragma once
// ANSI code pages: the single-byte code page in which texts are lowered for
// keyword searches and shown when they are not UTF-8. The front ends choose
// the system's from its locale, the way Windows maps a language to its ANSI
// code page, and hand it to every command; nothing here is process-wide.
#include <string>
#include <string_view>

#include "text/AnsiCodePageTables.h"

namespace vt {

// 1251 for Cyrillic languages, 1250 Central European, 1253 Greek, 1254
// Turkish, 1257 Baltic, 1252 for every other language (ISO 639 code).
int AnsiCodePageForLanguage(std::string_view language);

// The code page of a POSIX locale name ("ru_RU.UTF-8", "sr_RS@latin", "C"):
// that of its language.
int AnsiCodePageForLocale(std::string_view localeName);

// The system's code page, as files/Platform.h tells it: on Windows its ANSI
// code page, 1252 when the tool has no table for it; elsewhere that of the locale
// that sets the C library's character type, the first of LC_ALL, LC_CTYPE and
// LANG that is set and not empty.
int SystemAnsiCodePage();

// The tables of cp, one of kSupportedAnsiCodePages; throws
// std::invalid_argument for any other.
const AnsiCodePageTable& AnsiCodePage(int cp);

// Every capital letter of the code page lowered, byte for byte: the result
// has the length of the text, so positions found in it hold in the text.
std::string AnsiLowerCase(std::string_view text, const AnsiCodePageTable& codePage);
// The same into a caller's buffer, so a loop over many lines reuses one.
void AnsiLowerCaseInto(std::string& out, std::string_view text, const AnsiCodePageTable& codePage);

// The text's bytes in the code page as UTF-8.
std::string Utf8FromAnsi(std::string_view text, const AnsiCodePageTable& codePage);

}  // namespace vt
