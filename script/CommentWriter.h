#pragma once
// The command that comments NPC scripts with item and job names. Keywords
// are found in any case of the given code page.
#include <string>
#include <string_view>

#include "dict/Dictionaries.h"
#include "text/AnsiCodePageTables.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

// Appends "//Items: name, ..." or "// Job: constant" to lines that give, take
// or count items or change the job by number, replacing the comments of an
// earlier run; logs each commented line. A line whose number does not parse
// stays as read, old comments too, with a problem in the log as FixScript.
void AddComments(LineList& text, const ItemNaming& itemName, Log& log, const AnsiCodePageTable& codePage);

}  // namespace vt
