#include "script/ScriptLinter.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "script/ScriptLexer.h"
#include "text/TextOps.h"

namespace vt {

namespace {

constexpr size_t npos = std::string_view::npos;

// What the second field of a top-level line declares.
enum class Kind { Script, Function, Warp, Shop, CashShop, Duplicate, Monster, Mapflag };

struct Definition {
  Kind kind;
  bool tabSeparated;      // three TABs or more (a mapflag: two)
  std::string_view name;  // field 3, when TAB-separated
  size_t field4;          // where field 4 begins; npos when there is none
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// text is `lower` with any of A to Z in capitals.
bool IsWord(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (LowerAscii(text[i]) != lower[i]) return false;
  }
  return true;
}

// The type in any case of A to Z: a header typed "Script" is still checked as
// a header, not read as code (its name would count for quotes and braces).
std::optional<Kind> KindOf(std::string_view field1, std::string_view field2) {
  static constexpr std::pair<std::string_view, Kind> kTypes[] = {
      {"warp", Kind::Warp},
      {"shop", Kind::Shop},
      {"cashshop", Kind::CashShop},
      {"monster", Kind::Monster},
      {"boss_monster", Kind::Monster},
      {"miniboss_monster", Kind::Monster},
      {"mapflag", Kind::Mapflag},
  };
  if (IsWord(field2, "script")) return IsWord(field1, "function") ? Kind::Function : Kind::Script;
  for (const auto& [type, kind] : kTypes) {
    if (IsWord(field2, type)) return kind;
  }
  constexpr std::string_view kDuplicate = "duplicate(";
  if (field2.size() > kDuplicate.size() && IsWord(field2.substr(0, kDuplicate.size()), kDuplicate) &&
      field2.back() == ')') {
    return Kind::Duplicate;
  }
  return std::nullopt;
}

// Field 1 of a definition is a map position, a map, "-" or "function": never
// indented, never a comment, and without the marks of code.
bool MayBeFirstField(std::string_view field) {
  if (field.empty() || IsBlank(field[0])) return false;
  if (field.substr(0, 2) == "//" || field.substr(0, 2) == "/*") return false;
  return field.find_first_of("\"{}();") == npos;
}

// The line as a definition whose fields are TAB-separated, or else separated
// by blanks.
std::optional<Definition> ReadDefinition(std::string_view line) {
  const size_t tab1 = line.find('\t');
  if (tab1 != npos && MayBeFirstField(line.substr(0, tab1))) {
    const size_t tab2 = line.find('\t', tab1 + 1);
    const std::string_view field2 = line.substr(tab1 + 1, tab2 == npos ? npos : tab2 - tab1 - 1);
    if (const auto kind = KindOf(line.substr(0, tab1), field2)) {
      const size_t tab3 = tab2 == npos ? npos : line.find('\t', tab2 + 1);
      if (tab3 != npos) return Definition{*kind, true, line.substr(tab2 + 1, tab3 - tab2 - 1), tab3 + 1};
      if (*kind == Kind::Mapflag && tab2 != npos) return Definition{*kind, true, line.substr(tab2 + 1), npos};
      return Definition{*kind, false, {}, npos};
    }
  }
  // Blank-separated: only a first field shaped like a map position, "-" or
  // "function", so that a line of code or of text is not taken for one.
  const size_t end1 = line.find_first_of(" \t");
  if (end1 == npos) return std::nullopt;
  const std::string_view field1 = line.substr(0, end1);
  if (!MayBeFirstField(field1) ||
      (field1.find(',') == npos && field1 != "-" && !IsWord(field1, "function"))) {
    return std::nullopt;
  }
  const size_t start2 = line.find_first_not_of(" \t", end1);
  if (start2 == npos) return std::nullopt;
  const size_t end2 = line.find_first_of(" \t", start2);
  const auto kind = KindOf(field1, line.substr(start2, end2 == npos ? npos : end2 - start2));
  if (!kind) return std::nullopt;
  return Definition{*kind, false, {}, npos};
}

size_t SkipBlanks(std::string_view line, size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at `at` (none when no digit stands there) and the index
// after it. Far too large a number stays far too large.
std::optional<std::pair<int64_t, size_t>> ReadNumber(std::string_view line, size_t at) {
  if (at >= line.size() || !IsDigit(line[at])) return std::nullopt;
  constexpr int64_t kFarTooLarge = int64_t{1} << 40;
  int64_t value = 0;
  for (; at < line.size() && IsDigit(line[at]); ++at) value = std::min(value * 10 + (line[at] - '0'), kFarTooLarge);
  return std::make_pair(value, at);
}

}  // namespace

// The problems of one file, found line by line.
class ScriptLinter::FileLint {
 public:
  FileLint(ScriptLinter& linter, int file) : linter_(linter), file_(file) {}

