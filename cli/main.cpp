#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "dict/DictionaryFolder.h"

namespace {

// The executable's folder, as the window has it; the current one when unknown.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string exe(path, static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::cerr.unsetf(std::ios::unitbuf);  // one write per buffer, not per message
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vt::RunCli(args, vt::DictionaryFolderFor(ProgramFolder()), VT_VERSION, std::cout, std::cerr);
}
