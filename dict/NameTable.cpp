#include "dict/NameTable.h"

namespace vt {

const std::string& NameTable::operator[](int32_t id) const {
  static const std::string kNone;
  const auto it = entries_.find(id);
  return it == entries_.end() ? kNone : it->second;
}

void NameTable::Set(int32_t id, std::string_view text) {
  const auto it = entries_.find(id);
  if (it != entries_.end()) {
    Forget(it->second);
    if (text.empty()) {
      entries_.erase(it);
    } else {
      it->second.assign(text);
    }
  } else if (!text.empty()) {
    entries_.emplace(id, std::string(text));
  }
  if (!text.empty()) ++uses_[std::string(text)];
}

void NameTable::Clear() {
  entries_.clear();
  uses_.clear();
}

int NameTable::IdsWith(const std::string& text) const {
  const auto it = uses_.find(text);
  return it == uses_.end() ? 0 : it->second;
}

void NameTable::Forget(const std::string& text) {
  const auto it = uses_.find(text);
  if (--it->second == 0) uses_.erase(it);
}

}  // namespace vt
