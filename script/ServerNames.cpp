#include "script/ServerNames.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "files/Errors.h"
#include "files/Platform.h"
#include "text/CharClass.h"
#include "text/TextFile.h"
#include "text/TextOps.h"

namespace vt {

namespace {

size_t SkipBlanks(std::string_view s, size_t at) {
  while (at < s.size() && (IsSpaceWithinLine(s[at]) || s[at] == '\n')) ++at;
  return at;
}

std::string_view NameAt(std::string_view s, size_t at) {
  size_t end = at;
  while (end < s.size() && IsWordCharacter(s[end])) ++end;
  return s.substr(at, end - at);
}

// The text with its comments blanked out ("//" to the end of the line, "/*"
// to "*/", and "#" to the end of the line when hashComments), strings kept,
// so a commented-out definition defines nothing.
std::string WithoutComments(std::string_view text, bool hashComments) {
  std::string out(text);
  size_t i = 0;
  const auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      if (out[k] != '\n') out[k] = ' ';
    }
  };
  while (i < out.size()) {
    const char c = out[i];
    if (c == '"') {
      for (++i; i < out.size() && out[i] != '"' && out[i] != '\n'; ++i) {
        if (out[i] == '\\') ++i;
      }
      ++i;
    } else if ((c == '/' && i + 1 < out.size() && out[i + 1] == '/') || (c == '#' && hashComments)) {
      const size_t end = std::min(out.find('\n', i), out.size());
      blank(i, end);
      i = end;
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
      const size_t close = out.find("*/", i + 2);
      const size_t end = close == std::string::npos ? out.size() : close + 2;
      blank(i, end);
      i = end;
    } else {
      ++i;
    }
  }
  return out;
}

// Calls take(line) for each line of text.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    take(text.substr(at, end - at));
    at = end + 1;
  }
}

std::string_view Trimmed(std::string_view line) {
  size_t begin = 0;
  while (begin < line.size() && IsSpaceWithinLine(line[begin])) ++begin;
  return line.substr(begin);
}

// Where argument `index` of the macro call whose "(" stands at open begins
// (after its blanks), or npos when the call has no such argument.
size_t ArgumentStart(std::string_view line, size_t open, int index) {
  size_t at = open + 1;
  for (int skipped = 0; skipped < index; ++skipped) {
    int depth = 0;
    for (; at < line.size(); ++at) {
      const char c = line[at];
      if (c == '"') {
        for (++at; at < line.size() && line[at] != '"'; ++at) {
          if (line[at] == '\\') ++at;
        }
      } else if (c == '(') {
        ++depth;
      } else if (c == ')') {
        if (depth-- == 0) return std::string_view::npos;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    if (at >= line.size()) return std::string_view::npos;
    ++at;
  }
  return SkipBlanks(line, at);
}

// Argument `index` of the macro call whose "(" stands at open: a quoted
// text's content, or a name. Empty when it is neither.
std::string_view ArgumentAt(std::string_view line, size_t open, int index) {
  const size_t at = ArgumentStart(line, open, index);
  if (at >= line.size()) return {};
  if (line[at] == '"') {
    const size_t close = line.find('"', at + 1);
    return close == std::string_view::npos ? std::string_view{} : line.substr(at + 1, close - at - 1);
  }
  return NameAt(line, at);
}

// A command's signature, argument `index` of its macro call: a quoted text
// of letters (the kinds of the arguments), "?" (the rest are optional) and
// "*" (any number more). Null for anything else.
std::optional<std::string_view> SignatureAt(std::string_view line, size_t open, int index) {
  const size_t at = ArgumentStart(line, open, index);
  if (at >= line.size() || line[at] != '"') return std::nullopt;
  const size_t close = line.find('"', at + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view signature = line.substr(at + 1, close - at - 1);
  for (char c : signature) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '?' || c == '*')) return std::nullopt;
  }
  const size_t after = SkipBlanks(line, close + 1);
  if (after >= line.size() || (line[after] != ',' && line[after] != ')')) return std::nullopt;
  return signature;
}

// Each call of a macro whose name begins with prefix in code cleared of
// comments, on lines that are not preprocessor lines (its own #define):
// take(line, macro name, index of "(").
template <typename Take>
void ForEachMacroCall(std::string_view code, std::string_view prefix, Take take) {
  ForEachLine(code, [&](std::string_view line) {
    if (Trimmed(line).substr(0, 1) == "#") return;
    for (size_t at = line.find(prefix); at != std::string_view::npos; at = line.find(prefix, at + 1)) {
      if (at > 0 && IsWordCharacter(line[at - 1])) continue;
      const std::string_view macro = NameAt(line, at);
      const size_t open = SkipBlanks(line, at + macro.size());
      if (open < line.size() && line[open] == '(') take(line, macro, open);
    }
  });
}

