#pragma once
// The command that puts item names into item-box lists.
// It walks the text once, rewrites line i before it reads line i + 1 and
// leaves lines it cannot parse (and comment lines) as they are.
#include "dict/Dictionaries.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

// Item boxes, card albums, item scrolls: the item name, or "Unknown Item",
// into field 2, unless field 2 is a number (the "GroupID,ItemID,Rate" layout).
// A negative ID shows "Index Error - Item_DB" and goes on.
void TranslateItemBox(LineList& text, const NameTables& tables, Prompt& prompt);

}  // namespace vt
