#include "dict/DictionaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace vt {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> UserDataFolder() {
  // A relative XDG_DATA_HOME is invalid and to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share";
  return std::nullopt;
}

bool IsFolder(const fs::path& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

std::string AsFolder(const fs::path& path) { return (path.lexically_normal() / "").string(); }

}  // namespace

std::string DictionaryFolderFor(const std::string& programFolder) {
  const fs::path program(programFolder);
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
