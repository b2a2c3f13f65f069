#include "dict/NameTable.h"

#include <algorithm>
#include <numeric>

namespace vt {

const std::string NameTable::kNone;

void NameTable::Set(int32_t id, std::string_view text) {
  sharers_.clear();
  if (const Entry* found = Find(id)) {
    if (text.empty()) {
      Remove(SlotOf(id));
    } else {
      entries_[static_cast<size_t>(found - entries_.data())].text.assign(text);
    }
    return;
  }
  if (text.empty()) return;
  if (!Fits(entries_.size() + 1, slots_.size())) Rehash(std::max<size_t>(16, 2 * slots_.size()));
  slots_[SlotOf(id)] = {id, static_cast<int32_t>(entries_.size())};
  entries_.push_back({id, std::string(text)});
}

void NameTable::Clear() {
  entries_.clear();
  slots_.clear();
  shift_ = 32;
  sharers_.clear();
}

void NameTable::Reserve(size_t count) {
  entries_.reserve(count);
  size_t slotCount = 16;
  while (!Fits(count, slotCount)) slotCount *= 2;
  if (slotCount > slots_.size()) Rehash(slotCount);
}

void NameTable::Rehash(size_t slotCount) {
  slots_.assign(slotCount, {0, kEmpty});
  shift_ = 32;
  for (size_t n = slotCount; n > 1; n >>= 1) --shift_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    slots_[SlotOf(entries_[i].id)] = {entries_[i].id, static_cast<int32_t>(i)};
  }
}

// Empties a slot and closes the gap in its run (linear probing needs no
// tombstones), and moves the last entry into the removed one's place.
void NameTable::Remove(size_t slot) {
  const size_t index = static_cast<size_t>(slots_[slot].entry);
  const size_t last = entries_.size() - 1;
  if (index != last) {
    slots_[SlotOf(entries_[last].id)].entry = static_cast<int32_t>(index);
    entries_[index] = std::move(entries_[last]);
  }
  entries_.pop_back();

  const size_t mask = slots_.size() - 1;
  size_t hole = slot;
  for (size_t next = (hole + 1) & mask; slots_[next].entry != kEmpty; next = (next + 1) & mask) {
    // An entry moves back into the hole when the hole lies on its way from
    // its home slot.
    const size_t home = Home(slots_[next].id);
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole] = {0, kEmpty};
}

int NameTable::IdsWithTextOf(const Entry& entry) const {
  if (sharers_.size() != entries_.size()) CountSharedTexts();
  return sharers_[static_cast<size_t>(&entry - entries_.data())];
}

// Sorted by text, entries with the same text stand together.
void NameTable::CountSharedTexts() const {
  std::vector<uint32_t> order(entries_.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return entries_[a].text < entries_[b].text; });
  sharers_.assign(entries_.size(), 0);
  for (size_t run = 0; run < order.size();) {
    size_t end = run + 1;
    while (end < order.size() && entries_[order[end]].text == entries_[order[run]].text) ++end;
    for (size_t i = run; i < end; ++i) sharers_[order[i]] = static_cast<int>(end - run);
    run = end;
  }
}

}  // namespace vt