  void Line(std::string_view line, int i) {
    if (!lexer_.InComment()) {
      if (const auto definition = ReadDefinition(line)) return Define(*definition, line, i);
    }
    Code(line, i, 0);
  }

  void End() {
    if (lexer_.InComment()) Report(lexer_.CommentLine(), "Unterminated comment");
    CloseBlocks();
  }

  // Problems by line; those of one line in the order they were found.
  std::vector<std::pair<int, std::string>> Problems() {
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return std::move(problems_);
  }

 private:
  void Report(int line, std::string text) { problems_.emplace_back(line, std::move(text)); }

  void Define(const Definition& d, std::string_view line, int i) {
    CloseBlocks();
    if (!d.tabSeparated && d.kind != Kind::Mapflag) Report(i, "Definition needs 4 TAB-separated fields");
    if (d.tabSeparated) {
      switch (d.kind) {
        case Kind::Script:
        case Kind::Warp:
        case Kind::Shop:
        case Kind::CashShop:
        case Kind::Duplicate: {
          // "Shown name::unique name": only the unique part must not repeat.
          const size_t unique = d.name.find("::");
          Repeat(linter_.npcNames_, unique == npos ? d.name : d.name.substr(unique + 2), i, "NPC name ",
                 " is already used at ");
          break;
        }
        case Kind::Function: Repeat(linter_.functions_, d.name, i, "Function ", " is already defined at "); break;
        case Kind::Monster: CheckMonster(line.substr(d.field4), i); break;
        case Kind::Mapflag: break;  // field 3 is the flag, no name
      }
    }
    if (d.kind == Kind::Script || d.kind == Kind::Function) {
      // Fields 1 to 3 are data; the block opens at the first "{" of field 4.
      // Without TAB fields, the last "{" is the likeliest to open it.
      const size_t brace = d.tabSeparated ? line.find('{', d.field4) : line.rfind('{');
      if (brace != npos) {
        blocks_.push_back(i);
        Code(line, i, brace + 1);
      }
    }
  }

  void Code(std::string_view line, int i, size_t from) {
    lexer_.StartLine(line, i, from);
    for (Token t; lexer_.Next(t);) {
      switch (t.kind) {
        case TokenKind::OpenBrace:
          EndStatement();
          blocks_.push_back(i);
          break;
        case TokenKind::CloseBrace:
          EndStatement();
          if (blocks_.empty()) {
            Report(i, "Unmatched }");
          } else {
            blocks_.pop_back();
          }
          break;
        case TokenKind::OpenParen: parens_.push_back(i); break;
        case TokenKind::CloseParen:
          if (parens_.empty()) {
            Report(i, "Unmatched )");
          } else {
            parens_.pop_back();
          }
          break;
        case TokenKind::UnterminatedString: Report(i, "Unterminated string"); break;
        case TokenKind::Word: OnWord(line, t, i); break;
      }
    }
  }

  // A ";" inside parentheses belongs to them (a for loop's three parts), so
  // only a brace, a definition or the end of the file ends a statement that
  // still has one open.
  void EndStatement() {
    for (int line : parens_) Report(line, "Unclosed (");
    parens_.clear();
  }

