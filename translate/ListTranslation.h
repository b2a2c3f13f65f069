#pragma once
// The engine shared by the item box and monster branch list commands.
#include <string>
#include <vector>

#include "text/LineList.h"

namespace vt {

struct ListRules {
  const std::vector<std::string>& names;  // the dictionary table; its size bounds the IDs
  const char* badIdMessage;
  const char* unknownName;
};

// Field 2 of each list line becomes the table's name for the ID in field 1
// (in field 3 when field 1 reads as 0), or the unknown name. A bad ID shows
// the message and the command goes on. Lines without a comma are left alone.
void TranslateList(LineList& text, const ListRules& rules, Prompt& prompt);

}  // namespace vt
