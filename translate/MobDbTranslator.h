#pragma once
// The command that puts English monster names into monster databases.
// It walks the text once, rewrites line i before it reads line i + 1 and
// leaves lines it cannot parse (and comment lines) as they are.
#include "dict/Dictionaries.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

// mob_db.txt, pet_db.txt: the name from MobNames, or built from the line's
// alias, into field 3; in a YAML or libconfig database, into each entry's
// Name, changing no other byte. A negative ID shows "Index Error - MOB_DB"
// and stops. The log gets the names that cannot be rewritten in place.
void TranslateMobDb(LineList& text, const NameTables& tables, Prompt& prompt, Log& log);

}  // namespace vt
