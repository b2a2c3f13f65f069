#pragma once
// What a lint call knows before its first file, beyond the dictionaries: the
// functions of every script the server loads and of the call's own files,
// and the server's commands, constants and maps. A run over the scripts the
// server loads keeps the texts it read for their functions, so that each
// script is read from disk once.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dict/Dictionaries.h"
#include "script/ScriptLinter.h"
#include "text/LineList.h"
#include "text/TextFile.h"

namespace vt {

// The files of a lint call and the server they come from.
struct LintScope {
  const std::string& serverRoot;  // empty: none
  ServerMode mode;
  const std::vector<std::string>& files;  // the call's files, in order
  // The files are the scripts the server's lists give, to be linted in
  // their order: the lists are not read again, and the texts are kept.
  bool filesAreTheServers;
};

// One linter for all files of a call, and the texts its set-up kept.
class LintCall {
 public:
  // Reads the server's names and the functions of its scripts (nothing
  // without a server root).
  LintCall(const NameTables& tables, const LintScope& scope);

  ScriptLinter& Linter() { return linter_; }
  // The text of file where the set-up kept it, handed over once; null
  // otherwise (the file is to be read).
  std::unique_ptr<LineList> TakeText(const std::string& file);

 private:
  std::unordered_map<std::string, FileBytes> kept_;
  ScriptLinter linter_;
};

}  // namespace vt
