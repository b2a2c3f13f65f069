#include "translate/SpawnTranslator.h"

#include <cstring>
#include <optional>

#include "dict/AliasIndex.h"
#include "text/LineRewrite.h"
#include "text/LineStream.h"
#include "text/TextOps.h"

namespace vt {

namespace {

// A monster's spawn line has three TABs or more and a second TAB field of
// "monster" or "..._monster" in any case. Script headers, warps, shops,
// duplicates and mapflags share the file and are no business of this
// command. firstTab and earlierTab: the line's first and second-to-last TAB.
// See docs/behaviour.md, "Spawn files: monster lines only".
bool IsMonsterLine(std::string_view line, size_t firstTab, size_t earlierTab) {
  if (firstTab >= earlierTab) return false;  // fewer than three TABs
  constexpr std::string_view kMonster = "monster";
  constexpr std::string_view kKindOfMonster = "_monster";
  // Nearly every line: "monster" as it is, followed by its TAB; compared as
  // one 8-byte word.
  constexpr char kPlainMonster[] = "monster\t";
  constexpr size_t kPlainSize = sizeof kPlainMonster - 1;
  if (line.size() - firstTab > kPlainSize && std::memcmp(line.data() + firstTab + 1, kPlainMonster, kPlainSize) == 0) {
    return true;
  }
  const size_t secondTab = line.find('\t', firstTab + 1);
  const std::string_view type = line.substr(firstTab + 1, secondTab - firstTab - 1);
  return LowerCaseEquals(type, kMonster) ||
         (type.size() >= kKindOfMonster.size() &&
          LowerCaseEquals(type.substr(type.size() - kKindOfMonster.size()), kKindOfMonster));
}

// The server skips a "//" comment after the monster's numbers, so the fields
// before it are the line's. See docs/behaviour.md, "A comment after a spawn
// line's numbers".
bool IsCommentField(std::string_view field) { return TrimBlanks(field).substr(0, 2) == "//"; }

// Newer servers take a monster's alias in place of its ID. An empty field
// stays what it always was: ID 0.
bool IsMonsterAlias(std::string_view monster) { return !StartsWithNumber(monster) && !TrimBlanks(monster).empty(); }

template <typename Lines>
void TranslateSpawnLines(Lines& text, const NameTables& tables, Prompt& prompt, Log& log) {
  std::string built;
  std::optional<AliasIndex> aliases;  // made at the first monster named by alias
  for (int i = 0; text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    if (line.empty() || line.front() == ',' || line.substr(0, 2) == "//") continue;  // no first field, or a comment
    // The TABs of this line alone: nothing is carried over from earlier lines.
    size_t lastTab = line.rfind('\t');
    // See docs/behaviour.md, "Lines that cannot be parsed are left alone".
    if (lastTab == std::string_view::npos || lastTab == 0) continue;
    size_t earlierTab = line.rfind('\t', lastTab - 1);
    if (earlierTab != std::string_view::npos && earlierTab > 0 && IsCommentField(line.substr(lastTab + 1))) {
      lastTab = earlierTab;
      earlierTab = line.rfind('\t', lastTab - 1);
    }
    if (earlierTab == std::string_view::npos || !IsMonsterLine(line, line.find('\t'), earlierTab)) continue;

    std::string_view name;
    const std::string_view monster = ExtractField(line.substr(lastTab + 1), ',', 1);
    if (IsMonsterAlias(monster)) {
      // See docs/behaviour.md, "Spawn lines that name their monster".
      if (!aliases) aliases.emplace(tables.MobAliases, tables.MobNames);
      const std::string_view alias = TrimBlanks(monster);
      const std::optional<int32_t> id = aliases->Find(alias);
      if (!id) {
        log.Add("No monster is called " + std::string(alias) + " #" + std::to_string(i + 1), i, EntryKind::Problem);
        continue;
      }
      name = tables.MobNames[*id];
    } else {
      const std::string_view idWindow = SubString(line, static_cast<int>(lastTab) + 2, 10);
      const int32_t id = ReadId(ExtractField(idWindow, ',', 1));
      if (id < 0) {
        prompt.Show("Index Error - NPC_Monsters", i);
        return;
      }
      const std::string_view known = tables.MobNames[id];
      name = known.empty() ? std::string_view("Unknown") : known;
    }
    ReplaceSpan(text, i, line, earlierTab + 1, lastTab, name, built);
  }
}

}  // namespace

void TranslateSpawn(LineList& text, const NameTables& tables, Prompt& prompt, Log& log) {
  VisitLines(text, [&](auto& lines) { TranslateSpawnLines(lines, tables, prompt, log); });
}

}  // namespace vt
