// What is particular to each translator, over arbitrary lines and a small
// dictionary.
#include <algorithm>

#include "FuzzSupport.h"
#include "text/TextOps.h"
#include "translate/DatabaseForm.h"
#include "translate/ItemBoxTranslator.h"
#include "translate/ItemDbTranslator.h"
#include "translate/MobBranchTranslator.h"
#include "translate/MobDbTranslator.h"
#include "translate/SpawnTranslator.h"

namespace {

using namespace vt;

struct Translator {
  std::string_view command;  // its batch name
  void (*run)(LineList&, const NameTables&, Prompt&);
  char delimiter;
  size_t delimitersNeeded;  // fewer: the line is left alone
  int firstKept;            // the head: up to and including this delimiter
  int tailFrom;             // the tail: from this delimiter on (0: the last one)
};

// The log holds only the lines a command leaves, which the checks below see
// anyway.
template <void (*Run)(LineList&, const NameTables&, Prompt&, Log&)>
void WithoutLog(LineList& text, const NameTables& tables, Prompt& prompt) {
  SilentLog log;
  Run(text, tables, prompt, log);
}

constexpr Translator kTranslators[] = {
    {"spawn", WithoutLog<TranslateSpawn>, '\t', 3, -1, 0}, {"mob-db", WithoutLog<TranslateMobDb>, ',', 2, 2, 3},
    {"mob-list", TranslateMobBranch, ',', 1, 1, 2},        {"item-db", WithoutLog<TranslateItemDb>, ',', 2, 2, 3},
    {"item-list", TranslateItemBox, ',', 1, 1, 2},
};

// Spawn files: only a line with three TABs or more whose second TAB field is
// "monster" or ends in "_monster" (in any case) is a monster line.
bool IsMonsterLine(const std::string& line) {
  if (fuzz::CountOf(line, '\t') < 3) return false;
  const std::string type = LowerCase(ExtractField(line, '\t', 2));
  const std::string kind = "_monster";
  return type == "monster" ||
         (type.size() >= kind.size() && type.compare(type.size() - kind.size(), kind.size(), kind) == 0);
}

// Lists: field 2 of a "GroupID,ItemID,Rate" line is a number and stays.
bool SecondFieldIsANumber(const std::string& line) {
  const std::string_view field = ExtractField(line, ',', 2);
  const size_t first = field.find_first_not_of(" \t\n\v\f\r");
  if (first == std::string_view::npos) return false;
  const size_t last = field.find_last_not_of(" \t\n\v\f\r");
  const std::string_view digits = field.substr(first, last - first + 1);
  return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

bool LeftAlone(const Translator& t, const std::string& line) {
  if (ExtractField(line, ',', 1).empty() || line.rfind("//", 0) == 0 ||
      fuzz::CountOf(line, t.delimiter) < t.delimitersNeeded) {
    return true;
  }
  if (t.firstKept < 0) return !IsMonsterLine(line);
  return t.firstKept == 1 && SecondFieldIsANumber(line);
}

// Where the text after the n-th delimiter begins, or past the end.
size_t AfterDelimiter(const std::string& line, char delimiter, int n) {
  size_t at = 0;
  for (int k = 0; k < n; ++k) {
    at = line.find(delimiter, at);
    if (at == std::string::npos) return line.size() + 1;
    ++at;
  }
  return at;
}

// The bytes before and after the name field, which a rewrite keeps.
std::pair<std::string, std::string> Outside(const Translator& t, const std::string& line) {
  if (t.firstKept < 0) {  // spawn: up to the second-to-last TAB, from the last TAB
    const size_t last = line.rfind('\t');
    const size_t earlier = line.rfind('\t', last - 1);
    return {line.substr(0, earlier + 1), line.substr(last)};
  }
  const size_t head = std::min(AfterDelimiter(line, t.delimiter, t.firstKept), line.size());
  const size_t tail = AfterDelimiter(line, t.delimiter, t.tailFrom);
  return {line.substr(0, head), tail <= line.size() ? line.substr(tail - 1) : std::string()};
}

// Whether the database commands read these lines as YAML or libconfig.
bool NewerForm(const std::vector<std::string>& lines) {
  DatabaseFormSniffer sniffer;
  for (const std::string& line : lines) {
    if (const auto form = sniffer.Next(line)) return *form != DatabaseForm::Txt;
  }
  return false;
}

}  // namespace

namespace vt::fuzz {

bool CheckTranslator(std::string_view batchName, const Input& in) {
  const auto found = std::find_if(std::begin(kTranslators), std::end(kTranslators),
                                  [batchName](const Translator& t) { return t.command == batchName; });
  if (found == std::end(kTranslators)) return false;
  const Translator& t = *found;
  // A database of a newer form keeps its own rules: what every command keeps
  // is checked for it, and its readers have targets of their own.
  if ((t.command == "mob-db" || t.command == "item-db") && NewerForm(in.lines)) return false;
  LineBuffer text(in.lines);
  fuzz::RecordingPrompt prompt;
  t.run(text, in.tables, prompt);
  const std::vector<std::string> once = text.Lines();
  fuzz::Check(once.size() == in.lines.size(), "the line count stays");
  for (int line : prompt.lines) {
    fuzz::Check(line == kNoLine || (line >= 0 && line < text.Count()), "a message is about a line of the text");
  }
  if (t.firstKept == 1) {
    size_t kept = 0;
    for (const std::string& line : in.lines) {
      kept += ExtractField(line, ',', 1).size() > 0 && line.rfind("//", 0) != 0 &&
              line.find(',') != std::string::npos && SecondFieldIsANumber(line);
    }
    fuzz::Check((kept > 0) == (!prompt.lines.empty() && prompt.lines.back() == kNoLine),
                "the last message counts the kept lines, when there are any");
    if (kept > 0) {
      fuzz::Check(prompt.shown.back().rfind(kept == 1 ? "1 line was" : std::to_string(kept) + " lines were", 0) == 0,
                  "the message counts every kept line");
    }
  }
  for (size_t i = 0; i < once.size(); ++i) {
    if (LeftAlone(t, in.lines[i]) || once[i] == in.lines[i]) {
      fuzz::Check(once[i] == in.lines[i],
                  "a line without a name column, a spawn line of no monster, a list line whose second field is a "
                  "number is left alone");
      continue;
    }
    const auto [head, tail] = Outside(t, in.lines[i]);
    fuzz::Check(once[i].compare(0, head.size(), head) == 0, "the bytes before the name are kept");
    fuzz::Check(once[i].size() >= head.size() + tail.size() &&
                    once[i].compare(once[i].size() - tail.size(), tail.size(), tail) == 0,
                "the bytes after the name are kept");
  }
  if (in.plainDictionary) {
    t.run(text, in.tables, prompt);
    fuzz::Check(text.Lines() == once, "a second run changes nothing");
  }
  return true;
}

}  // namespace vt::fuzz
