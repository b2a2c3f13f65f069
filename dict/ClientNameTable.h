#pragma once
// The client's table of item names: the names a server's players see, kept
// by the client as ID#Name# lines (idnum2itemdisplaynametable.txt).
#include "dict/NameTable.h"
#include "text/TextLines.h"

namespace vt {

// The client's table's usual file name, looked for in a dictionary folder.
inline constexpr const char* kClientItemNameTable = "idnum2itemdisplaynametable.txt";

// Sets the name of every ID the table's lines give: a line is the ID's digits,
// "#", the name, "#", then nothing but blanks or a // comment. Comments and
// lines of any other shape (an empty name among them) are passed over.
// Returns how many names were taken.
int TakeClientItemNames(const TextLines& lines, NameTable& names);

}  // namespace vt
