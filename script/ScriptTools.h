#pragma once
// The commands that work on NPC scripts.
#include <string>
#include <string_view>

#include "dict/Dictionaries.h"
#include "text/LineList.h"

namespace vt {

// Numeric item IDs after "getitem " / "delitem " and inside "countitem(...)"
// become quoted item names; job numbers after "jobchange " become job
// constants. One rule per line. Throws ConversionError for a number that does
// not parse; the lines before it stay rewritten.
void FixScript(LineList& text, const ItemNaming& itemName);

// One count call rewritten: the text that stands for the first `consumed`
// characters of the input. The rest of the input follows unchanged, and the
// search for the next call goes on there: after the inserted name's closing
// quote, or past the keyword and the character after it when nothing was
// rewritten.
struct CountCallFix {
  std::string text;
  size_t consumed;
};
// text begins with keyword. Looks at the first call with "(" directly after the
// keyword and rewrites it when its argument starts with a digit.
CountCallFix FixCountItemCall(std::string_view text, std::string_view keyword, const ItemNaming& itemName);
// The same with the call's position in text already known (npos: none).
CountCallFix FixCountCallAt(std::string_view text, std::string_view keyword, size_t at, const ItemNaming& itemName);

// Lists every script header, headers and lines mentioning script without
// exactly three TABs, and blocks whose braces or parentheses do not balance.
// Never changes the text.
void CheckScript(const LineList& text, Log& log);

// How the log entry for a file's unbalanced last block begins: "Kol-vo{" in
// Cyrillic, as Windows-1251 bytes.
inline constexpr std::string_view kOddLastBlockPrefix = "\xCA\xEE\xEB-\xE2\xEE{";

// Appends "//Items: name, ..." or "// Job: constant" to lines that give, take
// or count items or change the job by number, replacing the comments of an
// earlier run; logs each commented line. Throws ConversionError as FixScript.
void AddComments(LineList& text, const ItemNaming& itemName, Log& log);

}  // namespace vt
