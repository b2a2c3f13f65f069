#pragma once
// The command that puts monster names into monster-branch lists.
// It walks the text once, rewrites line i before it reads line i + 1 and
// leaves lines it cannot parse (and comment lines) as they are.
#include "dict/Dictionaries.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

// mob_branch, mob_poring, mob_boss: the monster name, or "Unknown Mob", into
// field 2, unless field 2 is a number. A negative ID shows
// "Index Error - Mob_Branch" and goes on.
void TranslateMobBranch(LineList& text, const NameTables& tables, Prompt& prompt);

}  // namespace vt
