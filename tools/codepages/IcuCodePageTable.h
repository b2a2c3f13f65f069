#pragma once
// A code page's tables as ICU gives them: what the checked-in tables are
// generated from and tested against.
#include "text/AnsiCodePageTables.h"

namespace vt {

// toUnicode: ICU's "windows-<codePage>" converter, byte by byte. lower: the
// byte of the character's root lower-case mapping (the same in every locale),
// where the code page has that character; otherwise the byte itself.
AnsiCodePageTable IcuCodePageTable(int codePage);

}  // namespace vt
