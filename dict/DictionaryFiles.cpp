#include "dict/DictionaryFiles.h"

#include <filesystem>

#include "files/Platform.h"

namespace vt {

namespace {

namespace fs = std::filesystem;

std::string Named(std::string_view base, std::string_view suffix) { return std::string(base).append(suffix); }

}  // namespace

bool IsServerRoot(const std::string& folder) { return IsFolder(PathFromBytes(folder) / "db"); }

std::vector<DictionaryFile> DictionaryFiles(const std::string& folder, std::string_view base, ServerMode mode) {
  const fs::path root = PathFromBytes(folder);
  const fs::path db = root / "db";
  std::vector<std::vector<DictionaryFile>> ways;  // each: a first file and what follows it
  auto at = [](const fs::path& path, DatabaseForm form) { return DictionaryFile{BytesFromPath(path), form}; };
  if (IsServerRoot(folder)) {
    // See docs/behaviour.md, "A server's root folder is read as the server reads it".
    const char* modeFolder = mode == ServerMode::Renewal ? "re" : "pre-re";
    ways.push_back({at(db / Named(base, ".yml"), DatabaseForm::Yaml)});
    ways.push_back({at(db / modeFolder / Named(base, ".conf"), DatabaseForm::Conf),
                    at(db / Named(base, "2.conf"), DatabaseForm::Conf)});
    ways.push_back({at(db / Named(base, ".txt"), DatabaseForm::Txt), at(db / Named(base, "2.txt"), DatabaseForm::Txt)});
  } else {
    ways.push_back({at(root / Named(base, ".txt"), DatabaseForm::Txt)});
    ways.push_back({at(root / Named(base, ".yml"), DatabaseForm::Yaml)});
    ways.push_back({at(root / Named(base, ".conf"), DatabaseForm::Conf)});
  }
  for (const auto& way : ways) {
    if (!IsPlainFile(PathFromBytes(way.front().path))) continue;
    std::vector<DictionaryFile> files = {way.front()};
    for (size_t i = 1; i < way.size(); ++i) {
      if (IsPlainFile(PathFromBytes(way[i].path))) files.push_back(way[i]);
    }
    return files;
  }
  // The first place is the usual one; the others are named so a user sees
  // every place that was looked at.
  std::string message = "Cannot open file " + ways.front().front().path;
  if (ways.size() > 1) {
    message += " (nor ";
    for (size_t i = 1; i < ways.size(); ++i) {
      message += (i > 1 ? ", " : "") + BytesFromPath(PathFromBytes(ways[i].front().path).lexically_relative(root));
    }
    message += ")";
  }
  throw FileOpenError(message);
}

std::optional<std::string> FindImport(const std::string& from, const std::string& path) {
  const fs::path relative = PathFromBytes(path);
  if (relative.is_absolute()) return IsPlainFile(relative) ? std::optional<std::string>(path) : std::nullopt;
  fs::path folder = fs::absolute(PathFromBytes(from)).parent_path();
  while (true) {
    if (IsPlainFile(folder / relative)) return BytesFromPath((folder / relative).lexically_normal());
    if (!folder.has_relative_path()) return std::nullopt;  // the top of the file system
    folder = folder.parent_path();
  }
}

bool ImportApplies(std::string_view importMode, ServerMode mode) {
  // As the server compares: exactly, so a mode it does not know is never read.
  return importMode.empty() || importMode == (mode == ServerMode::Renewal ? "Renewal" : "Prerenewal");
}

}  // namespace vt
