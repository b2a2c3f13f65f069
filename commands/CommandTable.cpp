/*
 * Holds the static command table that front ends search by batch name or by index, and runs one
 * command over a text. Each entry carries its names and labels, the dictionary it needs, its
 * output kind, what a message does, the text's shape, a run function and an optional per-call
 * starter. Here only lint-script has a starter, which builds a LintCall holding one linter for all
 * the files of a call. RunCommand counts the prompt's messages and, when progress is wanted, wraps
 * the text so progress is reported as lines are processed.
 */
#include "commands/CommandTable.h"

#include <algorithm>
#include <optional>

#include "script/CommentWriter.h"
#include "script/LintSetup.h"
#include "script/ScriptChecker.h"
#include "script/ScriptFixer.h"
#include "translate/ItemBoxTranslator.h"
#include "translate/ItemDbTranslator.h"
#include "translate/MobBranchTranslator.h"
#include "translate/MobDbTranslator.h"
#include "translate/SpawnTranslator.h"

namespace vt {

namespace {

ItemNaming Naming(const CommandContext& c) { return {c.tables, c.style}; }

// The linter's call as the front ends hold it.
struct LintCall : CommandCall {
  // The linter starts once per call, with the server root, the mode and the whole file list, so
  // the files are checked together. The list is kept for RunFiles.
  LintCall(const NameTables& tables, const CallScope& scope)
      : linter(StartLinter(tables, {scope.serverRoot, scope.mode, scope.files, scope.filesAreTheServers})),
        files(scope.files) {}
  void RunFiles(FilesReport& report) override { linter.LintFiles(files, report); }
  ScriptLinter linter;
  std::vector<std::string> files;
};

void LintScript(const CommandContext& c) {
  c.log.Clear();  // the window's log holds this file's problems only
  // The cast is unchecked, so c.call must hold the LintCall made by this entry's starter.
  static_cast<LintCall&>(*c.call).linter.Lint(c.file, c.text, c.log);
}

// Counts the messages a command shows on their way to the front end's prompt.
class CountingPrompt : public Prompt {
 public:
  explicit CountingPrompt(Prompt& prompt) : prompt_(prompt) {}
  void Show(const std::string& text, int line) override {
    ++shown_;
    prompt_.Show(text, line);
  }
  int Shown() const { return shown_; }

