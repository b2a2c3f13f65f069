#include "translate/DatabaseForm.h"

#include "files/LineScanner.h"
#include "text/TextOps.h"

namespace vt {

namespace {

// "KEY" then blanks then one of `marks`, at the start of text.
bool IsKeyFollowedBy(std::string_view text, std::string_view key, std::string_view marks) {
  if (text.substr(0, key.size()) != key) return false;
  const std::string_view rest = SkipLeadingBlanks(text.substr(key.size()));
  return !rest.empty() && marks.find(rest.front()) != std::string_view::npos;
}

}  // namespace

std::optional<DatabaseForm> DatabaseFormSniffer::Next(std::string_view line) {
  if (first_ && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a UTF-8 BOM
  first_ = false;
  // Block comments, one after the other, and what follows the last.
  std::string_view text = line;
  while (true) {
    if (inBlockComment_) {
      const size_t end = text.find("*/");
      if (end == std::string_view::npos) return std::nullopt;
      inBlockComment_ = false;
      text.remove_prefix(end + 2);
    }
    text = SkipLeadingBlanks(text);
    if (text.substr(0, 2) != "/*") break;
    inBlockComment_ = true;
    text.remove_prefix(2);
  }
  if (text.empty() || text.front() == '#' || text.front() == '%' || text.substr(0, 2) == "//" ||
      text.substr(0, 3) == "---") {
    return std::nullopt;
  }
  // YAML's top-level keys stand at the very start of the line.
  for (const std::string_view key : {"Header", "Body", "Footer"}) {
    if (text.data() == line.data() && IsKeyFollowedBy(text, key, ":")) return DatabaseForm::Yaml;
  }
  for (const std::string_view key : {"item_db", "mob_db"}) {
    if (IsKeyFollowedBy(text, key, ":=")) return DatabaseForm::Conf;
  }
  return DatabaseForm::Txt;
}

std::optional<DatabaseForm> TellDatabaseForm(std::string_view start, bool whole) {
  DatabaseFormSniffer sniffer;
  LineScanner scanner;
  const char* const end = start.data() + start.size();
  ScannedLine line;
  for (const char* from = start.data(); scanner.Next(from, end, whole, line); from = line.Next()) {
    if (const std::optional<DatabaseForm> form = sniffer.Next(line.text)) return form;
  }
  if (whole) return DatabaseForm::Txt;
  return std::nullopt;
}

}  // namespace vt
