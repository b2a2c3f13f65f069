/*
 * Builds the question to ask before a command runs when a dictionary half it reads holds no name,
 * with one sentence naming both halves or just the empty one.
 */
#include "commands/MissingNames.h"

namespace vt {

std::optional<std::string> MissingNamesQuestion(const Command& command, const NameTables& tables,
                                                std::string_view caption) {
  const bool readsMobs = command.dictionary == Dictionary::Mobs || command.dictionary == Dictionary::Both;
  const bool readsItems = command.dictionary == Dictionary::Items || command.dictionary == Dictionary::Both;
  // A command with Dictionary::None reads neither half, so it never gets a question.
  const bool noMobs = readsMobs && tables.MobNames.Size() == 0;
  const bool noItems = readsItems && tables.ItemNames.Size() == 0;
  std::string missing;
  if (noMobs && noItems) {
    missing = "No monster or item names are loaded: both dictionaries are empty";
  } else if (noMobs) {
    missing = "No monster names are loaded: the monster dictionary is empty";
  } else if (noItems) {
    missing = "No item names are loaded: the item dictionary is empty";
  } else {
    // Every half the command reads holds names, or it reads none.
    return std::nullopt;
  }
  return missing + ". Run " + std::string(caption) + " anyway?";
}

}  // namespace vt