 private:
  Prompt& prompt_;
  int shown_ = 0;
};

}  // namespace

CommandEnd RunCommand(const Command& command, const CommandContext& context) {
  CountingPrompt prompt(context.prompt);
  std::optional<ProgressLines> watched;
  // With a progress sink, the command edits through a ProgressLines view over the same text, sized
  // by its starting line count.
  if (context.progress) watched.emplace(context.text, *context.progress, context.text.Count());
  LineList& text = watched ? static_cast<LineList&>(*watched) : context.text;
  command.run({text, context.tables, context.log, prompt, context.style, context.codePage, context.file, context.call});
  // The last report uses the count after the run, so lines the command added or removed are
  // reflected and done equals total.
  if (context.progress) context.progress->Report(context.text.Count(), context.text.Count());
  // Only commands marked OnMessage::Stop (spawn and mob-db here) end Stopped, and only if they
  // showed at least one message.
  return command.StopsOnMessage() && prompt.Shown() > 0 ? CommandEnd::Stopped : CommandEnd::Done;
}

// The table is built on first use and lives until the program ends, so the pointers from
// FileTypeCommand and FindCommand stay valid.
const std::vector<Command>& Commands() {
  // The fields in their order, each choice named by its enum (names for the
  // fields themselves, designated initializers, would need C++20).
  static const std::vector<Command> commands = {
      {"spawn", "npc_monster.txt, ...", "npc_monster spawn", "npc_monster.txt, ...", "spawnAction",
       "Translate &Monsters", "Ctrl+T", Dictionary::Mobs, Output::Text, OnMessage::Stop, Shape::SpawnList,
       [](const CommandContext& c) { TranslateSpawn(c.text, c.tables, c.prompt, c.log); }},
      {"mob-db", "mob_db.txt, pet_db.txt, ...", "mob_db pet_db", "mob_db.txt, pet_db.txt, ...", "mobDbAction",
       "&Translate Mob_DB", "Ctrl+T", Dictionary::Mobs, Output::Text, OnMessage::Stop, Shape::MonsterDatabase,
       [](const CommandContext& c) { TranslateMobDb(c.text, c.tables, c.prompt, c.log); }},
      {"mob-list", "mob_poring, mob_branch, mob_boss", "mob_poring mob_branch mob_boss",
       "mob_poring, mob_branch, mob_boss", "mobListAction", "Translate Mob_&Branch Mob_Poring", "", Dictionary::Mobs,
       Output::Text, OnMessage::GoOn, Shape::IdList,
       [](const CommandContext& c) { TranslateMobBranch(c.text, c.tables, c.prompt); }},
      {"item-db", "Item_DB.txt, Item_Value_DB.txt", "item_db item_value_db", "Item_DB.txt, Item_Value_DB.txt",
       "itemDbAction", "Translate Item_&DB", "", Dictionary::Items, Output::Text, OnMessage::GoOn, Shape::ItemDatabase,
       [](const CommandContext& c) { TranslateItemDb(c.text, c.tables, c.prompt, c.log); }},
      {"item-list", "All ItemBoxes, Cardalbum, Item_Scroll", "item_box itembox cardalbum item_scroll",
       "All ItemBoxes, Cardalbum, Item_Scroll", "itemListAction", "Translate &ItemBox", "", Dictionary::Items,
       Output::Text, OnMessage::GoOn, Shape::IdList,
       [](const CommandContext& c) { TranslateItemBox(c.text, c.tables, c.prompt); }},
      {"fix-script", "Script (getitem,delitem,checkitem)", "", "NPC scripts: item IDs and job numbers to names",
       "fixScriptAction", "&Fix Script", "", Dictionary::Items, Output::Text, OnMessage::GoOn, Shape::Script,
       [](const CommandContext& c) { FixScript(c.text, Naming(c), c.log, c.codePage); }},
      {"check-script", "Check scripts for errors", "", "NPC scripts: headers, TABs, braces", "checkScriptAction",
       "Check &Script For Errors", "", Dictionary::None, Output::Findings, OnMessage::GoOn, Shape::Script,
       [](const CommandContext& c) { CheckScript(c.text, c.log, c.codePage); }},
      {"add-comments", "Add auto comments for Items IDs", "", "NPC scripts: item and job comments", "addCommentsAction",
       "&Add Comments", "", Dictionary::Items, Output::Text, OnMessage::GoOn, Shape::Script,
       [](const CommandContext& c) { AddComments(c.text, Naming(c), c.log, c.codePage); }},
      {"lint-script", "", "", "NPC scripts: real problems only, the files of one call checked together",
       "lintScriptAction", "&Lint Script", "Ctrl+L", Dictionary::Both, Output::Findings, OnMessage::GoOn, Shape::Any,
       LintScript,
       [](const NameTables& tables, const CallScope& scope) -> std::unique_ptr<CommandCall> {
         // This is the only starter in the table, so StartCall returns null for every other
         // command.
         return std::make_unique<LintCall>(tables, scope);
       },
       WithoutFile::ServerScripts},
  };
  return commands;
}

std::unique_ptr<CommandCall> StartCall(const Command& command, const NameTables& tables, const CallScope& scope) {
  return command.startCall ? command.startCall(tables, scope) : nullptr;
}

const Command* FileTypeCommand(int index) {
  const auto& commands = Commands();
  // Negative or too-large indexes give null instead of reaching past the table.
  if (index < 0 || static_cast<size_t>(index) >= commands.size()) return nullptr;
  const Command& command = commands[static_cast<size_t>(index)];
  // The index is a table position, so an entry with an empty fileType gives null and other indexes
  // are not shifted.
  return command.fileType.empty() ? nullptr : &command;
}

const Command* FindCommand(std::string_view batchName) {
  const auto& commands = Commands();
  // This is a linear search on an exact match, case included, and the first entry that matches is
  // returned.
  const auto it = std::find_if(commands.begin(), commands.end(),
                               [batchName](const Command& c) { return c.batchName == batchName; });
  return it == commands.end() ? nullptr : &*it;
}

}  // namespace vt
