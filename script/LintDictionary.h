#pragma once
// What the linter asks of the dictionaries, answered from an index built once
// per run: which item and monster IDs they name, and which texts name an item.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dict/Dictionaries.h"

namespace vt {

class LintDictionary {
 public:
  explicit LintDictionary(const NameTables& tables);

  // A dictionary without entries checks nothing.
  bool HasItems() const { return !itemIds_.empty(); }
  bool HasMobs() const { return !mobIds_.empty(); }
  bool NamesItem(int64_t id) const { return Holds(itemIds_, id); }
  bool NamesMob(int64_t id) const { return Holds(mobIds_, id); }
  // An alias or a name of an item, A to Z compared without regard to case, as
  // the server looks names up.
  bool IsItemText(std::string_view text) const;

 private:
  static bool Holds(const std::vector<int64_t>& ids, int64_t id);

  std::vector<int64_t> itemIds_;  // sorted
  std::vector<int64_t> mobIds_;   // sorted
  std::unordered_set<std::string> itemTexts_;  // lowered
  mutable std::string lowered_;                // IsItemText's buffer
};

}  // namespace vt
