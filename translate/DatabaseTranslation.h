#pragma once
// The engine shared by the monster and item database commands.
#include "dict/NameTable.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

struct DatabaseRules {
  const NameTable& names;  // the dictionary table
  const char* badIdMessage;
  bool stopAtBadId;
};

// The name of each record becomes the table's name for its ID, or one made
// from its alias (the first character as it is, A to Z lowered after it).
// The form is told by the content:
// - txt: field 3 of each line, the ID in field 1 and the alias in field 2;
//   lines with fewer than two commas are left alone;
// - YAML and libconfig: each entry's Name value, and no other byte; a file
//   that does not parse throws CommandError, changing nothing.
void TranslateDatabase(LineList& text, const DatabaseRules& rules, Prompt& prompt, Log& log);

// The name made from an alias.
void NameFromAlias(std::string& out, std::string_view alias);

}  // namespace vt
