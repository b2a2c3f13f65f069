#include "translate/ListTranslation.h"

#include "text/TextOps.h"
#include "text/LineRewrite.h"

namespace vt {

void TranslateList(LineList& text, const ListRules& rules, Prompt& prompt) {
  std::string built;
  for (int i = 0; i < text.Count(); ++i) {
    const std::string_view line = text.Line(i);
    const std::string_view first = ExtractField(line, ',', 1);
    if (first.empty() || LeftStr(line, 2) == "//") continue;
    const size_t firstComma = static_cast<size_t>(DelimiterPos(line, ',', 1));
    if (firstComma > line.size()) continue;  // no name column to write into

    int32_t id = atol(first);
    if (id == 0) id = atol(ExtractField(line, ',', 3));
    if (id < 0) {
      prompt.Show(rules.badIdMessage);
      continue;
    }
    const std::string& known = rules.names[id];
    const std::string_view name = known.empty() ? std::string_view(rules.unknownName) : known;
    const std::string_view head = line.substr(0, firstComma);
    // From the second comma on, searched from just past the first.
    const size_t secondComma = line.find(',', firstComma);
    const std::string_view tail = secondComma == std::string_view::npos ? std::string_view() : line.substr(secondComma);
    Concat(built, head, name, tail);
    ReplaceIfChanged(text, i, built);
  }
}

}  // namespace vt
