#include "dict/Dictionaries.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "dict/ClientNameTable.h"
#include "dict/ConfDatabase.h"
#include "dict/DictionaryFiles.h"
#include "dict/YamlDatabase.h"
#include "files/Platform.h"
#include "text/TextFile.h"
#include "text/TextOps.h"

namespace vt {

namespace {

// One half of the dictionaries as it is read, before it replaces the one in
// use: so a file that cannot be read or parsed changes nothing.
struct HalfLoad {
  std::string viewText;  // the view's lines, each ended by "\n"
  NameTable names;
  NameTable aliases;
  DictionaryLoad result;
  std::vector<std::string> reading;  // the YAML files being read, for import loops
};

void AddViewLine(HalfLoad& load, std::string_view line) { load.viewText.append(line).append(1, '\n'); }

// A txt file: field 1 the ID, field 2 the alias, field 3 the name; both
// replace what an earlier line gave, even when empty.
bool ReadTxt(HalfLoad& load, const std::string& path, Prompt& prompt) {
  const TextLines lines = ReadTextFile(path);
  load.names.Reserve(load.names.Size() + static_cast<size_t>(lines.Count()));
  load.aliases.Reserve(load.aliases.Size() + static_cast<size_t>(lines.Count()));
  for (int i = 0; i < lines.Count(); ++i) AddViewLine(load, lines[i]);
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string_view line = lines[i];
    const std::string_view idText = ExtractField(line, ',', 1);
    // See docs/behaviour.md, "Dictionary lines begin with a number".
    // A comment or a heading names nothing: it does not fill entry 0.
    if (!StartsWithNumber(idText)) continue;
    const int32_t id = ReadId(idText);
    // See docs/behaviour.md, "IDs have no ceiling".
    if (id < 0) {
      prompt.Show("Index Error", i);
      return false;
    }
    load.aliases.Set(id, ExtractField(line, ',', 2));
    load.names.Set(id, ExtractField(line, ',', 3));
  }
  return true;
}

// See docs/behaviour.md, "Dictionaries in three forms".
// The entries of a YAML or libconfig file, each shown as "ID,alias,name";
// a later entry replaces what it gives of an earlier one, as the servers do.
bool TakeEntries(HalfLoad& load, const std::string& path, const ParsedDatabase& parsed, Prompt& prompt) {
  for (const DatabaseSkip& skip : parsed.skipped) load.result.notes.push_back({path, skip.line, skip.message});
  for (const DatabaseEntry& entry : parsed.entries) {
    if (entry.id < 0) {
      prompt.Show("Index Error", entry.line);
      return false;
    }
    if (entry.alias) load.aliases.Set(entry.id, *entry.alias);
    if (entry.name) load.names.Set(entry.id, *entry.name);
    load.viewText.append(std::to_string(entry.id)).append(1, ',');
    load.viewText.append(load.aliases[entry.id]).append(1, ',').append(load.names[entry.id]).append(1, '\n');
  }
  return true;
}

ParsedDatabase Parse(const std::string& path, DatabaseForm form) {
  const FileBytes bytes = ReadFileBytes(path);
  try {
    return form == DatabaseForm::Yaml ? ParseYamlDatabase(bytes.Text()) : ParseConfDatabase(bytes.Text());
  } catch (const DatabaseSyntaxError& error) {
    throw DictionaryError(path, error.Line(), error.what());
  }
}

bool ReadFile(HalfLoad& load, const DictionaryFile& file, ServerMode mode, Prompt& prompt);

// One spelling for every path of one file, to tell a file read again.
std::string SameFile(const std::string& path) {
  std::error_code ignored;
  return BytesFromPath(std::filesystem::weakly_canonical(PathFromBytes(path), ignored));
}

// A YAML file, then the files it imports for this mode, each where the
// server finds it.
bool ReadYaml(HalfLoad& load, const std::string& path, ServerMode mode, Prompt& prompt) {
  const ParsedDatabase parsed = Parse(path, DatabaseForm::Yaml);
  if (!TakeEntries(load, path, parsed, prompt)) return false;
  for (const DatabaseImport& import : parsed.imports) {
    if (!ImportApplies(import.mode, mode)) continue;
    const std::optional<std::string> found = FindImport(path, import.path);
    if (!found) {
      load.result.notes.push_back({path, import.line, "Import " + import.path + " not found: passed over"});
      continue;
    }
    // See docs/behaviour.md, "A server's root folder is read as the server reads it".
    // A file that imports itself, or one that imports it, would be read forever.
    const std::string same = SameFile(*found);
    if (std::find(load.reading.begin(), load.reading.end(), same) != load.reading.end()) {
      load.result.notes.push_back({path, import.line, "Import " + import.path + " imports itself: passed over"});
      continue;
    }
    load.reading.push_back(same);
    ++load.result.imports;
    const bool complete = ReadFile(load, {*found, DatabaseForm::Yaml}, mode, prompt);
    load.reading.pop_back();
    if (!complete) return false;
  }
  return true;
}

bool ReadFile(HalfLoad& load, const DictionaryFile& file, ServerMode mode, Prompt& prompt) {
  load.result.files.push_back(file.path);
  switch (file.form) {
    case DatabaseForm::Txt:
      return ReadTxt(load, file.path, prompt);
    case DatabaseForm::Yaml:
      return ReadYaml(load, file.path, mode, prompt);
    case DatabaseForm::Conf:
      return TakeEntries(load, file.path, Parse(file.path, DatabaseForm::Conf), prompt);
  }
  return false;
}

// The client's table given, or the one in the dictionary folder.
std::optional<std::string> ClientTablePath(const DictionarySource& source) {
  if (!source.itemNameTable.empty()) return source.itemNameTable;
  const std::string inFolder = BytesFromPath(PathFromBytes(source.folder) / kClientItemNameTable);
  if (IsPlainFile(PathFromBytes(inFolder))) return inFolder;
  return std::nullopt;
}

DictionaryLoad LoadHalf(LineBuffer& view, NameTable& names, NameTable& aliases, const DictionarySource& source,
                        std::string_view base, bool items, Prompt& prompt) {
  HalfLoad load;
  for (const DictionaryFile& file : DictionaryFiles(source.folder, base, source.mode)) {
    load.reading = {SameFile(file.path)};
    load.result.ownFiles.push_back(file.path);
    if (!ReadFile(load, file, source.mode, prompt)) {
      load.result.complete = false;
      break;
    }
  }
  // See docs/behaviour.md, "The client's item names".
  if (items && load.result.complete) {
    if (const auto table = ClientTablePath(source)) {
      const int taken = TakeClientItemNames(ReadTextFile(*table), load.names);
      load.result.files.push_back(*table);
      load.result.clientTable = *table;
      load.result.notes.push_back(
          {*table, kNoLine, std::to_string(taken) + (taken == 1 ? " item name" : " item names") + " taken from the client's table"});
    }
  }
  // See docs/behaviour.md, "Reloading forgets what the files no longer hold".
  // The tables are replaced whole, aliases too, so an ID the new files no
  // longer hold keeps no stale alias.
  view.Assign(TextLines::Split(load.viewText));
  names = std::move(load.names);
  aliases = std::move(load.aliases);
  return std::move(load.result);
}

}  // namespace

DictionaryLoad LoadMobDictionary(LineBuffer& view, NameTables& tables, const DictionarySource& source, Prompt& prompt) {
  return LoadHalf(view, tables.MobNames, tables.MobAliases, source, "mob_db", false, prompt);
}

DictionaryLoad LoadItemDictionary(LineBuffer& view, NameTables& tables, const DictionarySource& source,
                                  Prompt& prompt) {
  return LoadHalf(view, tables.ItemNames, tables.ItemAliases, source, "item_db", true, prompt);
}

const NameTable& ChosenItemTable(const NameTables& tables, ItemNameStyle style) {
  return style == ItemNameStyle::Alias ? tables.ItemAliases : tables.ItemNames;
}

std::string_view ItemNameFor(const NameTables& tables, ItemNameStyle style, int id) {
  const std::string_view entry = ChosenItemTable(tables, style)[id];
  return entry.empty() ? std::string_view("???") : entry;
}

}  // namespace vt
