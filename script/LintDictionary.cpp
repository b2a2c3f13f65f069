#include "script/LintDictionary.h"

#include "text/TextOps.h"

namespace vt {

namespace {

bool Named(const std::vector<std::string>& names, const std::vector<std::string>& aliases, int64_t id) {
  if (id < 0 || id >= static_cast<int64_t>(names.size())) return false;
  const auto i = static_cast<size_t>(id);
  return !names[i].empty() || !aliases[i].empty();
}

}  // namespace

LintDictionary::LintDictionary(const NameTables& tables) : tables_(tables) {
  for (size_t id = 0; id < tables.ItemNames.size(); ++id) {
    for (const std::string* text : {&tables.ItemNames[id], &tables.ItemAliases[id]}) {
      if (!text->empty()) itemTexts_.insert(LowerCase(*text));
    }
  }
  hasItems_ = !itemTexts_.empty();
  for (size_t id = 0; id < tables.MobNames.size() && !hasMobs_; ++id) hasMobs_ = NamesMob(static_cast<int64_t>(id));
}

bool LintDictionary::NamesItem(int64_t id) const { return Named(tables_.ItemNames, tables_.ItemAliases, id); }

bool LintDictionary::NamesMob(int64_t id) const { return Named(tables_.MobNames, tables_.MobAliases, id); }

bool LintDictionary::IsItemText(std::string_view text) const { return itemTexts_.count(LowerCase(text)) > 0; }

}  // namespace vt
