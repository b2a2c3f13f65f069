#include "script/LintSetup.h"

#include <functional>
#include <future>
#include <optional>
#include <unordered_set>
#include <utility>

#include "files/Errors.h"
#include "script/FunctionScan.h"
#include "script/ScriptLists.h"
#include "script/ServerNames.h"

namespace vt {

namespace {

// The texts a run keeps between the scan for functions and the lint, at
// most: a server's scripts take about 20 MB; past this they are read again.
constexpr size_t kKeptBytes = size_t{64} << 20;

using KeptTexts = std::unordered_map<std::string, FileBytes>;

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
// named. A file that cannot be read adds nothing (its own lint or its script
// list tells why). Texts go to kept, where given, up to kKeptBytes.
FunctionNames ScanFunctions(const std::vector<std::string>& files, KeptTexts* kept) {
  FunctionNames names;
  std::unordered_set<std::string> read;
  size_t keptBytes = 0;
  for (const std::string& file : files) {
    if (!read.insert(file).second) continue;
    try {
      FileBytes bytes = ReadFileBytes(file);
      AddFunctionsDefinedIn(bytes.Text(), names);
      // An empty file is cheaper to read again than its buffer is to keep.
      if (kept && bytes.size > 0 && keptBytes + bytes.size <= kKeptBytes) {
        keptBytes += bytes.size;
        kept->emplace(file, std::move(bytes));
      }
    } catch (const CommandError&) {
    }
  }
  return names;
}

// The server's commands and constants, where its root holds a list of them.
std::optional<ServerNames> KnownServerNames(const LintScope& scope) {
  ServerNames names = ReadServerNames(scope.serverRoot, scope.mode);
  if (!names.Known()) return std::nullopt;
  return names;
}

// What the linter knows of the server beyond the dictionaries.
struct ServerKnowledge {
  std::optional<FunctionNames> functions;
  std::optional<ServerNames> names;
};

// The server's names are read on a thread of their own while the scripts'
// functions are gathered: neither needs the other.
ServerKnowledge ReadServerKnowledge(const LintScope& scope, KeptTexts& kept) {
  if (scope.serverRoot.empty()) return {};
  std::future<std::optional<ServerNames>> names = std::async(std::launch::async, KnownServerNames, std::cref(scope));
  ServerKnowledge knowledge;
  if (const auto files = FilesToScan(scope)) {
    knowledge.functions = ScanFunctions(*files, scope.filesAreTheServers ? &kept : nullptr);
  }
  knowledge.names = names.get();
  return knowledge;
}

ScriptLinter MakeLinter(const NameTables& tables, ServerKnowledge knowledge) {
  return ScriptLinter(tables, std::move(knowledge.functions), std::move(knowledge.names));
}

}  // namespace

LintCall::LintCall(const NameTables& tables, const LintScope& scope)
    : linter_(MakeLinter(tables, ReadServerKnowledge(scope, kept_))) {}

std::unique_ptr<LineList> LintCall::TakeText(const std::string& file) {
  const auto it = kept_.find(file);
  if (it == kept_.end()) return nullptr;
  FileBytes bytes = std::move(it->second);
  kept_.erase(it);
  return std::make_unique<LineBuffer>(TextLines::Split(std::move(bytes.block), bytes.size));
}

}  // namespace vt
