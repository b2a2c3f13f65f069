#include "text/TextOps.h"
#include "text/LineRewrite.h"
#include "translate/Translators.h"

namespace vt {

namespace {

// A monster's spawn line has a second TAB field of "monster" or
// "..._monster" in any case. Script headers, warps, shops, duplicates and
// mapflags share the file and are no business of this command.
bool IsMonsterType(std::string_view type) {
  constexpr std::string_view kMonster = "monster";
  constexpr std::string_view kKindOfMonster = "_monster";
  if (type == kMonster) return true;  // nearly every line: no lowering
  return LowerCaseEquals(type, kMonster) ||
         (type.size() >= kKindOfMonster.size() &&
          LowerCaseEquals(type.substr(type.size() - kKindOfMonster.size()), kKindOfMonster));
}

}  // namespace

void TranslateSpawn(LineList& text, const NameTables& tables, Prompt& prompt) {
  std::string built;
  for (int i = 0; i < text.Count(); ++i) {
    const std::string_view line = text.Line(i);
    if (ExtractField(line, ',', 1).empty() || LeftStr(line, 2) == "//") continue;
    // The TABs of this line alone: nothing is carried over from earlier lines.
    // A monster line has three or more.
    const size_t firstTab = line.find('\t');
    if (firstTab == std::string_view::npos) continue;
    const size_t secondTab = line.find('\t', firstTab + 1);
    const size_t lastTab = line.rfind('\t');
    if (secondTab == std::string_view::npos || lastTab == secondTab) continue;
    if (!IsMonsterType(line.substr(firstTab + 1, secondTab - firstTab - 1))) continue;
    const size_t earlierTab = line.rfind('\t', lastTab - 1);

    const std::string_view idWindow = SubString(line, static_cast<int>(lastTab) + 2, 10);
    const int32_t id = atol(ExtractField(idWindow, ',', 1));
    if (id < 0) {
      prompt.Show("Index Error - NPC_Monsters", i);
      return;
    }
    const std::string& known = tables.MobNames[id];
    const std::string_view name = known.empty() ? std::string_view("Unknown") : known;
    Concat(built, line.substr(0, earlierTab + 1), name, line.substr(lastTab));
    ReplaceIfChanged(text, i, built);
  }
}

}  // namespace vt
