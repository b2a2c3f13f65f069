#pragma once
// The commands that put English names into the name column of Vardane data
// files. Each walks the text once, rewrites line i before it reads line i + 1
// and leaves lines it cannot parse (and comment lines) as they are.
#include "dict/Dictionaries.h"
#include "text/LineList.h"

namespace vt {

// mob_db.txt, pet_db.txt: the name from MobNames, or built from the line's
// alias, into field 3; in a YAML or libconfig database, into each entry's
// Name, changing no other byte. A negative ID shows "Index Error - MOB_DB"
// and stops. The log gets the names that cannot be rewritten in place.
void TranslateMobDb(LineList& text, const NameTables& tables, Prompt& prompt, Log& log);

// item_db.txt, item_value_db.txt: as TranslateMobDb with ItemNames; a negative ID
// shows "Index Error - Item_DB" and the command goes on with the next line.
void TranslateItemDb(LineList& text, const NameTables& tables, Prompt& prompt, Log& log);

// npc_monster.txt: in each monster line (three TABs or more, second TAB
// field "monster" or "..._monster" in any case), the name of the monster
// whose ID starts the last TAB field, or "Unknown", into the field before
// it; other lines stay as they are. A monster named by its alias gets the
// name of the monster with that alias; an alias no monster has leaves the
// line as it is, with the problem "No monster is called NAME #N" in the log.
// A negative ID shows "Index Error - NPC_Monsters" and stops.
void TranslateSpawn(LineList& text, const NameTables& tables, Prompt& prompt, Log& log);

// Item boxes, card albums, item scrolls: the item name, or "Unknown Item",
// into field 2, unless field 2 is a number (the "GroupID,ItemID,Rate" layout).
// A negative ID shows "Index Error - Item_DB" and goes on.
void TranslateItemBox(LineList& text, const NameTables& tables, Prompt& prompt);

// mob_branch, mob_poring, mob_boss: the monster name, or "Unknown Mob", into
// field 2, unless field 2 is a number. A negative ID shows
// "Index Error - Mob_Branch" and goes on.
void TranslateMobBranch(LineList& text, const NameTables& tables, Prompt& prompt);

}  // namespace vt
