#pragma once
// What the linter asks of the dictionaries, answered from an index built once
// per run: which item and monster IDs they name, and which texts name an item.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dict/Dictionaries.h"
#include "script/TextIndex.h"

namespace vt {

// The IDs a dictionary names, each answered with one memory access or two:
// a bitmap up to the largest usual ID, a sorted list above it.
class IdSet {
 public:
  // The IDs with a text in either column.
  IdSet(const NameTable& names, const NameTable& aliases);
  bool Empty() const { return small_.empty() && large_.empty(); }
  bool Holds(int64_t id) const;

 private:
  static constexpr int64_t kBitmapIds = int64_t{1} << 24;  // 2 MB of bitmap at most
  void Add(int32_t id);

  std::vector<bool> small_;     // IDs below kBitmapIds
  std::vector<int32_t> large_;  // the others, sorted
};

class LintDictionary {
 public:
  explicit LintDictionary(const NameTables& tables);

  // A dictionary without entries checks nothing.
  bool HasItems() const { return !itemIds_.Empty(); }
  bool HasMobs() const { return !mobIds_.Empty(); }
  bool NamesItem(int64_t id) const { return itemIds_.Holds(id); }
  bool NamesMob(int64_t id) const { return mobIds_.Holds(id); }
  // An alias or a name of an item, A to Z compared without regard to case, as
  // the server looks names up.
  bool IsItemText(std::string_view text) const;

 private:
  IdSet itemIds_;
  IdSet mobIds_;
  TextIndex<bool> itemTexts_;  // lowered
  mutable std::string lowered_;                // IsItemText's buffer
};

}  // namespace vt
