#include "dict/NameTable.h"

#include <algorithm>

namespace vt {

void NameTable::Set(int32_t id, std::string_view text) {
  sharers_.clear();
  if (size_ > 0 && slots_[SlotOf(id)].length != 0) {
    if (text.empty()) {
      Remove(SlotOf(id));
      return;
    }
  } else {
    if (text.empty()) return;
    if (!Fits(size_ + 1, slots_.size())) Rehash(std::max<size_t>(16, 2 * slots_.size()));
    ++size_;
  }
  Slot& slot = slots_[SlotOf(id)];
  slot = {id, static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size())};
  texts_.append(text);
}

void NameTable::Clear() {
  slots_.clear();
  size_ = 0;
  texts_.clear();
  sharers_.clear();
}

void NameTable::Reserve(size_t count) {
  const size_t slotCount = std::max<size_t>(16, count + count / 3 + 1);
  if (slotCount > slots_.size()) Rehash(slotCount);
}

void NameTable::Rehash(size_t slotCount) {
  std::vector<Slot> old(slotCount, Slot{0, 0, 0});
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.length != 0) slots_[SlotOf(slot.id)] = slot;
  }
}

// Frees a slot and closes the gap in its run: linear probing needs no
// tombstones.
void NameTable::Remove(size_t slot) {
  const size_t count = slots_.size();
  const auto distance = [count](size_t from, size_t to) { return (to + count - from) % count; };
  size_t hole = slot;
  for (size_t next = Next(hole); slots_[next].length != 0; next = Next(next)) {
    // An entry moves back into the hole when the hole lies on its way from
    // its home slot.
    if (distance(Home(slots_[next].id), next) >= distance(hole, next)) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole].length = 0;
  --size_;
}

int NameTable::IdsWithTextOf(int32_t id) const {
  if (size_ == 0) return 0;
  const size_t slot = SlotOf(id);
  if (slots_[slot].length == 0) return 0;
  if (sharers_.size() != slots_.size()) CountSharedTexts();
  return sharers_[slot];
}

// Sorted by text, entries with the same text stand together.
void NameTable::CountSharedTexts() const {
  std::vector<uint32_t> order;
  order.reserve(size_);
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].length != 0) order.push_back(static_cast<uint32_t>(i));
  }
  const auto text = [this](uint32_t i) { return TextOf(slots_[i]); };
  std::sort(order.begin(), order.end(), [&text](uint32_t a, uint32_t b) { return text(a) < text(b); });
  sharers_.assign(slots_.size(), 0);
  for (size_t run = 0; run < order.size();) {
    size_t end = run + 1;
    while (end < order.size() && text(order[end]) == text(order[run])) ++end;
    for (size_t i = run; i < end; ++i) sharers_[order[i]] = static_cast<int>(end - run);
    run = end;
  }
}

}  // namespace vt
