#pragma once
// The English monster and item names by ID, loaded from the dictionary files.
#include <string>
#include <utility>
#include <vector>

#include "dict/NameTable.h"
#include "files/Errors.h"
#include "text/LineList.h"
#include "text/Report.h"

namespace vt {

// Monster and item IDs run from 0 up; an empty entry means the dictionary
// has no name (or alias) for that ID.
struct NameTables {
  NameTable MobNames;
  NameTable MobAliases;
  NameTable ItemNames;
  NameTable ItemAliases;
};

// Which databases a server of today reads: its renewal or its pre-renewal
// ones (imports marked "Mode: Renewal" or "Mode: Prerenewal", db/re/ or
// db/pre-re/).
enum class ServerMode { Renewal, PreRenewal };

// Where the names come from.
struct DictionarySource {
  DictionarySource() = default;
  DictionarySource(std::string folder, ServerMode mode = ServerMode::Renewal, std::string itemNameTable = {})
      : folder(std::move(folder)), mode(mode), itemNameTable(std::move(itemNameTable)) {}

  // A dictionary folder (mob_db and item_db in txt, YAML or libconfig form),
  // or a server's root folder (one holding db/), read as the server reads it.
  std::string folder;
  ServerMode mode = ServerMode::Renewal;
  // The client's table of item names (ID#Name# lines); empty: the folder's
  // idnum2itemdisplaynametable.txt when there is one.
  std::string itemNameTable;
};

// A dictionary file that cannot be parsed: the file, the zero-based line
// where reading stopped, and what is wrong there.
class DictionaryError : public CommandError {
 public:
  DictionaryError(std::string file, int line, const std::string& message)
      : CommandError(message), file_(std::move(file)), line_(line) {}
  const std::string& File() const { return file_; }
  int Line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

// What a load tells besides the names: an entry passed over, an import
// found nowhere, how many names the client's table gave. line: zero-based,
// or kNoLine.
struct DictionaryNote {
  std::string file;
  int line;
  std::string text;
};

struct DictionaryLoad {
  bool complete = true;                // false: an "Index Error" stopped it
  std::vector<std::string> files;      // every file read, in order
  // What the files were, for telling where the names came from: the ones
  // the folder gives (not imports), how many a YAML file imported, and the
  // client's table of item names (empty when none was read).
  std::vector<std::string> ownFiles;
  int imports = 0;
  std::string clientTable;
  std::vector<DictionaryNote> notes;
};

// Replaces the view's lines with the monster dictionary's entries, clears
// both monster tables and fills them: field 1 the ID, field 2 the alias,
// field 3 the name of each line of a txt file (a line whose field 1 does not
// begin with a number is skipped), "ID,alias,name" lines for the entries of
// the newer forms. Later entries replace earlier ones. A negative ID shows
// "Index Error" and stops the load there, keeping what came before.
// Throws FileOpenError or DictionaryError, changing nothing, when a file
// cannot be read or parsed.
DictionaryLoad LoadMobDictionary(LineBuffer& view, NameTables& tables, const DictionarySource& source, Prompt& prompt);
// The same for the item dictionary, whose names the client's table then
// replaces for the IDs it holds.
DictionaryLoad LoadItemDictionary(LineBuffer& view, NameTables& tables, const DictionarySource& source,
                                  Prompt& prompt);

// Which text the script tools write for an item: the choice of the
// "Items names type" group, 0 for the alias and anything else for the name.
enum class ItemNameStyle { Alias = 0, Name = 1 };

// The item table the choice reads: aliases or names.
const NameTable& ChosenItemTable(const NameTables& tables, ItemNameStyle style);

// The alias or name of an item, "???" when the ID is negative or the chosen
// entry is empty. Never empty.
std::string_view ItemNameFor(const NameTables& tables, ItemNameStyle style, int id);

// The item-name lookup as the script tools take it: the tables and the
// choice that was made when the command started.
struct ItemNaming {
  const NameTables& tables;
  ItemNameStyle style;
  std::string_view operator()(int id) const { return ItemNameFor(tables, style, id); }
  const NameTable& Chosen() const { return ChosenItemTable(tables, style); }
};

}  // namespace vt
