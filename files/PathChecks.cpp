/*
 * Tells whether a path is a regular file or a folder; any error gives false.
 */
#include "files/Platform.h"

namespace vt {

bool IsPlainFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

}  // namespace vt
