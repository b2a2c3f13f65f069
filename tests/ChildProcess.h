#pragma once
// Runs a program as a user's shell would, for the tests of the batch front end.
#include <string>
#include <vector>

namespace vt::test {

// Runs program with args (after its name), standard input empty and standard
// output and error going to the two files. Returns its exit status (none
// from 0 to 2 when it crashed), -1 when it could not be started. Paths and
// arguments are bytes as the core takes them (UTF-8 on Windows).
int RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& outPath,
               const std::string& errPath);

}  // namespace vt::test
