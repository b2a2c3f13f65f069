// Compiled with the include folder of one layer: a layer above dict sees
// this header, a layer below does not.
#include "dict/NameTable.h"
