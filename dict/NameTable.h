#pragma once
// One column of a dictionary: the text (a name or an alias) of each ID the
// dictionary names. IDs have no ceiling: only what the file names is held.
// A lookup costs one probe of a small open-addressed index, whatever the ID,
// and the entries lie side by side, so a command's million lookups stay in
// the cache as the old fixed tables did.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class NameTable {
 public:
  struct Entry {
    int32_t id;
    std::string text;  // never empty
  };

  // The entry of an ID, or nothing (a negative ID never has one).
  const Entry* Find(int32_t id) const {
    if (entries_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(id)];
    return slot.entry == kEmpty ? nullptr : &entries_[static_cast<size_t>(slot.entry)];
  }
  // The text of an ID; empty when the dictionary gives none.
  const std::string& operator[](int32_t id) const {
    const Entry* entry = Find(id);
    return entry ? entry->text : kNone;
  }
  // Sets the text of an ID; the empty text removes it.
  void Set(int32_t id, std::string_view text);
  void Clear();
  // Room for this many entries, so a whole dictionary loads without regrowing.
  void Reserve(size_t count);

  // How many IDs have exactly the text of this entry of the table (1 when
  // the text is its own). Counted for the whole table at the first call
  // after a change.
  int IdsWithTextOf(const Entry& entry) const;

  // The entries, in no particular order.
  size_t Size() const { return entries_.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  static constexpr int32_t kEmpty = -1;
  static const std::string kNone;
  struct Slot {
    int32_t id;
    int32_t entry;  // index into entries_, or kEmpty
  };

  // Fibonacci hashing: neighbouring and evenly spaced IDs spread over the slots.
  size_t Home(int32_t id) const { return static_cast<size_t>((static_cast<uint32_t>(id) * 2654435769u) >> shift_); }
  // The slot that holds id, or the empty slot where it would go.
  size_t SlotOf(int32_t id) const {
    const size_t mask = slots_.size() - 1;
    size_t slot = Home(id);
    while (slots_[slot].entry != kEmpty && slots_[slot].id != id) slot = (slot + 1) & mask;
    return slot;
  }
  // At most three quarters of the slots are used: probes stay short.
  static bool Fits(size_t entries, size_t slotCount) { return 4 * entries <= 3 * slotCount; }
  void Rehash(size_t slotCount);
  void Remove(size_t slot);
  void CountSharedTexts() const;

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two of them
  int shift_ = 32;           // 32 minus the bits of the slot count
  // Per entry, how many entries have its text; empty until asked for.
  mutable std::vector<int> sharers_;
};

}  // namespace vt