bool ReadIfThere(const std::filesystem::path& path, std::string& text) {
  if (!IsPlainFile(path)) return false;
  try {
    text = std::string(ReadFileBytes(BytesFromPath(path)).Text());
  } catch (const FileOpenError&) {
    return false;
  }
  return true;
}

}  // namespace

bool ServerNames::IsCommand(std::string_view name) const { return commands_.Find(name) != nullptr; }
bool ServerNames::IsConstant(std::string_view name) const { return constants_.Find(name) != nullptr; }
const int* ServerNames::FindCommand(std::string_view name) const { return commands_.Find(name); }
const std::string* ServerNames::Signature(std::string_view command) const {
  const int* signature = FindCommand(command);
  return signature ? SignatureAt(*signature) : nullptr;
}
void ServerNames::AddCommand(std::string_view name) {
  if (!name.empty()) commands_.Insert(name, -1);
}
void ServerNames::AddCommand(std::string_view name, std::string_view signature) {
  if (name.empty()) return;
  if (commands_.Insert(name, static_cast<int>(signatures_.size())).second) {
    signatures_.emplace_back(signature);
  }
}
std::optional<bool> ServerNames::Feature(std::string_view condition) const {
  std::optional<bool> found;
  bool matched = false;
  for (const auto& [name, on] : features_) {
    if (name.compare(0, condition.size(), condition) != 0) continue;
    if (on == true) return true;
    if (!matched || !on) found = on;  // one the linter cannot tell outweighs one that is off
    matched = true;
  }
  return matched ? found : std::nullopt;
}
void ServerNames::SetFeature(std::string_view name, std::optional<bool> on) {
  for (auto& [known, state] : features_) {
    if (known == name) {
      state = on;
      return;
    }
  }
  features_.emplace_back(name, on);
}
void ServerNames::AddConstant(std::string_view name) {
  if (!name.empty()) constants_.Insert(name, -1);
}

namespace {

// The commands of source code cleared of comments.
void AddBuiltinCommandsOfCode(std::string_view code, ServerNames& names) {
  // Older servers list their commands as a table instead:
  // {buildin_mes,"mes","s"}, the name being the text after the function.
  static constexpr std::string_view kEntry = "{buildin_";
  for (size_t at = code.find(kEntry); at != std::string::npos; at = code.find(kEntry, at + 1)) {
    size_t i = SkipBlanks(code, at + kEntry.size() + NameAt(code, at + kEntry.size()).size());
    if (i >= code.size() || code[i] != ',') continue;
    i = SkipBlanks(code, i + 1);
    if (i >= code.size() || code[i] != '"') continue;
    const std::string_view name = NameAt(code, i + 1);
    if (i + 1 + name.size() < code.size() && code[i + 1 + name.size()] == '"') names.AddCommand(name);
  }
  // Commands whose signature does not parse: how many, and the first (its
  // name copied: the lines seen are gone once the walk is over).
  size_t unread = 0;
  std::string firstUnread;
  ForEachMacroCall(code, "BUILDIN_DEF", [&](std::string_view line, std::string_view macro, size_t open) {
    // BUILDIN_DEF2(function, "name", args): the script knows the name.
    const bool aliased = macro.find("DEF2") != std::string_view::npos;
    const std::string_view name = ArgumentAt(line, open, aliased ? 1 : 0);
    if (const auto signature = SignatureAt(line, open, aliased ? 2 : 1)) {
      names.AddCommand(name, *signature);
    } else {
      names.AddCommand(name);
      if (!name.empty() && unread++ == 0) firstUnread = name;
    }
  });
  // See docs/behaviour.md, "Each call has as many arguments as its command takes".
  if (unread > 0) {
    names.AddNote((unread == 1 ? "The signature of " + firstUnread + " does not parse"
                               : "The signatures of " + std::to_string(unread) + " commands do not parse (the first: " +
                                     firstUnread + ")") +
                  ": their arguments are not counted");
  }
}

}  // namespace

// See docs/behaviour.md, "The server's own commands and constants".
void AddBuiltinCommands(std::string_view source, ServerNames& names) {
  AddBuiltinCommandsOfCode(WithoutComments(source, false), names);
}

