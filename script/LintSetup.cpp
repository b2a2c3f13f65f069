#include "script/LintSetup.h"

#include <functional>
#include <future>
#include <optional>
#include <unordered_set>
#include <utility>

#include "files/Errors.h"
#include "files/OrderedWork.h"
#include "script/FunctionScan.h"
#include "script/ScriptLists.h"
#include "script/ServerNames.h"
#include "text/TextFile.h"

namespace vt {

namespace {

// The files whose functions a call may name: every script the server loads
// and the call's files. Nothing when the server has no script list: a call
// may then name a function of a file the linter never sees.
std::optional<std::vector<std::string>> FilesToScan(const LintScope& scope) {
  if (scope.filesAreTheServers) return scope.files;
  std::vector<std::string> files;
  try {
    files = ScriptsTheServerLoads(scope.serverRoot, scope.mode).files;
  } catch (const FileOpenError&) {
    return std::nullopt;
  }
  files.insert(files.end(), scope.files.begin(), scope.files.end());
  return files;
}

// The functions the files define, each file read once however often it is
// named, several at once. A file that cannot be read adds nothing (its own
// lint or its script list tells why). Each is read whole, and dropped:
// keeping the texts for their lint cost more (twice the memory, fresh pages)
// than reading them again from the system's cache.
FunctionNames ScanFunctions(const std::vector<std::string>& files) {
  std::vector<std::string> distinct;
  std::unordered_set<std::string_view> named;
  for (const std::string& file : files) {
    if (named.insert(file).second) distinct.push_back(file);
  }
  FunctionNames names;
  WorkInOrder(
      distinct.size(), WorkThreads(),
      [&](size_t i) {
        try {
          return FunctionsDefinedIn(ReadFileBytes(distinct[i]).Text());
        } catch (const CommandError&) {
          return std::vector<std::string>();
        }
      },
      [&](size_t, const std::vector<std::string>& defined) {
        for (const std::string& name : defined) names.Insert(name, true);
      });
  return names;
}

// The server's commands and constants, where its root holds a list of them.
std::optional<ServerNames> KnownServerNames(const LintScope& scope) {
  ServerNames names = ReadServerNames(scope.serverRoot, scope.mode);
  if (!names.Known()) return std::nullopt;
  return names;
}

// The server's names are read on a thread of their own while the scripts'
// functions are gathered: neither needs the other.
ServerKnowledge ReadServerKnowledge(const LintScope& scope) {
  std::future<std::optional<ServerNames>> names = std::async(std::launch::async, KnownServerNames, std::cref(scope));
  ServerKnowledge knowledge;
  if (const auto files = FilesToScan(scope)) {
    knowledge.functions = ScanFunctions(*files);
  }
  knowledge.names = names.get();
  return knowledge;
}

}  // namespace

ScriptLinter StartLinter(const NameTables& tables, LintScope scope) {
  if (scope.serverRoot.empty()) return ScriptLinter(tables);
  return ScriptLinter(
      tables, std::async(std::launch::async, [scope = std::move(scope)] { return ReadServerKnowledge(scope); }));
}

}  // namespace vt
