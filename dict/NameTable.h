#pragma once
// One column of a dictionary: the text (a name or an alias) of each ID the
// dictionary names. IDs have no ceiling: only what the file names is held
// (see docs/behaviour.md, "IDs have no ceiling").
// The texts lie side by side in one buffer, and an open-addressed table of
// 12-byte slots finds an ID's text in one probe, whatever the ID: a table of
// twenty thousand items takes less room than the old fixed arrays did, so a
// command's million lookups stay in the cache.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class NameTable {
 public:
  // The text of an ID; empty when the dictionary gives none (a negative ID
  // never has one). Valid until the table changes.
  std::string_view operator[](int32_t id) const {
    if (size_ == 0) return {};
    const Slot& slot = slots_[SlotOf(id)];
    return {texts_.data() + slot.offset, slot.length};
  }
  // Sets the text of an ID; the empty text removes it.
  void Set(int32_t id, std::string_view text);
  void Clear();
  // Room for this many entries, so a whole dictionary loads without regrowing.
  void Reserve(size_t count);

  // How many IDs have exactly the text of this ID, itself included (0 when
  // it has none). Counted for the whole table at the first call after a
  // change.
  int IdsWithTextOf(int32_t id) const;

  // The IDs that have a text, in no particular order:
  // for (const auto& [id, text] : table).
  struct Entry {
    int32_t id;
    std::string_view text;
  };
  class Iterator;
  size_t Size() const { return size_; }
  Iterator begin() const;
  Iterator end() const;

 private:
  struct Slot {
    int32_t id;
    uint32_t offset;  // of the text in texts_
    uint32_t length;  // 0 in a free slot: a text is never empty
  };

  // Fibonacci hashing spreads neighbouring and evenly spaced IDs; the hash
  // is then scaled to the slot count, which need not be a power of two.
  size_t Home(int32_t id) const {
    const uint64_t hash = static_cast<uint32_t>(static_cast<uint32_t>(id) * 2654435769u);
    return static_cast<size_t>((hash * slots_.size()) >> 32);
  }
  size_t Next(size_t slot) const { return slot + 1 == slots_.size() ? 0 : slot + 1; }
  // The slot that holds id, or the free slot where it would go.
  size_t SlotOf(int32_t id) const {
    size_t slot = Home(id);
    while (slots_[slot].length != 0 && slots_[slot].id != id) slot = Next(slot);
    return slot;
  }
  std::string_view TextOf(const Slot& slot) const { return {texts_.data() + slot.offset, slot.length}; }
  // At most three quarters of the slots are used: probes stay short.
  static bool Fits(size_t entries, size_t slotCount) { return 4 * entries <= 3 * slotCount; }
  void Rehash(size_t slotCount);
  void Remove(size_t slot);
  void CountSharedTexts() const;

  std::vector<Slot> slots_;
  size_t size_ = 0;
  // Every text set since the last Clear, one after the other; a replaced
  // text stays until then (dictionaries seldom name an ID twice).
  std::string texts_;
  // Per slot, how many entries have its text; empty until asked for.
  mutable std::vector<int> sharers_;
};

class NameTable::Iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Entry;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Entry;
  Iterator(const NameTable& table, size_t slot) : table_(&table), slot_(slot) { SkipFree(); }
  Entry operator*() const {
    const Slot& slot = table_->slots_[slot_];
    return {slot.id, table_->TextOf(slot)};
  }
  Iterator& operator++() {
    ++slot_;
    SkipFree();
    return *this;
  }
  bool operator==(const Iterator& other) const { return slot_ == other.slot_; }
  bool operator!=(const Iterator& other) const { return slot_ != other.slot_; }

 private:
  void SkipFree() {
    while (slot_ < table_->slots_.size() && table_->slots_[slot_].length == 0) ++slot_;
  }
  const NameTable* table_;
  size_t slot_;
};

inline NameTable::Iterator NameTable::begin() const { return {*this, 0}; }
inline NameTable::Iterator NameTable::end() const { return {*this, slots_.size()}; }

}  // namespace vt
