// The question before a command runs without the names it reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "commands/CommandTable.h"
#include "commands/MissingNames.h"

namespace vt {
namespace {

// Spawn reads monster names, item-db and fix-script item names, lint-script both and check-script
// neither; the question names only the empty halves a command reads, and there is none when those
// are loaded.
TEST(MissingNames, AsksOnlyAboutTheHalvesACommandReads) {
  NameTables mobsOnly;
  mobsOnly.MobNames.Set(1002, "Poring");
  NameTables itemsOnly;
  itemsOnly.ItemNames.Set(501, "Red Potion");
  NameTables both = mobsOnly;
  both.ItemNames.Set(501, "Red Potion");
  const NameTables none;
  const std::string noMobs = "No monster names are loaded: the monster dictionary is empty. Run X anyway?";
  const std::string noItems = "No item names are loaded: the item dictionary is empty. Run X anyway?";
  const std::string noNames = "No monster or item names are loaded: both dictionaries are empty. Run X anyway?";
  struct Case {
    const char* command;
    // A reference to the tables above, so the cases live no longer than they do.
    const NameTables& tables;
    std::optional<std::string> question;
  };
  const Case cases[] = {
      {"spawn", itemsOnly, noMobs},        {"spawn", mobsOnly, std::nullopt},    {"item-db", mobsOnly, noItems},
      {"fix-script", none, noItems},       {"add-comments", both, std::nullopt}, {"check-script", none, std::nullopt},
      {"lint-script", none, noNames},      {"lint-script", mobsOnly, noItems},   {"lint-script", itemsOnly, noMobs},
      {"lint-script", both, std::nullopt},
  };
  for (const Case& c : cases) {
    // FindCommand's result is dereferenced, so every command in the cases must be in the table;
    // "X" comes back in the question's last sentence.
    EXPECT_EQ(MissingNamesQuestion(*FindCommand(c.command), c.tables, "X"), c.question) << c.command;
  }
}

}  // namespace
}  // namespace vt
