#include "text/LineChanges.h"

#include <algorithm>
#include <cstring>

namespace vt {

void LineChanges::Bytes::Resize(size_t newCapacity) {
  ByteBlock bigger = AllocateBytes(newCapacity);
  if (size > 0) std::memcpy(bigger.get(), block.get(), size);
  block = std::move(bigger);
  capacity = newCapacity;
}

void LineChanges::Bytes::Append(std::string_view text) {
  if (capacity - size < text.size()) Resize(std::max({capacity * 2, size + text.size(), size_t{64} << 10}));
  if (!text.empty()) std::memcpy(block.get() + size, text.data(), text.size());
  size += text.size();
}

void LineChanges::Record(int line, std::string_view before) {
  if (!lines_.empty() && lines_.back() == line) return;
  bytes_.Append(before);
  lines_.push_back(line);
  sizes_.push_back(before.size());
}

void LineChanges::Seal() {
  if (bytes_.capacity > bytes_.size) bytes_.Resize(bytes_.size);
  lines_.shrink_to_fit();
  sizes_.shrink_to_fit();
}

size_t LineChanges::HeldBytes() const {
  return bytes_.capacity + lines_.capacity() * sizeof(int) + sizes_.capacity() * sizeof(size_t);
}

void LineChanges::Exchange(LineList& text) {
  // Last record first, so a line recorded twice ends at its first text. The
  // texts taken out are appended in that reversed order, and reversing the
  // records keeps them in step with the new buffer.
  size_t total = 0;
  for (int line : lines_) total += text.Line(line).size();
  Bytes taken;
  taken.Resize(total);  // exact, unless a line recorded twice changes size in between
  size_t end = bytes_.size;
  for (size_t k = lines_.size(); k-- > 0;) {
    const int line = lines_[k];
    const size_t start = end - sizes_[k];
    const std::string_view now = text.Line(line);
    sizes_[k] = now.size();
    taken.Append(now);
    text.Replace(line, std::string_view(bytes_.block.get() + start, end - start));
    end = start;
  }
  bytes_ = std::move(taken);
  std::reverse(lines_.begin(), lines_.end());
  std::reverse(sizes_.begin(), sizes_.end());
}

}  // namespace vt
