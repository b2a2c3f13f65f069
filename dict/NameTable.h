#pragma once
// One column of a dictionary: the text (a name or an alias) of each ID the
// dictionary names. IDs have no ceiling: only what the file names is held,
// and a lookup costs the same whatever the ID.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vt {

class NameTable {
 public:
  using Entries = std::unordered_map<int32_t, std::string>;

  // The text of an ID; empty when the dictionary gives none (a negative ID
  // never has one).
  const std::string& operator[](int32_t id) const;
  // Sets the text of an ID; the empty text removes it.
  void Set(int32_t id, std::string_view text);
  void Clear();

  // How many IDs have exactly this text (0 for the empty text).
  int IdsWith(const std::string& text) const;

  // The IDs that have a text, in no particular order.
  size_t Size() const { return entries_.size(); }
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }

 private:
  void Forget(const std::string& text);

  Entries entries_;
  std::unordered_map<std::string, int> uses_;  // text -> IDs that have it
};

}  // namespace vt
