#include <iostream>

#include "cli/Cli.h"
#include "dict/DictionaryFolder.h"
#include "files/Platform.h"

int main(int argc, char** argv) {
  vt::UseBinaryStandardStreams();  // the text's CR LF goes out as it is
  std::ios::sync_with_stdio(false);
  std::cerr.unsetf(std::ios::unitbuf);  // one write per buffer, not per message
  return vt::RunCli(vt::ProgramArguments(argc, argv), vt::DictionaryFolderFor(vt::ProgramFolder()), VT_VERSION,
                    std::cout, std::cerr, vt::AnsiCodePage(vt::SystemAnsiCodePage()),
                    vt::StandardErrorIsTerminal());
}
