#include "translate/DatabaseTranslation.h"

#include "text/LineRewrite.h"
#include "text/TextOps.h"
#include "translate/DatabaseForm.h"
#include "translate/EntryNames.h"

namespace vt {

namespace {

// One line of a txt database; false when a bad ID stops the command.
bool TranslateTxtLine(LineList& text, int i, const DatabaseRules& rules, Prompt& prompt, std::string& built,
                      std::string& aliasName) {
  const std::string_view line = text.Line(i);
  const std::string_view idText = ExtractField(line, ',', 1);
  if (idText.empty() || LeftStr(line, 2) == "//") return true;
  const size_t secondComma = static_cast<size_t>(DelimiterPos(line, ',', 2));
  // See docs/behaviour.md, "Lines that cannot be parsed are left alone".
  if (secondComma > line.size()) return true;  // no name column to write into

  const int32_t id = ReadId(idText);
  if (id < 0) {
    prompt.Show(rules.badIdMessage, i);
    return !rules.stopAtBadId;
  }
  std::string_view name = rules.names[id];
  if (name.empty()) {
    NameFromAlias(aliasName, ExtractField(line, ',', 2));
    name = aliasName;
  }
  const std::string_view head = line.substr(0, secondComma);
  // From the third comma on, searched from just past the second.
  const size_t thirdComma = line.find(',', secondComma);
  const std::string_view tail = thirdComma == std::string_view::npos ? std::string_view() : line.substr(thirdComma);
  Concat(built, head, name, tail);
  ReplaceIfChanged(text, i, built);
  return true;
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
  for (int i = told; text.HasLine(i); ++i) {
    if (!TranslateTxtLine(text, i, rules, prompt, built, aliasName)) return;
  }
}

}  // namespace vt
