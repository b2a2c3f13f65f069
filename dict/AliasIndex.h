#pragma once
// Finding an ID by its alias, as the servers do where a script or a spawn
// line names a monster or an item by alias: A to Z case ignored, and the
// lowest ID where several share an alias.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dict/NameTable.h"

namespace vt {

class AliasIndex {
 public:
  // The aliases of the IDs that `named` has a text for (a monster without a
  // name is no monster the tool can write).
  AliasIndex(const NameTable& aliases, const NameTable& named);

  std::optional<int32_t> Find(std::string_view alias) const;

 private:
  std::unordered_map<std::string, int32_t> ids_;  // by alias with A to Z lowered
};

}  // namespace vt
