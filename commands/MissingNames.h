#pragma once
// Whether a command would run without the names it reads: over empty
// dictionaries a translator writes "Unknown" on every line and the script
// tools keep every number, without a word.
#include <optional>
#include <string>
#include <string_view>

#include "commands/CommandTable.h"

namespace vt {

// The question to ask before command runs while a half of the dictionaries it
// reads holds no name ("No monster names are loaded: the monster dictionary
// is empty. Run Translate Monsters anyway?"); nothing when every half it
// reads holds some.
std::optional<std::string> MissingNamesQuestion(const Command& command, const NameTables& tables,
                                                std::string_view caption);

}  // namespace vt
