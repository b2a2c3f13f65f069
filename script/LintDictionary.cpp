#include "script/LintDictionary.h"

#include <algorithm>

#include "text/TextOps.h"

namespace vt {

namespace {

// The IDs with a name or an alias, in ascending order.
std::vector<int64_t> NamedIds(const std::vector<std::string>& names, const std::vector<std::string>& aliases) {
  std::vector<int64_t> ids;
  for (size_t id = 0; id < names.size(); ++id) {
    if (!names[id].empty() || !aliases[id].empty()) ids.push_back(static_cast<int64_t>(id));
  }
  return ids;
}

}  // namespace

LintDictionary::LintDictionary(const NameTables& tables)
    : itemIds_(NamedIds(tables.ItemNames, tables.ItemAliases)), mobIds_(NamedIds(tables.MobNames, tables.MobAliases)) {
  for (int64_t id : itemIds_) {
    for (const std::string* text : {&tables.ItemNames[static_cast<size_t>(id)], &tables.ItemAliases[static_cast<size_t>(id)]}) {
      if (text->empty()) continue;
      LowerCaseInto(lowered_, *text);
      itemTexts_.insert(lowered_);
    }
  }
}

bool LintDictionary::Holds(const std::vector<int64_t>& ids, int64_t id) {
  return std::binary_search(ids.begin(), ids.end(), id);
}

bool LintDictionary::IsItemText(std::string_view text) const {
  LowerCaseInto(lowered_, text);
  return itemTexts_.count(lowered_) > 0;
}

}  // namespace vt
