#pragma once
// The command that checks the headers and braces of NPC scripts. Keywords
// are found in any case of the given code page.
#include <string>
#include <string_view>

#include "dict/Dictionaries.h"
#include "text/AnsiCodePageTables.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

// Lists every script header, headers and lines mentioning script without
// exactly three TABs, and blocks whose braces or parentheses do not balance.
// Never changes the text.
void CheckScript(const LineList& text, Log& log, const AnsiCodePageTable& codePage);

// How the log entry for a file's unbalanced last block begins: "Kol-vo{" in
// Cyrillic, as Windows-1251 bytes.
inline constexpr std::string_view kOddLastBlockPrefix = "\xCA\xEE\xEB-\xE2\xEE{";
inline constexpr int kOddLastBlockCodePage = 1251;

}  // namespace vt
