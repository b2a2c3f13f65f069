#pragma once
// The libconfig form of the monster and item databases:
//
//   item_db: (
//   {
//     Id: 501
//     AegisName: "Red_Potion"
//     Name: "Red Potion"
//     Script: <" itemheal rand(45,65),0; ">
//   },
//   )
//
// Read by a reader of our own: standard libconfig readers reject the
// <" ... "> text blocks that these servers put their item scripts in.
#include <string>
#include <string_view>

#include "dict/DatabaseEntries.h"

namespace vt {

// The entries of the top-level lists item_db and mob_db, in the order of the
// text (the alias from AegisName or SpriteName). imports stays empty: this
// form has none. Throws DatabaseSyntaxError for a text the server could not
// read (an unterminated string, block or comment, a bracket left open, a
// value missing, a setting of an entry given twice). Given onEntry, the
// entries go to it as they are read, and none is kept.
ParsedDatabase ParseConfDatabase(std::string_view text, const OnEntry& onEntry = nullptr);

// name as a Name value: always double-quoted, with what a quoted text cannot
// hold as it is escaped, so that ParseConfDatabase reads back exactly name.
std::string ConfNameText(std::string_view name);

}  // namespace vt
