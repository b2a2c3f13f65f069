#pragma once
// The commands that work on NPC scripts.
#include <string>
#include <string_view>

#include "dict/Dictionaries.h"
#include "text/LineList.h"

namespace vt {

// Numeric item IDs after "getitem " / "delitem " and inside "countitem(...)"
// become quoted item names; job numbers after "jobchange " become job
// constants. One rule per line; keywords count only as words of their own.
// Clears the log, then adds a problem for every item number left as it is
// because the chosen text names no item or several ("No name for item 503
// #7", "Item 501 shares its name with another item #7"), and for every line
// kept as read because a number did not parse ("'' is not a valid integer
// value #115").
void FixScript(LineList& text, const ItemNaming& itemName, Log& log);

// Lists every script header, headers and lines mentioning script without
// exactly three TABs, and blocks whose braces or parentheses do not balance.
// Never changes the text.
void CheckScript(const LineList& text, Log& log);

// How the log entry for a file's unbalanced last block begins: "Kol-vo{" in
// Cyrillic, as Windows-1251 bytes.
inline constexpr std::string_view kOddLastBlockPrefix = "\xCA\xEE\xEB-\xE2\xEE{";

// Appends "//Items: name, ..." or "// Job: constant" to lines that give, take
// or count items or change the job by number, replacing the comments of an
// earlier run; logs each commented line. A line whose number does not parse
// stays as read, old comments too, with a problem in the log as FixScript.
void AddComments(LineList& text, const ItemNaming& itemName, Log& log);

}  // namespace vt
