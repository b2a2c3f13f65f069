#pragma once
// Small helpers the tests and fuzz targets share.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "dict/Dictionaries.h"
#include "text/LineList.h"

namespace vt::test {

// Records every message a command shows, and the line it is about.
class RecordingPrompt : public Prompt {
 public:
  void Show(const std::string& text, int line) override {
    shown.push_back(text);
    lines.push_back(line);
  }
  std::vector<std::string> shown;
  std::vector<int> lines;
};

struct Entry {
  std::string text;
  int line;
  bool operator==(const Entry& other) const { return text == other.text && line == other.line; }
};

inline std::ostream& operator<<(std::ostream& out, const Entry& e) { return out << '{' << e.text << ", " << e.line << '}'; }

class RecordingLog : public Log {
 public:
  void Clear() override {
    entries.clear();
    ++clears;
  }
  void Add(std::string text, int line, EntryKind kind) override {
    entries.push_back({std::move(text), line});
    kinds.push_back(kind);
  }
  std::vector<Entry> entries;
  std::vector<EntryKind> kinds;
  int clears = 0;
};

// The script tests' dictionary: two items with an alias and a name each.
inline NameTables TwoItemTables() {
  NameTables tables;
  tables.ItemAliases.Set(501, "Red_Potion");
  tables.ItemNames.Set(501, "Red Potion");
  tables.ItemAliases.Set(502, "Orange_Potion");
  tables.ItemNames.Set(502, "Orange Potion");
  return tables;
}

// A folder of its own for one test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vt::test
