#pragma once
// One column of a dictionary: the text (a name or an alias) of each ID the
// dictionary names. IDs have no ceiling: only what the file names is held,
// in an open-addressed table whose slots hold the entries themselves, so a
// lookup reads one slot whatever the ID, as the old fixed tables read one
// element.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class NameTable {
 public:
  struct Entry {
    int32_t id;
    std::string text;  // empty only in a free slot
  };

  // The entry of an ID, or nothing (a negative ID never has one).
  const Entry* Find(int32_t id) const {
    if (size_ == 0) return nullptr;
    const Entry& slot = slots_[SlotOf(id)];
    return slot.text.empty() ? nullptr : &slot;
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
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;
    Iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { SkipFree(); }
    reference operator*() const { return *at_; }
    pointer operator->() const { return at_; }
    Iterator& operator++() {
      ++at_;
      SkipFree();
      return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    void SkipFree() {
      while (at_ != end_ && at_->text.empty()) ++at_;
    }
    const Entry* at_;
    const Entry* end_;
  };
  size_t Size() const { return size_; }
  Iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
  Iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

 private:
  static const std::string kNone;

  // Fibonacci hashing: neighbouring and evenly spaced IDs spread over the slots.
  size_t Home(int32_t id) const { return static_cast<size_t>((static_cast<uint32_t>(id) * 2654435769u) >> shift_); }
  // The slot that holds id, or the free slot where it would go.
  size_t SlotOf(int32_t id) const {
    const size_t mask = slots_.size() - 1;
    size_t slot = Home(id);
    while (!slots_[slot].text.empty() && slots_[slot].id != id) slot = (slot + 1) & mask;
    return slot;
  }
  // At most three quarters of the slots are used: probes stay short.
  static bool Fits(size_t entries, size_t slotCount) { return 4 * entries <= 3 * slotCount; }
  void Rehash(size_t slotCount);
  void Remove(size_t slot);
  void CountSharedTexts() const;

  std::vector<Entry> slots_;  // a power of two of them, or none
  size_t size_ = 0;
  int shift_ = 32;  // 32 minus the bits of the slot count
  // Per slot, how many entries have its text; empty until asked for.
  mutable std::vector<int> sharers_;
};

}  // namespace vt
