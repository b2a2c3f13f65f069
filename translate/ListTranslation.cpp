#include "translate/ListTranslation.h"

#include "text/LineRewrite.h"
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

}  // namespace

void TranslateList(LineList& text, const ListRules& rules, Prompt& prompt) {
  std::string built;
  int kept = 0;
  for (int i = 0; text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    const std::string_view first = ExtractField(line, ',', 1);
    if (first.empty() || LeftStr(line, 2) == "//") continue;
    const size_t firstComma = static_cast<size_t>(DelimiterPos(line, ',', 1));
    // See docs/behaviour.md, "Lines that cannot be parsed are left alone".
    if (firstComma > line.size()) continue;  // no name column to write into
    // From the second comma on, searched from just past the first.
    const size_t secondComma = line.find(',', firstComma);
    const std::string_view second =
        line.substr(firstComma, secondComma == std::string_view::npos ? secondComma : secondComma - firstComma);
    // See docs/behaviour.md, "Lists keep a numeric second field".
    if (IsWholeNumber(second)) {
      ++kept;
      continue;
    }

    int32_t id = ReadId(first);
    if (id == 0) id = ReadId(ExtractField(line, ',', 3));
    if (id < 0) {
      prompt.Show(rules.badIdMessage, i);
      continue;
    }
    const std::string_view known = rules.names[id];
    const std::string_view name = known.empty() ? std::string_view(rules.unknownName) : known;
    const std::string_view head = line.substr(0, firstComma);
    const std::string_view tail = secondComma == std::string_view::npos ? std::string_view() : line.substr(secondComma);
    Concat(built, head, name, tail);
    ReplaceIfChanged(text, i, built);
  }
  if (kept > 0) prompt.Show(KeptLinesMessage(kept), kNoLine);
}

}  // namespace vt
