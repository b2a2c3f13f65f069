#include "translate/DatabaseTranslation.h"

#include <algorithm>
#include <optional>

#include "text/LineRewrite.h"
#include "text/LineStream.h"
#include "text/TextOps.h"
#include "translate/DatabaseForm.h"
#include "translate/EntryNames.h"

namespace vt {

namespace {

// One line of a txt database; false when a bad ID stops the command. Its
// first three commas, each found with memchr, are all it needs.
template <typename Lines>
bool TranslateTxtLine(Lines& text, int i, const DatabaseRules& rules, Prompt& prompt, std::string& built,
                      std::string& aliasName) {
  const std::string_view line = text.Line(i);
  const size_t firstComma = line.find(',');
  if (line.empty() || firstComma == 0 || line.substr(0, 2) == "//") return true;  // no ID, or a comment
  // See docs/behaviour.md, "Lines that cannot be parsed are left alone".
  if (firstComma == std::string_view::npos) return true;
  const size_t secondComma = line.find(',', firstComma + 1);
  if (secondComma == std::string_view::npos) return true;  // no name column to write into

  const int32_t id = ReadId(line.substr(0, firstComma));
  if (id < 0) {
    prompt.Show(rules.badIdMessage, i);
    return !rules.stopAtBadId;
  }
  std::string_view name = rules.names[id];
  if (name.empty()) {
    NameFromAlias(aliasName, line.substr(firstComma + 1, secondComma - firstComma - 1));
    name = aliasName;
  }
  const size_t thirdComma = std::min(line.find(',', secondComma + 1), line.size());
  ReplaceSpan(text, i, line, secondComma + 1, thirdComma, name, built);
  return true;
}

// The lines of a txt database.
template <typename Lines>
void TranslateTxtLines(Lines& text, const DatabaseRules& rules, Prompt& prompt) {
  std::string built;
  std::string aliasName;
  for (int i = 0; text.HasLine(i); ++i) {
    if (!TranslateTxtLine(text, i, rules, prompt, built, aliasName)) return;
  }
}

// The form of a streamed text, told from its first bytes: a stream passes
// no line it has not written. The bytes asked for grow until a line tells
// it, so leading comments of any length are read only as far as needed.
DatabaseForm FormOf(LineStream& text) {
  for (size_t wanted = size_t{64} << 10;; wanted *= 2) {
    const LineStream::Start start = text.Ahead(wanted);
    if (const std::optional<DatabaseForm> form = TellDatabaseForm(start.bytes, start.whole)) return *form;
  }
}

DatabaseForm FormOf(LineList& text) {
  DatabaseFormSniffer sniffer;
  for (int i = 0; text.HasLine(i); ++i) {
    if (const std::optional<DatabaseForm> form = sniffer.Next(text.Line(i))) return *form;
  }
  return DatabaseForm::Txt;
}

}  // namespace

void NameFromAlias(std::string& out, std::string_view alias) {
  out.clear();
  if (alias.empty()) return;
  out += alias.front();
  out += LowerCase(alias.substr(1));
}

void TranslateDatabase(LineList& text, const DatabaseRules& rules, Prompt& prompt, Log& log) {
  // See docs/behaviour.md, "Databases of the newer forms are translated in place".
  // A newer form is taken whole (an entry's Name may come before its Id); a
  // txt one goes a line at a time.
  VisitLines(text, [&](auto& lines) {
    const DatabaseForm form = FormOf(lines);
    if (form == DatabaseForm::Txt) return TranslateTxtLines(lines, rules, prompt);
    TranslateEntryNames(*lines.TakeWhole(), form, rules, prompt, log);
  });
}

}  // namespace vt
