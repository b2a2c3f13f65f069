#pragma once
// The names of the functions scripts define (`function<TAB>script<TAB>Name<TAB>{`),
// gathered before the linting so that a call may name a function of any file
// the server loads, before or after its own.
#include <string>
#include <vector>

#include "script/TextIndex.h"

namespace vt {

using FunctionNames = TextIndex<bool>;  // as written: the server compares them byte for byte

// Adds the functions the files define, each file read once however often it
// is named. Definitions inside "/*" comments count too: a name too many can
// only let a call pass, never raise a false alarm. A file that cannot be read
// adds nothing (its own lint or its script list tells why).
void AddFunctionsDefinedIn(const std::vector<std::string>& files, FunctionNames& names);

}  // namespace vt
