#pragma once
// What a lint call knows before its first file, beyond the dictionaries: the
// functions of every script the server loads and of the call's own files,
// and the server's commands, constants and maps.
#include <string>
#include <vector>

#include "dict/Dictionaries.h"
#include "script/ScriptLinter.h"

namespace vt {

// The files of a lint call and the server they come from.
struct LintScope {
  std::string serverRoot;  // empty: none
  ServerMode mode;
  std::vector<std::string> files;  // the call's files, in order
  // The files are the scripts the server's lists give: the lists are not
  // read again.
  bool filesAreTheServers;
};

// One linter for all files of a call, told what the server root holds
// (nothing without one): its names and the functions of its scripts, read on
// threads of their own while the caller goes on, until the first file.
ScriptLinter StartLinter(const NameTables& tables, LintScope scope);

}  // namespace vt
