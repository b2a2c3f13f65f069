#include "dict/AliasIndex.h"

#include "text/TextOps.h"

namespace vt {

AliasIndex::AliasIndex(const NameTable& aliases, const NameTable& named) {
  ids_.reserve(aliases.Size());
  for (const auto& [id, alias] : aliases) {
    if (named[id].empty()) continue;
    // The table's order is no ID order: keep the lowest ID of each alias.
    const auto [it, added] = ids_.emplace(LowerCase(alias), id);
    if (!added && id < it->second) it->second = id;
  }
}

std::optional<int32_t> AliasIndex::Find(std::string_view alias) const {
  const auto it = ids_.find(LowerCase(alias));
  if (it == ids_.end()) return std::nullopt;
  return it->second;
}

}  // namespace vt
