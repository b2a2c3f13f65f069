/*
 * Answers the linter's dictionary questions. ID checks read the name tables directly, while each
 * text or alias index is built under its once_flag at the first query, so concurrent callers wait
 * for that one build.
 */
#include "script/LintDictionary.h"

#include <limits>

namespace vt {

bool LintDictionary::Names(const NameTable& names, const NameTable& aliases, int64_t id) {
  // IDs are checked before the narrowing to int32_t, so -1 and 2147483648 are named by none.
  if (id < 0 || id > std::numeric_limits<int32_t>::max()) return false;
  const auto id32 = static_cast<int32_t>(id);
  return !names[id32].empty() || !aliases[id32].empty();
}

LintDictionary::LintDictionary(const NameTables& tables) : tables_(tables) {}

bool LintDictionary::IsItemText(std::string_view text) const {
  std::call_once(itemTextsMade_, [this] {
    // The capacity covers both tables, since every entry of each is inserted.
    itemTexts_.Reserve(tables_.ItemNames.Size() + tables_.ItemAliases.Size());
    for (const NameTable* table : {&tables_.ItemNames, &tables_.ItemAliases}) {
      for (const auto& [id, text] : *table) itemTexts_.Insert(text, true);
    }
  });
  return itemTexts_.Find(text) != nullptr;
}

bool LintDictionary::IsItemAlias(std::string_view alias) const {
  // Every alias counts, with a name or without: the server knows the item.
  std::call_once(itemAliasesMade_, [this] { itemAliases_.emplace(tables_.ItemAliases, tables_.ItemAliases); });
  return itemAliases_->Find(alias).has_value();
}

bool LintDictionary::IsMobAlias(std::string_view alias) const {
  std::call_once(mobAliasesMade_, [this] { mobAliases_.emplace(tables_.MobAliases, tables_.MobAliases); });
  return mobAliases_->Find(alias).has_value();
}

}  // namespace vt
