#include "script/LintDictionary.h"

#include <limits>

#include "text/TextOps.h"

namespace vt {

bool LintDictionary::Names(const NameTable& names, const NameTable& aliases, int64_t id) {
  if (id < 0 || id > std::numeric_limits<int32_t>::max()) return false;
  const auto id32 = static_cast<int32_t>(id);
  return !names[id32].empty() || !aliases[id32].empty();
}

LintDictionary::LintDictionary(const NameTables& tables)
    : tables_(tables) {
  itemTexts_.Reserve(tables.ItemNames.Size() + tables.ItemAliases.Size());
  for (const NameTable* table : {&tables.ItemNames, &tables.ItemAliases}) {
    for (const auto& [id, text] : *table) {
      LowerCaseInto(lowered_, text);
      itemTexts_.Insert(lowered_, true);
    }
  }
}

bool LintDictionary::IsItemText(std::string_view text) const {
  LowerCaseInto(lowered_, text);
  return itemTexts_.Find(lowered_) != nullptr;
}

}  // namespace vt
