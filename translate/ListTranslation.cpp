#include "translate/ListTranslation.h"

#include <algorithm>

#include "text/LineRewrite.h"
#include "text/LineStream.h"
#include "text/TextOps.h"

namespace vt {

namespace {

// In a "GroupID,ItemID,Rate" list field 2 is an ID: digits, with nothing but
// blanks around them.
bool IsWholeNumber(std::string_view field) {
  field = SkipLeadingBlanks(field);
  size_t digits = 0;
  while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9') ++digits;
  return digits > 0 && SkipLeadingBlanks(field.substr(digits)).empty();
}

std::string KeptLinesMessage(int kept) {
  if (kept == 1) return "1 line was left unchanged: its second field is a number, not a name";
  return IntToStr(kept) + " lines were left unchanged: their second field is a number, not a name";
}

template <typename Lines>
void TranslateListLines(Lines& text, const ListRules& rules, Prompt& prompt) {
  std::string built;
  int kept = 0;
  for (int i = 0; text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    const size_t firstComma = line.find(',');
    if (line.empty() || firstComma == 0 || line.substr(0, 2) == "//") continue;  // no ID, or a comment
    // See docs/behaviour.md, "Lines that cannot be parsed are left alone".
    if (firstComma == std::string_view::npos) continue;  // no name column to write into
    const size_t secondComma = std::min(line.find(',', firstComma + 1), line.size());
    // See docs/behaviour.md, "Lists keep a numeric second field".
    if (IsWholeNumber(line.substr(firstComma + 1, secondComma - firstComma - 1))) {
      ++kept;
      continue;
    }

    int32_t id = ReadId(line.substr(0, firstComma));
    if (id == 0) id = ReadId(ExtractField(line, ',', 3));
    if (id < 0) {
      prompt.Show(rules.badIdMessage, i);
      continue;
    }
    const std::string_view known = rules.names[id];
    ReplaceSpan(text, i, line, firstComma + 1, secondComma, known.empty() ? std::string_view(rules.unknownName) : known,
                built);
  }
  if (kept > 0) prompt.Show(KeptLinesMessage(kept), kNoLine);
}

}  // namespace

void TranslateList(LineList& text, const ListRules& rules, Prompt& prompt) {
  VisitLines(text, [&](auto& lines) { TranslateListLines(lines, rules, prompt); });
}

}  // namespace vt
