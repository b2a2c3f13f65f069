#include "translate/DatabaseTranslation.h"

#include <algorithm>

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

// The lines from `from` on, a txt database's.
template <typename Lines>
void TranslateTxtLines(Lines& text, int from, const DatabaseRules& rules, Prompt& prompt) {
  std::string built;
  std::string aliasName;
  for (int i = from; text.HasLine(i); ++i) {
    if (!TranslateTxtLine(text, i, rules, prompt, built, aliasName)) return;
  }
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
  // Comments and blank lines come before anything that tells the form; they
  // are held until it is known, then go with the rest.
  text.Hold();
  DatabaseFormSniffer sniffer;
  int told = 0;  // the line that told the form, or the end
  std::optional<DatabaseForm> form;
  for (; !form && text.HasLine(told); ++told) form = sniffer.Next(text.Line(told));
  if (form && *form != DatabaseForm::Txt) {
    TranslateEntryNames(text, *form, rules, prompt, log);
    text.Release();
    return;
  }
  std::string built;
  std::string aliasName;
  for (int i = 0; i < told; ++i) {
    if (!TranslateTxtLine(text, i, rules, prompt, built, aliasName)) return text.Release();
  }
  text.Release();
  VisitLines(text, [&](auto& lines) { TranslateTxtLines(lines, told, rules, prompt); });
}

}  // namespace vt
