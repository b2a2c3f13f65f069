#pragma once
// Which files a half of the dictionaries is read from: those of a dictionary
// folder, or those a server reads from its root folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dict/DatabaseEntries.h"
#include "dict/Dictionaries.h"

namespace vt {

struct DictionaryFile {
  std::string path;
  DatabaseForm form;
};

// Whether folder is a server's root folder: one holding db/.
bool IsServerRoot(const std::string& folder);

// The files to read, in order, for base "mob_db" or "item_db" (a YAML file's
// imports are read after it, as they are found). In a dictionary folder, the
// first that exists of BASE.txt, BASE.yml, BASE.conf. In a server's root
// folder (one holding db/): db/BASE.yml; else db/re/BASE.conf (db/pre-re/ in
// pre-renewal mode) and db/BASE2.conf; else db/BASE.txt and db/BASE2.txt.
// Throws FileOpenError naming the places looked at when there is none.
std::vector<DictionaryFile> DictionaryFiles(const std::string& folder, std::string_view base, ServerMode mode);

// Where an import written as `path` in the file `from` lies: under the
// nearest folder, at or above from's own, where it exists. Nothing when it
// exists nowhere.
std::optional<std::string> FindImport(const std::string& from, const std::string& path);

// Whether an import marked with this Mode is read in mode: an empty Mode in
// both, "Renewal" and "Prerenewal" in theirs only, any other in neither.
bool ImportApplies(std::string_view importMode, ServerMode mode);

}  // namespace vt
