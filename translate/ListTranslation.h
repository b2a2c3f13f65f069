#pragma once
// The engine shared by the item box and monster branch list commands.
#include "dict/NameTable.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

struct ListRules {
  const NameTable& names;  // the dictionary table
  const char* badIdMessage;
  const char* unknownName;
};

// Field 2 of each list line becomes the table's name for the ID in field 1
// (in field 3 when field 1 reads as 0), or the unknown name. A negative ID
// shows the message and the command goes on. Lines without a comma are left
// alone, and so are lines whose field 2 is a number (an ID, not a name):
// one message at the end says how many.
void TranslateList(LineList& text, const ListRules& rules, Prompt& prompt);

}  // namespace vt
