#pragma once
// What the linter asks of the dictionaries, answered from an index built once
// per run: which item and monster IDs they name, and which texts name an item.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "dict/Dictionaries.h"

namespace vt {

class LintDictionary {
 public:
  // Keeps a reference to the tables: they must outlive the index.
  explicit LintDictionary(const NameTables& tables);

  // A dictionary without entries checks nothing.
  bool HasItems() const { return hasItems_; }
  bool HasMobs() const { return hasMobs_; }
  bool NamesItem(int64_t id) const;
  bool NamesMob(int64_t id) const;
  // An alias or a name of an item, A to Z compared without regard to case, as
  // the server looks names up.
  bool IsItemText(std::string_view text) const;

 private:
  const NameTables& tables_;
  bool hasItems_ = false;
  bool hasMobs_ = false;
  std::unordered_set<std::string> itemTexts_;  // lowered
};

}  // namespace vt
