#include "script/ScriptLists.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "files/Errors.h"
#include "files/Platform.h"
#include "script/ScriptTokeniser.h"
#include "text/LineStream.h"
#include "text/TextOps.h"

namespace vt {

namespace {

namespace fs = std::filesystem;

// The `KEY: VALUE` line of the older form, split as the server splits it:
// the key is all before the first ":", as it stands; the value starts after
// the blanks that follow it and loses its trailing spaces.
bool SplitSetting(std::string_view line, std::string_view& key, std::string_view& value) {
  const size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  key = line.substr(0, colon);
  value = SkipLeadingBlanks(line.substr(colon + 1));
  while (!value.empty() && (value.back() == ' ' || value.back() == '\r' || value.back() == '\n')) {
    value.remove_suffix(1);
  }
  return !value.empty();
}

// The quoted texts of a libconfig line, up to a "//" or "#" comment outside them.
std::vector<std::string_view> QuotedTexts(std::string_view line) {
  std::vector<std::string_view> texts;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' || line.substr(i, 2) == "//") break;
    if (line[i] != '"') continue;
    const size_t end = StringEnd(line, i);
    if (end == std::string_view::npos) break;
    texts.push_back(line.substr(i + 1, end - i - 2));
    i = end - 1;
  }
  return texts;
}

class ListReader {
 public:
  ListReader(const std::string& root, ListedScripts& out) : root_(PathFromBytes(root)), out_(out) {}

  // Reads the list at path (relative to the root), and the lists it names.
  void Read(const std::string& path) {
    const std::string file = Under(path);
    if (!listsRead_.insert(BytesFromPath(fs::absolute(PathFromBytes(file)).lexically_normal())).second) return;
    LineReader in(file);
    LineStream text(in, nullptr);
    for (int i = 0; text.HasLine(i); ++i) ReadLine(text.Line(i), file, i);
  }

  // The files of the lists, without the removed ones; the missing ones noted.
  void Finish() {
    if (removeAll_) entries_.clear();
    for (const Entry& entry : entries_) {
      if (std::find(removed_.begin(), removed_.end(), entry.path) != removed_.end()) continue;
      const std::string file = Under(entry.path);
      if (IsPlainFile(PathFromBytes(file))) {
        out_.files.push_back(file);
      } else {
        out_.notes.push_back({entry.list, entry.line, "Listed file not found: " + entry.path});
      }
    }
  }

 private:
  struct Entry {
    std::string path;  // as listed
    std::string list;  // the list that named it
    int line;
  };
  enum class Section { None, Loaded, Removed };

  // With the system's separators throughout: the lists write theirs with /.
  std::string Under(const std::string& path) const {
    return BytesFromPath((root_ / PathFromBytes(path)).make_preferred());
  }

  void ReadLine(std::string_view line, const std::string& list, int i) {
    if (line.substr(0, 2) == "//") return;
    std::string_view key, value;
    if (SplitSetting(line, key, value)) {
      if (LowerCaseEquals(key, "npc")) return Add(std::string(value), list, i);
      if (LowerCaseEquals(key, "delnpc")) return Remove(std::string(value));
      if (LowerCaseEquals(key, "import")) return Import(std::string(value), list, i);
    }
    ReadLibconfigLine(line, list, i);
  }

  void ReadLibconfigLine(std::string_view line, const std::string& list, int i) {
    const std::string_view code = SkipLeadingBlanks(line);
    const auto texts = QuotedTexts(code);
    if (code.substr(0, 8) == "@include") {
      if (!texts.empty()) Import(std::string(texts.front()), list, i);
      return;
    }
    if (code.find("npc_global_list") != std::string_view::npos) section_ = Section::Loaded;
    if (code.find("npc_removed_list") != std::string_view::npos) section_ = Section::Removed;
    for (const std::string_view text : texts) {
      if (section_ == Section::Loaded) Add(std::string(text), list, i);
      if (section_ == Section::Removed) {
        // The removed list applies to the whole list, wherever it stands.
        if (LowerCaseEquals(text, "all")) removeAll_ = true;
        removed_.emplace_back(text);
      }
    }
    const size_t comment = code.find("//");
    if (code.substr(0, comment).find(')') != std::string_view::npos && texts.empty()) section_ = Section::None;
  }

  void Add(std::string path, const std::string& list, int i) {
    if (LowerCaseEquals(path, "clear")) return entries_.clear();
    // The server keeps the first of a file listed twice.
    const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
    if (!listed) entries_.push_back({std::move(path), list, i});
  }

  void Remove(const std::string& path) {
    if (LowerCaseEquals(path, "all")) return entries_.clear();
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; }),
                   entries_.end());
  }

  void Import(const std::string& path, const std::string& list, int i) {
    if (!IsPlainFile(PathFromBytes(Under(path)))) {
      out_.notes.push_back({list, i, "Listed file not found: " + path});
      return;
    }
    Read(path);
  }

  fs::path root_;
  ListedScripts& out_;
  std::vector<Entry> entries_;
  std::vector<std::string> removed_;  // by npc_removed_list, applied at the end
  bool removeAll_ = false;
  Section section_ = Section::None;
  std::unordered_set<std::string> listsRead_;
};

}  // namespace

ListedScripts ScriptsTheServerLoads(const std::string& root, ServerMode mode) {
  // See docs/behaviour.md, "Linting what a server loads".
  const std::string modeList =
      mode == ServerMode::Renewal ? "npc/re/scripts_main.conf" : "npc/pre-re/scripts_main.conf";
  const std::string olderList = "npc/scripts_main.conf";
  const fs::path base = PathFromBytes(root);
  std::string first;
  if (IsPlainFile(base / PathFromBytes(modeList))) {
    first = modeList;
  } else if (IsPlainFile(base / PathFromBytes(olderList))) {
    first = olderList;
  } else {
    throw FileOpenError("Cannot open file " + BytesFromPath((base / PathFromBytes(modeList)).make_preferred()) +
                        " (nor " + olderList + ")");
  }
  ListedScripts listed;
  ListReader reader(root, listed);
  reader.Read(first);
  reader.Finish();
  return listed;
}

}  // namespace vt
