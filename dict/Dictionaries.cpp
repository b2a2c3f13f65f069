#include "dict/Dictionaries.h"

#include "text/Platform.h"
#include "text/TextFile.h"
#include "text/TextOps.h"

namespace vt {

namespace {

bool LoadDictionary(LineList& view, NameTable& names, NameTable& aliases, const std::string& path, Prompt& prompt) {
  view.Assign(ReadTextFile(path));
  // See docs/behaviour.md, "Reloading forgets what the files no longer hold".
  // Aliases are cleared too, so an ID the new file no longer holds keeps no
  // stale alias.
  names.Clear();
  aliases.Clear();
  names.Reserve(static_cast<size_t>(view.Count()));
  aliases.Reserve(static_cast<size_t>(view.Count()));
  for (int i = 0; i < view.Count(); ++i) {
    const std::string_view line = view.Line(i);
    const std::string_view idText = ExtractField(line, ',', 1);
    // See docs/behaviour.md, "Dictionary lines begin with a number".
    // A comment or a heading names nothing: it does not fill entry 0.
    if (!StartsWithNumber(idText)) continue;
    const int32_t id = Atol32(idText);
    // See docs/behaviour.md, "IDs have no ceiling".
    if (id < 0) {
      prompt.Show("Index Error", i);
      return false;
    }
    aliases.Set(id, ExtractField(line, ',', 2));
    names.Set(id, ExtractField(line, ',', 3));
  }
  return true;
}

std::string WithSeparator(const std::string& folder) {
  return folder.empty() || IsPathSeparator(folder.back()) ? folder : folder + kPathSeparator;
}

}  // namespace

std::string MobDictionaryPath(const std::string& folder) { return WithSeparator(folder) + "mob_db.txt"; }

std::string ItemDictionaryPath(const std::string& folder) { return WithSeparator(folder) + "item_db.txt"; }

bool LoadMobDictionary(LineList& view, NameTables& tables, const std::string& path, Prompt& prompt) {
  return LoadDictionary(view, tables.MobNames, tables.MobAliases, path, prompt);
}

bool LoadItemDictionary(LineList& view, NameTables& tables, const std::string& path, Prompt& prompt) {
  return LoadDictionary(view, tables.ItemNames, tables.ItemAliases, path, prompt);
}

bool ReloadEngDB(LineList& mobView, LineList& itemView, NameTables& tables, const std::string& folder,
                 Prompt& prompt) {
  return LoadMobDictionary(mobView, tables, MobDictionaryPath(folder), prompt) &&
         LoadItemDictionary(itemView, tables, ItemDictionaryPath(folder), prompt);
}

const NameTable& ChosenItemTable(const NameTables& tables, ItemNameStyle style) {
  return style == ItemNameStyle::Alias ? tables.ItemAliases : tables.ItemNames;
}

std::string_view ItemNameFor(const NameTables& tables, ItemNameStyle style, int id) {
  const std::string_view entry = ChosenItemTable(tables, style)[id];
  return entry.empty() ? std::string_view("???") : entry;
}

}  // namespace vt
