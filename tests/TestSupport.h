#pragma once
// Small helpers the tests and fuzz targets share.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "dict/Dictionaries.h"
#include "files/BlockWriter.h"
#include "files/Platform.h"
#include "text/LineList.h"
#include "text/Report.h"
#include "text/Progress.h"
#include "text/TextSave.h"

namespace vt::test {

// A progress that records its reports and asks to stop once the work has
// come to `at` (lines, bytes, files: what it reports).
class StopAt : public Progress {
 public:
  explicit StopAt(int64_t at) : at_(at) {}
  void Report(int64_t done, int64_t total) override {
    reports.emplace_back(done, total);
    if (done >= at_) stop_ = true;
  }
  bool CancelRequested() const override { return stop_; }
  std::vector<std::pair<int64_t, int64_t>> reports;

 private:
  int64_t at_;
  bool stop_ = false;
};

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

// Both dictionaries as the front ends read them: monsters first, the items
// only when the monsters loaded to the end; every file read and every note.
inline DictionaryLoad LoadBothDictionaries(LineBuffer& mobView, LineBuffer& itemView, NameTables& tables,
                                           const DictionarySource& source, Prompt& prompt) {
  DictionaryLoad both = LoadMobDictionary(mobView, tables, source, prompt);
  if (!both.complete) return both;
  DictionaryLoad items = LoadItemDictionary(itemView, tables, source, prompt);
  both.complete = items.complete;
  both.files.insert(both.files.end(), items.files.begin(), items.files.end());
  both.ownFiles.insert(both.ownFiles.end(), items.ownFiles.begin(), items.ownFiles.end());
  both.imports += items.imports;
  both.clientTable = std::move(items.clientTable);
  both.notes.insert(both.notes.end(), items.notes.begin(), items.notes.end());
  return both;
}

struct Entry {
  std::string text;
  int line;
  bool operator==(const Entry& other) const { return text == other.text && line == other.line; }
};

inline std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << '{' << e.text << ", " << e.line << '}';
}

class RecordingLog : public Log {
 public:
  void Clear() override {
    entries.clear();
    kinds.clear();
    codePages.clear();
    ++clears;
  }
  void Add(EntryText text, int line, EntryKind kind) override {
    entries.push_back({std::move(text.bytes), line});
    kinds.push_back(kind);
    codePages.push_back(text.codePage);
  }
  std::vector<Entry> entries;
  std::vector<EntryKind> kinds;
  std::vector<int> codePages;
  int clears = 0;
};

// The bytes a save of the lines writes.
inline std::string SavedBytes(const LineList& lines) {
  std::string bytes;
  BlockWriter out([&bytes](std::string_view block) { return bytes.append(block), true; });
  AppendLines(lines, out);
  out.Flush();
  return bytes;
}

// Lines as one text for a failure message, each break shown as "\n".
inline std::string ShownLines(const std::vector<std::string>& lines) {
  std::string shown;
  for (const auto& line : lines) shown += line + "\\n";
  return shown;
}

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
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() / ("vt-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  // name: bytes as the core takes paths (UTF-8 on Windows).
  std::string File(const std::string& name) const { return BytesFromPath(path_ / PathFromBytes(name)); }
  const std::filesystem::path& Path() const { return path_; }
  // The names in the folder, sorted: what a save left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_))
      names.push_back(BytesFromPath(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(PathFromBytes(path), std::ios::binary) << bytes;
}

// A path as the tool shows it: with the system's own separators (\ on
// Windows, where tests write their paths with /).
inline std::string NativePath(const std::string& path) { return BytesFromPath(PathFromBytes(path).make_preferred()); }

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(PathFromBytes(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets an environment variable (or unsets it, for nullopt) for one test's
// scope and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(name_.c_str(), value ? value->c_str() : "");  // an empty value removes it
#else
    if (value) {
      setenv(name_.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
#endif
  }
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace vt::test
