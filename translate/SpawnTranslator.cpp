#include "text/TextOps.h"
#include "text/LineRewrite.h"
#include "translate/Translators.h"

namespace vt {

namespace {

// A monster's spawn line: at least three TABs, and a second TAB field of
// "monster" or "..._monster" in any case. Script headers, warps, shops,
// duplicates and mapflags share the file and are no business of this command.
bool IsMonsterLine(std::string_view line) {
  const size_t first = line.find('\t');
  if (first == std::string_view::npos) return false;
  const size_t second = line.find('\t', first + 1);
  if (second == std::string_view::npos || line.find('\t', second + 1) == std::string_view::npos) return false;
  const std::string_view type = line.substr(first + 1, second - first - 1);
  constexpr std::string_view kMonster = "monster";
  constexpr std::string_view kKindOfMonster = "_monster";
  return LowerCaseEquals(type, kMonster) ||
         (type.size() >= kKindOfMonster.size() &&
          LowerCaseEquals(type.substr(type.size() - kKindOfMonster.size()), kKindOfMonster));
}

}  // namespace

void TranslateSpawn(LineList& text, const NameTables& tables, Prompt& prompt) {
  std::string built;
  for (int i = 0; i < text.Count(); ++i) {
    const std::string_view line = text.Line(i);
    if (ExtractField(line, ',', 1).empty() || LeftStr(line, 2) == "//" || !IsMonsterLine(line)) continue;
    // The TABs of this line alone: nothing is carried over from earlier lines.
    const size_t lastTab = line.rfind('\t');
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