  void CloseBlocks() {
    EndStatement();
    for (int line : blocks_) Report(line, "Block not closed");
    blocks_.clear();
  }

  void OnWord(std::string_view line, const Token& t, int i) {
    const std::string_view word = line.substr(t.begin, t.end - t.begin);
    const char next = t.end < line.size() ? line[t.end] : '\0';
    if ((word == "getitem" || word == "delitem") && next == ' ') {
      CheckItemArgument(line, t.end + 1, ",;", i);
    } else if (word == "countitem" && next == '(') {
      CheckItemArgument(line, t.end + 1, "),", i);
    }
  }

  // The item argument at `at`, when it is a literal number or a plain quoted
  // text that ends where the argument must (one of `ends`). Anything computed
  // is the server's business at run time.
  void CheckItemArgument(std::string_view line, size_t at, std::string_view ends, int i) {
    const LintDictionary& dictionary = linter_.dictionary_;
    if (!dictionary.HasItems()) return;
    at = SkipBlanks(line, at);
    const auto endsHere = [&](size_t after) {
      after = SkipBlanks(line, after);
      return after < line.size() && ends.find(line[after]) != npos;
    };
    if (const auto number = ReadNumber(line, at)) {
      if (endsHere(number->second) && !dictionary.NamesItem(number->first)) {
        Report(i, "Item ID not in the item dictionary");
      }
    } else if (at < line.size() && line[at] == '"') {
      const size_t end = StringEnd(line, at);
      if (end == npos) return;
      const std::string_view text = line.substr(at + 1, end - at - 2);
      if (text.find('\\') == npos && endsHere(end) && !dictionary.IsItemText(text)) {
        Report(i, "No item named \"" + std::string(text) + "\"");
      }
    }
  }

  // Field 4 of a monster line begins with the monster ID.
  void CheckMonster(std::string_view field4, int i) {
    const LintDictionary& dictionary = linter_.dictionary_;
    if (!dictionary.HasMobs()) return;
    const auto number = ReadNumber(field4, SkipBlanks(field4, 0));
    if (!number) return;
    const size_t after = number->second;
    if (after < field4.size() && field4[after] != ',' && !IsBlank(field4[after])) return;
    if (!dictionary.NamesMob(number->first)) Report(i, "Monster ID not in the monster dictionary");
  }

  void Repeat(TextIndex<Place>& seen, std::string_view name, int i, const char* what, const char* verb) {
    if (name.empty()) return;
    const auto [earlier, first] = seen.Insert(name, Place{file_, i});
    if (first) return;
    const std::string& file = linter_.files_[static_cast<size_t>(earlier->file)];
    Report(i, what + std::string(name) + verb + file + ":" + IntToStr(earlier->line + 1));
  }

  ScriptLinter& linter_;
  const int file_;
  ScriptLexer lexer_;
  std::vector<int> blocks_;  // the line of each open "{"
  std::vector<int> parens_;  // the line of each open "("
  std::vector<std::pair<int, std::string>> problems_;
};

ScriptLinter::ScriptLinter(const NameTables& tables) : dictionary_(tables) {}

void ScriptLinter::Lint(const std::string& file, const LineList& text, Log& log) {
  files_.push_back(file);
  const size_t npcNames = npcNames_.Size();
  const size_t functions = functions_.Size();
  FileLint lint(*this, static_cast<int>(files_.size()) - 1);
  try {
    for (int i = 0; text.HasLine(i); ++i) lint.Line(text.Line(i), i);
  } catch (...) {
    // A file that could not be read to its end defines nothing for the files
    // after it: they would be told of names in a file that was not checked.
    npcNames_.Truncate(npcNames);
    functions_.Truncate(functions);
    files_.pop_back();
    throw;
  }
  lint.End();
  for (auto& [line, problem] : lint.Problems()) log.Add(std::move(problem), line, EntryKind::Problem);
}

}  // namespace vt