void AddDocumentedCommands(std::string_view doc, ServerNames& names) {
  ForEachLine(doc, [&](std::string_view line) {
    if (line.size() > 1 && line[0] == '*') names.AddCommand(NameAt(line, 1));
  });
}

void AddTxtConstants(std::string_view text, ServerNames& names) {
  ForEachLine(text, [&](std::string_view line) {
    line = Trimmed(line.substr(0, line.find("//")));
    // NAME,value or NAME<blanks>value; the server takes A to Z, digits, "_"
    // and "/" into a name.
    size_t end = 0;
    while (end < line.size() && (IsWordCharacter(line[end]) || line[end] == '/')) ++end;
    if (end == 0 || end == line.size()) return;
    const size_t value = line[end] == ',' ? end + 1 : SkipBlanks(line, end);
    if (end < value && value < line.size() && (line[end] == ',' || IsSpaceWithinLine(line[end]))) {
      names.AddConstant(line.substr(0, end));
    }
  });
}

void AddConfConstants(std::string_view text, ServerNames& names) {
  const std::string code = WithoutComments(text, true);
  int depth = 0;
  for (size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (c == '"') {
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\') ++i;
      }
      ++i;
    } else if (c == '{' || c == '(' || c == '[') {
      ++depth;
      ++i;
    } else if (c == '}' || c == ')' || c == ']') {
      --depth;
      ++i;
    } else if (IsWordCharacter(c) && (i == 0 || !IsWordCharacter(code[i - 1]))) {
      // A setting of the top group: NAME: value or NAME: { Value: ... }.
      const std::string_view name = NameAt(code, i);
      const size_t after = SkipBlanks(code, i + name.size());
      if (depth == 1 && after < code.size() && (code[after] == ':' || code[after] == '=') && name != "comment__") {
        names.AddConstant(name);
      }
      i += name.size();
    } else {
      ++i;
    }
  }
}

void AddSourceConstants(std::string_view source, ServerNames& names) {
  // export_constant(NAME), export_constant2("NAME", value),
  // export_parameter("NAME", value) and their kin.
  ForEachMacroCall(
      WithoutComments(source, false), "export_",
      [&](std::string_view line, std::string_view, size_t open) { names.AddConstant(ArgumentAt(line, open, 0)); });
}

namespace {

// script->declare_conditional_feature("NAME", true): a feature the server
// always has, or never (false), or one its build decides (anything else).
void AddSourceFeaturesOfCode(std::string_view code, ServerNames& names) {
  ForEachMacroCall(code, "declare_conditional_feature", [&](std::string_view line, std::string_view, size_t open) {
    const std::string_view name = ArgumentAt(line, open, 0);
    const size_t at = ArgumentStart(line, open, 1);
    if (name.empty() || at >= line.size()) return;
    const std::string_view value = NameAt(line, at);
    const size_t after = SkipBlanks(line, at + value.size());
    const bool literal = after < line.size() && line[after] == ')' && (value == "true" || value == "false");
    names.SetFeature(name, literal ? std::optional<bool>(value == "true") : std::nullopt);
  });
}

}  // namespace

void AddSourceFeatures(std::string_view source, ServerNames& names) {
  AddSourceFeaturesOfCode(WithoutComments(source, false), names);
}

void AddSourceWords(std::string_view source, ServerNames& names) {
  // The letters of a word are what the loop of the scanner's definition
  // (not of a declaration) takes after the variable prefix. Only that body
  // is cleared of comments: the source is large and read at every lint.
  static constexpr std::string_view kScanner = "skip_word(const char";
  for (size_t at = source.find(kScanner); at != std::string_view::npos; at = source.find(kScanner, at + 1)) {
    const size_t close = source.find(')', at);
    const size_t body = close == std::string_view::npos ? close : source.find_first_not_of(" \t\r\n", close + 1);
    if (body == std::string_view::npos || source[body] != '{') continue;
    const std::string code = WithoutComments(source.substr(body, source.find("\n}", body) - body), false);
    const std::string_view function(code);
    const size_t loop = function.find("while");
    if (loop == std::string_view::npos) return;
    const std::string_view condition = function.substr(loop, function.find('\n', loop) - loop);
    names.SetWordsTakeApostrophe(condition.find("'\\''") != std::string_view::npos);
    return;
  }
}

