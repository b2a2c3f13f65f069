#pragma once
// The engine shared by the monster and item database commands.
#include "dict/NameTable.h"
#include "text/LineList.h"

namespace vt {

struct DatabaseRules {
  const NameTable& names;  // the dictionary table
  const char* badIdMessage;
  bool stopAtBadId;
};

// Field 3 of each record line becomes the table's name for the ID in field 1,
// or the line's own alias (field 2) with its letters after the first lowered.
// Lines with fewer than two commas are left alone.
void TranslateDatabase(LineList& text, const DatabaseRules& rules, Prompt& prompt);

}  // namespace vt
