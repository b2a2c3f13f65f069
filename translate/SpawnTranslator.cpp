#include "text/TextOps.h"
#include "text/LineRewrite.h"
#include "translate/Translators.h"

namespace vt {

void TranslateSpawn(LineList& text, const NameTables& tables, Prompt& prompt) {
  std::string built;
  for (int i = 0; i < text.Count(); ++i) {
    const std::string_view line = text.Line(i);
    if (ExtractField(line, ',', 1).empty() || LeftStr(line, 2) == "//") continue;
    // The TABs of this line alone: nothing is carried over from earlier lines.
    const size_t lastTab = line.rfind('\t');
    if (lastTab == std::string_view::npos || lastTab == 0) continue;
    const size_t earlierTab = line.rfind('\t', lastTab - 1);
    if (earlierTab == std::string_view::npos) continue;  // no name field before the ID field

    const std::string_view idWindow = SubString(line, static_cast<int>(lastTab) + 2, 10);
    const int32_t id = atol(ExtractField(idWindow, ',', 1));
    if (id < 0) {
      prompt.Show("Index Error - NPC_Monsters");
      return;
    }
    const std::string& known = tables.MobNames[id];
    const std::string_view name = known.empty() ? std::string_view("Unknown") : known;
    const std::string_view whole = line;
    Concat(built, whole.substr(0, earlierTab + 1), name, whole.substr(lastTab));
    ReplaceIfChanged(text, i, built);
  }
}

}  // namespace vt
