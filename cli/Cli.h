#pragma once
// The batch front end: the window's commands over files.
#include <ostream>
#include <string>
#include <vector>

namespace vt {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;  // done, and a problem was reported
inline constexpr int kExitError = 2;     // a file that cannot be read or written, a command that stopped

// args without the program name. defaultDic: the dictionary folder when no
// --dic is given. Returns the exit status.
int RunCli(const std::vector<std::string>& args, const std::string& defaultDic, const std::string& version,
           std::ostream& out, std::ostream& err);

}  // namespace vt
