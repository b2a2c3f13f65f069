#pragma once
// The command that puts monster names into spawn lists.
// It walks the text once, rewrites line i before it reads line i + 1 and
// leaves lines it cannot parse (and comment lines) as they are.
#include "dict/Dictionaries.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

// npc_monster.txt: in each monster line (three TABs or more, second TAB
// field "monster" or "..._monster" in any case), the name of the monster
// whose ID starts the last TAB field, or "Unknown", into the field before
// it; other lines stay as they are. A monster named by its alias gets the
// name of the monster with that alias; an alias no monster has leaves the
// line as it is, with the problem "No monster is called NAME #N" in the log.
// A negative ID shows "Index Error - NPC_Monsters" and stops.
void TranslateSpawn(LineList& text, const NameTables& tables, Prompt& prompt, Log& log);

}  // namespace vt
