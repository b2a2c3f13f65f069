#pragma once
// The script command names and constants of one server, read from its root
// folder, so the parser can tell a misspelled command from a real one.
#include <string>
#include <string_view>
#include <unordered_set>

namespace vt {

class ServerNames {
 public:
  // Names compare with A to Z in any case, as the server's script engine
  // compares words.
  bool IsCommand(std::string_view name) const;
  bool IsConstant(std::string_view name) const;
  // Whether a list of the commands was read (from the source or the
  // documentation); without one every rule that needs the names is off.
  bool Known() const { return known_; }

  void AddCommand(std::string_view name);
  void AddConstant(std::string_view name);
  void SetKnown() { known_ = true; }

 private:
  std::unordered_set<std::string> commands_;
  std::unordered_set<std::string> constants_;
  bool known_ = false;
};

// Commands from src/map/script.cpp or script.c (BUILDIN_DEF lines, with
// src/custom/script_def.inc where it exists), or else from
// doc/script_commands.txt; constants from db/constants.conf, db/const.txt
// (and db/import/const.txt) and src/map/script_constants.hpp. Files that
// cannot be read are passed over.
ServerNames ReadServerNames(const std::string& root);

// The readers of each file's text, for the tests.
void AddBuiltinCommands(std::string_view source, ServerNames& names);
void AddDocumentedCommands(std::string_view doc, ServerNames& names);
void AddTxtConstants(std::string_view text, ServerNames& names);
void AddConfConstants(std::string_view text, ServerNames& names);
void AddSourceConstants(std::string_view source, ServerNames& names);

}  // namespace vt
