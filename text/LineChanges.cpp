#include "text/LineChanges.h"

#include <algorithm>

namespace vt {

void LineChanges::Record(int line, std::string_view before) {
  if (!lines_.empty() && lines_.back() == line) return;
  bytes_.append(before);
  lines_.push_back(line);
  sizes_.push_back(before.size());
}

void LineChanges::Seal() {
  bytes_.shrink_to_fit();
  lines_.shrink_to_fit();
  sizes_.shrink_to_fit();
}

size_t LineChanges::HeldBytes() const {
  return bytes_.capacity() + lines_.capacity() * sizeof(int) + sizes_.capacity() * sizeof(size_t);
}

void LineChanges::Exchange(LineList& text) {
  // Last record first, so a line recorded twice ends at its first text. The
  // texts taken out are appended in that reversed order, and reversing the
  // records keeps them in step with the new buffer.
  size_t total = 0;
  for (int line : lines_) total += text.Line(line).size();
  std::string taken;
  taken.reserve(total);
  size_t end = bytes_.size();
  for (size_t k = lines_.size(); k-- > 0;) {
    const int line = lines_[k];
    const size_t start = end - sizes_[k];
    const std::string_view now = text.Line(line);
    sizes_[k] = now.size();
    taken.append(now);
    text.Replace(line, std::string_view(bytes_).substr(start, end - start));
    end = start;
  }
  bytes_ = std::move(taken);
  std::reverse(lines_.begin(), lines_.end());
  std::reverse(sizes_.begin(), sizes_.end());
}

}  // namespace vt