namespace {

// Where the value of each `setting: value` (or `=`) of a libconfig text
// begins, comments left out: take(code, index).
template <typename Take>
void ForEachSetting(std::string_view conf, std::string_view setting, Take take) {
  const std::string code = WithoutComments(conf, true);
  for (size_t at = code.find(setting); at != std::string::npos; at = code.find(setting, at + 1)) {
    if ((at > 0 && IsWordCharacter(code[at - 1])) || NameAt(code, at).size() != setting.size()) continue;
    const size_t colon = SkipBlanks(code, at + setting.size());
    if (colon < code.size() && (code[colon] == ':' || code[colon] == '=')) take(code, SkipBlanks(code, colon + 1));
  }
}

// file_path: "db/map_index.txt" in the map index settings; empty when none.
std::string MapIndexPath(std::string_view conf) {
  std::string path;
  ForEachSetting(conf, "file_path", [&](std::string_view code, size_t at) {
    const size_t close = at < code.size() && code[at] == '"' ? code.find('"', at + 1) : std::string_view::npos;
    if (close != std::string_view::npos) path = std::string(code.substr(at + 1, close - at - 1));
  });
  return path;
}

}  // namespace

// load_gm_scripts: true in the script settings gives LOADGMSCRIPTS.
void AddConfFeatures(std::string_view conf, ServerNames& names) {
  ForEachSetting(conf, "load_gm_scripts", [&](std::string_view code, size_t at) {
    const std::string value = LowerCase(NameAt(code, at));
    names.SetFeature("LOADGMSCRIPTS",
                     value == "true" ? std::optional<bool>(true) : value == "false" ? std::optional<bool>(false) : std::nullopt);
  });
}

void AddMapIndex(std::string_view text, ServerNames& names) {
  ForEachLine(text, [&](std::string_view line) {
    line = Trimmed(line.substr(0, line.find("//")));
    size_t end = 0;
    while (end < line.size() && !IsSpaceWithinLine(line[end])) ++end;
    if (end > 0) names.AddMap(line.substr(0, end));
  });
}

// See docs/behaviour.md, "The server's own commands and constants".
ServerNames ReadServerNames(const std::string& root, ServerMode mode) {
  ServerNames names;
  const std::filesystem::path base = PathFromBytes(root);
  std::string text;
  const auto read = [&](const char* relative, void (*add)(std::string_view, ServerNames&)) {
    if (!ReadIfThere(base / PathFromBytes(relative), text)) return false;
    add(text, names);
    return true;
  };
  // See docs/behaviour.md, "Conditional comments".
  // The source is large and read at every lint: cleared of comments once.
  const auto fromCode = [](std::string_view source, ServerNames& into) {
    const std::string code = WithoutComments(source, false);
    AddBuiltinCommandsOfCode(code, into);
    AddSourceFeaturesOfCode(code, into);
    AddSourceWords(source, into);
  };
  bool fromSource = read("src/map/script.cpp", fromCode);
  fromSource = read("src/map/script.c", fromCode) || fromSource;
  // The mode and the settings decide what the build or the settings would.
  names.SetFeature("TRUE", true);
  names.SetFeature("FALSE", false);
  names.SetFeature("RENEWAL", mode == ServerMode::Renewal);
  names.SetFeature("PRERENEWAL", mode == ServerMode::PreRenewal);
  names.SetFeature("LOADGMSCRIPTS", std::nullopt);
  read("conf/map/script.conf", AddConfFeatures);
  read("conf/import/script.conf", AddConfFeatures);
  // See docs/behaviour.md, "Maps the server does not know".
  std::string mapIndex = "db/map_index.txt";
  if (ReadIfThere(base / PathFromBytes("conf/common/map-index.conf"), text)) {
    const std::string named = MapIndexPath(text);
    if (!named.empty()) mapIndex = named;
  }
  read(mapIndex.c_str(), AddMapIndex);
  if (fromSource) {
    read("src/custom/script_def.inc", AddBuiltinCommands);
  } else {
    // See docs/behaviour.md, "Each call has as many arguments as its command takes".
    names.AddNote("No src/map/script.c or script.cpp: the arguments of calls are not counted");
  }
  // Constants alone would make every command look unknown.
  if (fromSource || read("doc/script_commands.txt", AddDocumentedCommands)) names.SetKnown();
  read("db/constants.conf", AddConfConstants);
  read("db/const.txt", AddTxtConstants);
  read("db/import/const.txt", AddTxtConstants);
  read("src/map/script_constants.hpp", AddSourceConstants);
  return names;
}

}  // namespace vt
