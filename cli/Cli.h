#pragma once
// The batch front end: the window's commands over files.
#include <ostream>
#include <string>
#include <vector>

#include "text/AnsiCodePage.h"

namespace vt {

// Exit statuses.
// See docs/behaviour.md, "Exit status like a linter".
inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;  // done, and a problem was reported
inline constexpr int kExitError = 2;     // a file that cannot be read or written, a command that stopped

// args without the program name. defaultDic: the dictionary folder when no
// --dic is given; codePage: the one the commands lower keywords in. Returns
// the exit status. progress: err is a terminal, where how far a long run
// has come is shown in one line, rewritten in place and erased at its end.
int RunCli(const std::vector<std::string>& args, const std::string& defaultDic, const std::string& version,
           std::ostream& out, std::ostream& err,
           const AnsiCodePageTable& codePage = AnsiCodePage(SystemAnsiCodePage()), bool progress = false);

}  // namespace vt
