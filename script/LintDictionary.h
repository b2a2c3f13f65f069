#pragma once
// What the linter asks of the dictionaries: which item and monster IDs they
// name (straight from the name tables), and which texts name an item (an index
// of their texts, built once per run when first asked).
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "dict/AliasIndex.h"
#include "dict/Dictionaries.h"
#include "script/TextIndex.h"

namespace vt {

class LintDictionary {
 public:
  explicit LintDictionary(const NameTables& tables);

  // A dictionary without entries checks nothing.
  bool HasItems() const { return tables_.ItemNames.Size() + tables_.ItemAliases.Size() > 0; }
  bool HasMobs() const { return tables_.MobNames.Size() + tables_.MobAliases.Size() > 0; }
  bool NamesItem(int64_t id) const { return Names(tables_.ItemNames, tables_.ItemAliases, id); }
  bool NamesMob(int64_t id) const { return Names(tables_.MobNames, tables_.MobAliases, id); }
  // An alias or a name of an item, A to Z compared without regard to case, as
  // the server looks names up.
  bool IsItemText(std::string_view text) const;
  // An alias of an item or of a monster, A to Z case ignored: newer servers
  // define every item alias as a script constant and look a spawn line's
  // monster up by alias.
  bool IsItemAlias(std::string_view alias) const;
  bool IsMobAlias(std::string_view alias) const;

 private:
  // An ID with a text in either column; IDs past 32 bits are named by none.
  static bool Names(const NameTable& names, const NameTable& aliases, int64_t id);

  const NameTables& tables_;
  // Made at the first look-up, by whichever thread asks first: most scripts
  // name no item by a text or an alias.
  mutable TextIndex<bool, AsciiCaseless> itemTexts_;
  mutable std::once_flag itemTextsMade_;
  mutable std::optional<AliasIndex> itemAliases_;
  mutable std::optional<AliasIndex> mobAliases_;
  mutable std::once_flag itemAliasesMade_;
  mutable std::once_flag mobAliasesMade_;
};

}  // namespace vt
