#include "dict/NameTable.h"

#include <algorithm>

namespace vt {

const std::string NameTable::kNone;

void NameTable::Set(int32_t id, std::string_view text) {
  sharers_.clear();
  if (Find(id)) {
    const size_t slot = SlotOf(id);
    if (text.empty()) {
      Remove(slot);
    } else {
      slots_[slot].text.assign(text);
    }
    return;
  }
  if (text.empty()) return;
  if (!Fits(size_ + 1, slots_.size())) Rehash(std::max<size_t>(16, 2 * slots_.size()));
  Entry& slot = slots_[SlotOf(id)];
  slot.id = id;
  slot.text.assign(text);
  ++size_;
}

void NameTable::Clear() {
  slots_.clear();
  size_ = 0;
  shift_ = 32;
  sharers_.clear();
}

void NameTable::Reserve(size_t count) {
  size_t slotCount = 16;
  while (!Fits(count, slotCount)) slotCount *= 2;
  if (slotCount > slots_.size()) Rehash(slotCount);
}

void NameTable::Rehash(size_t slotCount) {
  std::vector<Entry> old(slotCount);
  old.swap(slots_);
  shift_ = 32;
  for (size_t n = slotCount; n > 1; n >>= 1) --shift_;
  for (Entry& entry : old) {
    if (!entry.text.empty()) slots_[SlotOf(entry.id)] = std::move(entry);
  }
}

// Frees a slot and closes the gap in its run: linear probing needs no
// tombstones.
void NameTable::Remove(size_t slot) {
  const size_t mask = slots_.size() - 1;
  size_t hole = slot;
  for (size_t next = (hole + 1) & mask; !slots_[next].text.empty(); next = (next + 1) & mask) {
    // An entry moves back into the hole when the hole lies on its way from
    // its home slot.
    const size_t home = Home(slots_[next].id);
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      slots_[hole] = std::move(slots_[next]);
      hole = next;
    }
  }
  slots_[hole].text.clear();
  --size_;
}

int NameTable::IdsWithTextOf(const Entry& entry) const {
  if (sharers_.size() != slots_.size()) CountSharedTexts();
  return sharers_[static_cast<size_t>(&entry - slots_.data())];
}

// Sorted by text, entries with the same text stand together.
void NameTable::CountSharedTexts() const {
  std::vector<uint32_t> order;
  order.reserve(size_);
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].text.empty()) order.push_back(static_cast<uint32_t>(i));
  }
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return slots_[a].text < slots_[b].text; });
  sharers_.assign(slots_.size(), 0);
  for (size_t run = 0; run < order.size();) {
    size_t end = run + 1;
    while (end < order.size() && slots_[order[end]].text == slots_[order[run]].text) ++end;
    for (size_t i = run; i < end; ++i) sharers_[order[i]] = static_cast<int>(end - run);
    run = end;
  }
}

}  // namespace vt
