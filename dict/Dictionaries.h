#pragma once
// The English monster and item names by ID, loaded from the dictionary files.
#include <string>

#include "dict/NameTable.h"
#include "text/LineList.h"

namespace vt {

// Monster and item IDs run from 0 up; an empty entry means the dictionary
// has no name (or alias) for that ID.
struct NameTables {
  NameTable MobNames;
  NameTable MobAliases;
  NameTable ItemNames;
  NameTable ItemAliases;
};

// The dictionary files inside a dictionary folder (with or without its
// closing separator).
std::string MobDictionaryPath(const std::string& folder);
std::string ItemDictionaryPath(const std::string& folder);

// Replaces the view's lines with the monster dictionary file, clears both
// monster tables and fills them from the view: field 1 the ID (by Atol32),
// field 2 the alias, field 3 the name. A line whose field 1 does not begin
// with a number (a comment, a heading) is skipped. A negative ID shows
// "Index Error" and stops the load there; returns whether it reached the end.
// Throws FileOpenError, changing nothing, when the file cannot be read.
bool LoadMobDictionary(LineList& view, NameTables& tables, const std::string& path, Prompt& prompt);
// The same for the item dictionary.
bool LoadItemDictionary(LineList& view, NameTables& tables, const std::string& path, Prompt& prompt);

// Both dictionaries of the folder, monsters first; the item file is read only
// when the monster file loaded completely. Returns whether both did.
bool ReloadEngDB(LineList& mobView, LineList& itemView, NameTables& tables, const std::string& folder,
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
