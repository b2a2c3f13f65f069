#pragma once
// Telling a database's form by its content, line after line: comments and
// blank lines say nothing, the first other line decides.
#include <optional>
#include <string_view>

#include "dict/DatabaseEntries.h"

namespace vt {

class DatabaseFormSniffer {
 public:
  // The form, once this line tells it: YAML at a top-level Header:, Body: or
  // Footer: key; libconfig at "item_db:" or "mob_db:" (or "=") opening its
  // list; txt at any other line that is no comment (#, //, /* */), no YAML
  // document mark and not blank. Nothing while the lines say nothing.
  std::optional<DatabaseForm> Next(std::string_view line);

 private:
  bool inBlockComment_ = false;
  bool first_ = true;
};

// The form of a text from its first bytes: as the first line that tells it
// (read as a LineScanner reads lines), txt when the text is whole and none
// does, nothing while more bytes are needed.
std::optional<DatabaseForm> TellDatabaseForm(std::string_view start, bool whole);

}  // namespace vt
