#include "script/LintDictionary.h"

#include <algorithm>

#include "text/TextOps.h"

namespace vt {

IdSet::IdSet(const NameTable& names, const NameTable& aliases) {
  for (const NameTable* table : {&names, &aliases}) {
    for (const auto& [id, text] : *table) Add(id);
  }
  std::sort(large_.begin(), large_.end());
}

void IdSet::Add(int32_t id) {
  if (id >= kBitmapIds) {
    large_.push_back(id);
    return;
  }
  const auto bit = static_cast<size_t>(id);
  if (bit >= small_.size()) small_.resize(bit + 1);
  small_[bit] = true;
}

bool IdSet::Holds(int64_t id) const {
  if (id < 0) return false;
  if (id < kBitmapIds) return static_cast<size_t>(id) < small_.size() && small_[static_cast<size_t>(id)];
  return std::binary_search(large_.begin(), large_.end(), id);
}

LintDictionary::LintDictionary(const NameTables& tables)
    : itemIds_(tables.ItemNames, tables.ItemAliases), mobIds_(tables.MobNames, tables.MobAliases) {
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
