#include "translate/DatabaseTranslation.h"

#include "text/TextOps.h"
#include "text/LineRewrite.h"

namespace vt {

namespace {

// The alias's first character as it is, the rest with A..Z lowered.
void NameFromAlias(std::string& out, std::string_view alias) {
  out.clear();
  if (alias.empty()) return;
  out += alias.front();
  out += LowerCase(alias.substr(1));
}

}  // namespace

void TranslateDatabase(LineList& text, const DatabaseRules& rules, Prompt& prompt) {
  std::string built;
  std::string aliasName;
  for (int i = 0; text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    const std::string_view idText = ExtractField(line, ',', 1);
    if (idText.empty() || LeftStr(line, 2) == "//") continue;
    const size_t secondComma = static_cast<size_t>(DelimiterPos(line, ',', 2));
    // See docs/behaviour.md, "Lines that cannot be parsed are left alone".
    if (secondComma > line.size()) continue;  // no name column to write into

    const int32_t id = Atol32(idText);
    if (id < 0) {
      prompt.Show(rules.badIdMessage, i);
      if (rules.stopAtBadId) return;
      continue;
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
  }
}

}  // namespace vt
