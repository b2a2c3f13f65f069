#pragma once
// The command that puts English item names into item databases.
// It walks the text once, rewrites line i before it reads line i + 1 and
// leaves lines it cannot parse (and comment lines) as they are.
#include "dict/Dictionaries.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

// item_db.txt, item_value_db.txt: as TranslateMobDb with ItemNames; a negative ID
// shows "Index Error - Item_DB" and the command goes on with the next line.
void TranslateItemDb(LineList& text, const NameTables& tables, Prompt& prompt, Log& log);

}  // namespace vt
