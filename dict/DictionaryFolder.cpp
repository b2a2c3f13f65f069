/*
 * Lists the places dictionaries may live, in the order they are searched: dic/ beside the program,
 * the user's data folder when UserDataFolder gives one, then the installed folder.
 * DictionaryFolderFor picks the first of these that exists.
 */
#include "dict/DictionaryFolder.h"

#include <filesystem>

#include "files/Platform.h"

namespace vt {

namespace {

namespace fs = std::filesystem;

// Appending an empty element after lexically_normal leaves exactly one trailing separator, so
// every returned folder ends with one.
std::string AsFolder(const fs::path& path) { return BytesFromPath(path.lexically_normal() / ""); }

}  // namespace

std::vector<std::string> DictionaryFoldersSearched(const std::string& programFolder) {
  const fs::path program = PathFromBytes(programFolder);
  std::vector<std::string> folders = {AsFolder(program / "dic")};
  if (const auto user = UserDataFolder()) folders.push_back(AsFolder(*user / "vardanetool" / "dic"));
  // VT_INSTALLED_DIC: the installed dictionaries' folder relative to the installed programs.
  folders.push_back(AsFolder(program / VT_INSTALLED_DIC));
  return folders;
}

std::string DictionaryFolderFor(const std::string& programFolder) {
  const std::vector<std::string> folders = DictionaryFoldersSearched(programFolder);
  for (const std::string& folder : folders) {
    if (IsFolder(PathFromBytes(folder))) return folder;
  }
  // When no folder exists, the first one (dic/ beside the program) is returned, so a later open
  // error names it.
  return folders.front();
}

}  // namespace vt
