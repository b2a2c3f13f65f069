// The target of one command of the command table, named at build time by its
// batch name (VT_FUZZ_COMMAND): the properties particular to it where a
// checker knows them, else what holds for every command.
#include "FuzzSupport.h"

using namespace vt;

namespace {

const Command& TheCommand() {
  static const Command* const command = FindCommand(VT_FUZZ_COMMAND);
  if (command == nullptr) fuzz::Fail("VT_FUZZ_COMMAND names no command of the table");
  return *command;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Command& command = TheCommand();
  const fuzz::Input in = fuzz::Decode(data, size);
  if (!fuzz::CheckTranslator(command.batchName, in) && !fuzz::CheckScriptTool(command.batchName, in)) {
    fuzz::CheckCommand(command, in);
  }
  return 0;
}
