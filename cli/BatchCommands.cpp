/*
 * Holds the batch front end's commands in one table, built on the first call to BatchCommands and
 * kept for the program's life; FindBatchCommand looks entries up in it by name. Each entry pairs a
 * name and the window's file-type index with the dictionary it reads, whether it rewrites text and
 * whether a message stops it. It also holds a callable that runs a translator or script tool over
 * a LineList with the context's tables, prompt, log or item-name style.
 */
#include "cli/BatchCommands.h"

#include <algorithm>

#include "script/ScriptTools.h"
#include "translate/Translators.h"

namespace vt {

const std::vector<BatchCommand>& BatchCommands() {
  // A function-local static is built once, even with several threads, so references and pointers
  // into it stay valid after return.
  static const std::vector<BatchCommand> commands = {
      {"spawn", 0, "npc_monster.txt, ...", Dictionary::Mobs, true, true,
       [](LineList& t, const BatchContext& c) { TranslateSpawn(t, c.tables, c.prompt); }},
      {"mob-db", 1, "mob_db.txt, pet_db.txt, ...", Dictionary::Mobs, true, true,
       [](LineList& t, const BatchContext& c) { TranslateMobDb(t, c.tables, c.prompt); }},
      {"mob-list", 2, "mob_poring, mob_branch, mob_boss", Dictionary::Mobs, true, false,
       [](LineList& t, const BatchContext& c) { TranslateMobBranch(t, c.tables, c.prompt); }},
      {"item-db", 3, "Item_DB.txt, Item_Value_DB.txt", Dictionary::Items, true, false,
       [](LineList& t, const BatchContext& c) { TranslateItemDb(t, c.tables, c.prompt); }},
      {"item-list", 4, "All ItemBoxes, Cardalbum, Item_Scroll", Dictionary::Items, true, false,
       [](LineList& t, const BatchContext& c) { TranslateItemBox(t, c.tables, c.prompt); }},
      {"fix-script", 5, "NPC scripts: item IDs and job numbers to names", Dictionary::Items, true, false,
       [](LineList& t, const BatchContext& c) { FixScript(t, ItemNaming{c.tables, c.style}, c.log); }},
      {"check-script", 6, "NPC scripts: headers, TABs, braces", Dictionary::None, false, false,
       [](LineList& t, const BatchContext& c) { CheckScript(t, c.log); }},
      {"add-comments", 7, "NPC scripts: item and job comments", Dictionary::Items, true, false,
       [](LineList& t, const BatchContext& c) { AddComments(t, ItemNaming{c.tables, c.style}, c.log); }},
  };
  return commands;
}

const BatchCommand* FindBatchCommand(std::string_view name) {
  const auto& commands = BatchCommands();
  const auto it = std::find_if(commands.begin(), commands.end(), [name](const auto& c) { return c.name == name; });
  // Returns null for an unknown name; if names repeated, the first entry would win.
  return it == commands.end() ? nullptr : &*it;
}

}  // namespace vt
