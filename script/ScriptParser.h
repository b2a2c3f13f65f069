#pragma once
// The code of a script block ("{ ... }" after a script or function header)
// parsed as the server parses it: what the server refuses to load, and jumps
// to labels the block lacks, each reported at the line of the fault.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptTokeniser.h"
#include "script/ServerNames.h"

namespace vt {

struct ScriptParserOptions {
  // The server's commands: a statement must begin with one of them (or with
  // a keyword, a label, an assignment or a function of the scripts). Null, or
  // names that are not Known(): the rule is off.
  const ServerNames* names = nullptr;
  // Functions defined by "function<TAB>script<TAB>Name<TAB>{": the server
  // calls them by their name alone. Null: none.
  std::function<bool(std::string_view)> isFunction;
  // Told of the lines of an if's body that never run in the chosen mode
  // (function empty: RENEWAL, PRERENEWAL or checkre() make its condition
  // false), or run only where is_function(function) holds. Null: not told.
  std::function<void(int firstLine, int lastLine, std::string_view function)> guarded;
};

// Fed the lines of one block after another. Findings go to report(line,
// message), those of a block when it ends, not in the order of their lines.
class ScriptParser {
 public:
  using Report = std::function<void(int line, std::string message)>;
  ScriptParser(ScriptParserOptions options, Report report);
  ~ScriptParser();
  ScriptParser(const ScriptParser&) = delete;
  ScriptParser& operator=(const ScriptParser&) = delete;

  // A block opens on line `line`; its code follows the "{".
  void StartBlock(int line);
  // Line `index` of the block, from byte `from` on (the header's line from
  // after its "{"). The "}" that closes the block ends it: the block is
  // checked, and what follows on the line and later lines are passed over
  // until the next StartBlock.
  void Line(std::string_view line, int index, size_t from = 0);
  // The same, given the line's tokens from `from` on, cut by a tokeniser
  // that has read every line since the block's "{" (the linter's).
  void Line(std::string_view line, int index, size_t from, const Token* tokens, size_t count);
  bool InBlock() const;
  // The block is cut short (a definition or the end of the file before its
  // "}"): what was read is checked, and nothing is reported of the statement
  // or the jumps the cut leaves unfinished.
  void EndBlock();

 private:
  struct Block;
  ScriptParserOptions options_;
  Report report_;
  std::unique_ptr<Block> block_;
  // Where the lines given without tokens are cut.
  ScriptTokeniser tokeniser_;
  std::vector<Token> lineTokens_;
};

}  // namespace vt
