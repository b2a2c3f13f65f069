#pragma once
// The command that turns item numbers and job numbers of NPC scripts into
// names. Keywords are found in any case of the given code page.
#include <string>
#include <string_view>

#include "dict/Dictionaries.h"
#include "text/AnsiCodePageTables.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

// Numeric item IDs after "getitem " / "delitem " and inside "countitem(...)"
// become quoted item names; job numbers after "jobchange " become job
// constants. One rule per line; keywords count only as words of their own.
// Clears the log, then adds a problem for every item number left as it is
// because the chosen text names no item or several ("No name for item 503
// #7", "Item 501 shares its name with another item #7"), and for every line
// kept as read because a number did not parse ("'12172 + .@Grade' is not a valid integer
// value #115").
void FixScript(LineList& text, const ItemNaming& itemName, Log& log, const AnsiCodePageTable& codePage);

}  // namespace vt
