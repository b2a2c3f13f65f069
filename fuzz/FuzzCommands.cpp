// Every command of the command table over arbitrary lines and a small
// dictionary, the command chosen by the input: what holds for all of them.
// The targets of one command each check what is particular to it.
#include "FuzzSupport.h"

using namespace vt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Command& command = Commands()[data[0] % Commands().size()];
  fuzz::CheckCommand(command, fuzz::Decode(data + 1, size - 1));
  return 0;
}
