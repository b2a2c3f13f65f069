#include "text/LineList.h"

namespace vt {

const std::string& VectorLineList::Line(int i) const {
  lastRead_ = i;
  return lines_.at(static_cast<size_t>(i));
}

void VectorLineList::Replace(int i, std::string text) { lines_.at(static_cast<size_t>(i)) = std::move(text); }

void VectorLineList::Select(int i) {
  if (i >= 0 && i < Count()) selected_ = i;
}

void VectorLineList::Assign(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  selected_ = -1;
  lastRead_ = -1;
}

}  // namespace vt
