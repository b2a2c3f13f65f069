#include "dict/DictionaryFolder.h"

#include <filesystem>

#include "files/Platform.h"

namespace vt {

namespace {

namespace fs = std::filesystem;

std::string AsFolder(const fs::path& path) { return BytesFromPath(path.lexically_normal() / ""); }

}  // namespace

std::string DictionaryFolderFor(const std::string& programFolder) {
  const fs::path program = PathFromBytes(programFolder);
  const fs::path beside = program / "dic";
  if (IsFolder(beside)) return AsFolder(beside);
  if (const auto user = UserDataFolder(); user && IsFolder(*user / "vardanetool" / "dic")) {
    return AsFolder(*user / "vardanetool" / "dic");
  }
  // VT_INSTALLED_DIC: the installed dictionaries' folder relative to the installed programs.
  if (const fs::path installed = program / VT_INSTALLED_DIC; IsFolder(installed)) return AsFolder(installed);
  return AsFolder(beside);
}

}  // namespace vt
