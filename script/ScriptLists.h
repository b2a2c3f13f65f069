#pragma once
// The scripts a server loads, read from its script lists as the server reads
// them: npc/re/scripts_main.conf (npc/pre-re/ in pre-renewal mode) or else
// npc/scripts_main.conf, following imports and includes.
#include <string>
#include <vector>

#include "dict/Dictionaries.h"

namespace vt {

// A list line the server cannot follow: the list's path, its zero-based
// line, and what is wrong.
struct ScriptListNote {
  std::string file;
  int line;
  std::string text;
};

struct ListedScripts {
  std::vector<std::string> files;  // in the server's order, each under the root folder
  std::vector<ScriptListNote> notes;
};

// Lines `npc: PATH`, `delnpc: PATH` and `import: LIST`, or the libconfig form
// (`npc_global_list: ( "PATH", ... )`, `npc_removed_list`, `@include "LIST"`);
// every path relative to root. A file listed twice is loaded once; a list
// that includes itself is read once; a listed file that does not exist is a
// note, and is left out. Throws FileOpenError when root has no script list.
ListedScripts ScriptsTheServerLoads(const std::string& root, ServerMode mode);

}  // namespace vt
