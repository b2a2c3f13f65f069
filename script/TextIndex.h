#pragma once
// Texts and a value for each, for look-ups by the hundred thousand. Open
// addressing over an array of small slot numbers, the entries in the order
// they came and their texts' bytes in large blocks: a look-up reads a slot and
// its entry, and adding a text seldom allocates or touches fresh memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "text/CharClass.h"

namespace vt {

// Texts compared byte for byte.
struct ExactText {
  static size_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text); }
  static bool Equal(std::string_view a, std::string_view b) { return a == b; }
};

// Texts compared with A to Z in any case, as the server compares script
// words: a look-up needs no lowered copy of the text.
struct AsciiCaseless {
  // Eight bytes at a time, each with its 0x20 bit set: texts that differ
  // only in the case of A to Z hash alike (some others do too, which costs a
  // compare, never a wrong answer).
  static size_t Hash(std::string_view text) {
    constexpr uint64_t kFold = 0x2020202020202020u;
    constexpr uint64_t kMix = 0xff51afd7ed558ccdu;
    uint64_t hash = text.size();
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
      uint64_t bytes;
      std::memcpy(&bytes, text.data() + at, 8);
      hash = (hash ^ (bytes | kFold)) * kMix;
      hash ^= hash >> 32;
    }
    uint64_t rest = 0;
    std::memcpy(&rest, text.data() + at, text.size() - at);
    hash = (hash ^ (rest | kFold)) * kMix;
    hash ^= hash >> 33;
    return static_cast<size_t>(hash * kMix ^ hash >> 29);
  }
  static bool Equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i] && LowerAscii(a[i]) != LowerAscii(b[i])) return false;  // most are written alike
    }
    return true;
  }
};

template <typename Value, typename Compare = ExactText>
class TextIndex {
 public:
  // The value stored for text, or null.
  const Value* Find(std::string_view text) const {
    const uint32_t entry = slots_[SlotFor(text, Hash(text))];
    return entry == kEmpty ? nullptr : &entries_[entry].value;
  }

  // Room for count texts without growing.
  void Reserve(size_t count) {
    entries_.reserve(count);
    size_t slots = slots_.size();
    while (slots < 2 * count) slots *= 2;
    if (slots > slots_.size()) {
      slots_.resize(slots);
      Rehash();
    }
  }

  size_t Size() const { return entries_.size(); }

  // Stores value for text unless text is there already. Returns the value
  // stored for text, and whether it is the one just given.
  std::pair<const Value*, bool> Insert(std::string_view text, const Value& value) {
    const size_t hash = Hash(text);
    const size_t slot = SlotFor(text, hash);
    if (slots_[slot] != kEmpty) return {&entries_[slots_[slot]].value, false};
    slots_[slot] = static_cast<uint32_t>(entries_.size());
    entries_.push_back({Keep(text), hash, value});
    if (2 * entries_.size() > slots_.size()) Grow();
    return {&entries_.back().value, true};
  }

 private:
  static constexpr size_t kFirstSlots = 16;  // a power of two
  static constexpr uint32_t kEmpty = UINT32_MAX;
  static constexpr size_t kBlockBytes = size_t{1} << 16;

  struct Entry {
    std::string_view text;
    size_t hash;
    Value value;
  };

  static size_t Hash(std::string_view text) { return Compare::Hash(text); }

  // The slot that holds text, or the empty one where it would go.
  size_t SlotFor(std::string_view text, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      if (slots_[i] == kEmpty) return i;
      const Entry& entry = entries_[slots_[i]];
      if (entry.hash == hash && Compare::Equal(entry.text, text)) return i;
    }
  }

  // Twice the slots, so that at most half of them are taken.
  void Grow() {
    slots_.resize(slots_.size() * 2);
    Rehash();
  }

  // Places every entry again, over as many slots as there are now.
  void Rehash() {
    std::fill(slots_.begin(), slots_.end(), kEmpty);
    const size_t mask = slots_.size() - 1;
    for (size_t e = 0; e < entries_.size(); ++e) {
      size_t i = entries_[e].hash & mask;
      while (slots_[i] != kEmpty) i = (i + 1) & mask;
      slots_[i] = static_cast<uint32_t>(e);
    }
  }

  // A copy of text's bytes that lives as long as the index.
  std::string_view Keep(std::string_view text) {
    if (text.size() > blockLeft_) {
      const size_t size = std::max(kBlockBytes, text.size());
      blocks_.push_back(std::make_unique<char[]>(size));
      blockNext_ = blocks_.back().get();
      blockLeft_ = size;
    }
    char* copy = blockNext_;
    std::copy(text.begin(), text.end(), copy);
    blockNext_ += text.size();
    blockLeft_ -= text.size();
    return {copy, text.size()};
  }

  std::vector<uint32_t> slots_ = std::vector<uint32_t>(kFirstSlots, kEmpty);  // entry numbers
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* blockNext_ = nullptr;
  size_t blockLeft_ = 0;
};

}  // namespace vt
