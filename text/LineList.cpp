#include "text/LineList.h"

#include <stdexcept>

namespace vt {

std::string_view LineBuffer::Line(int i) const {
  if (i < 0 || i >= Count()) throw std::out_of_range("line index");
  return lines_[i];
}

void LineBuffer::Replace(int i, std::string_view text) {
  if (i < 0 || i >= Count()) throw std::out_of_range("line index");
  lines_.Replace(i, text);
}

void LineBuffer::Assign(TextLines lines) { lines_ = std::move(lines); }

}  // namespace vt
