#pragma once
// The names of the functions scripts define (`function<TAB>script<TAB>Name<TAB>{`),
// gathered before the linting so that a call may name a function of any file
// the server loads, before or after its own.
#include <string>
#include <string_view>
#include <vector>

#include "script/TextIndex.h"

namespace vt {

using FunctionNames = TextIndex<bool>;  // as written: the server compares them byte for byte

// The functions a script's text defines, its lines split as a file's lines
// are. Definitions inside "/*" comments count too: a name too many can only
// let a call pass, never raise a false alarm.
std::vector<std::string> FunctionsDefinedIn(std::string_view text);

}  // namespace vt
