#include "script/ScriptLinter.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>

#include "files/Errors.h"
#include "files/LineScanner.h"
#include "files/OrderedWork.h"
#include "script/ConditionalComments.h"
#include "script/Definition.h"
#include "script/LabelJumps.h"
#include "script/ScriptParser.h"
#include "script/ScriptTokeniser.h"
#include "text/LineStream.h"
#include "text/TextFile.h"
#include "text/TextOps.h"

namespace vt {

namespace {

constexpr size_t npos = std::string_view::npos;

size_t SkipBlanks(std::string_view line, size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

// The decimal number at `at` (none when no digit stands there) and the index
// after it. Far too large a number stays far too large.
std::optional<std::pair<int64_t, size_t>> ReadNumber(std::string_view line, size_t at) {
  if (at >= line.size() || !IsDigit(line[at])) return std::nullopt;
  constexpr int64_t kFarTooLarge = int64_t{1} << 40;
  int64_t value = 0;
  for (; at < line.size() && IsDigit(line[at]); ++at) value = std::min(value * 10 + (line[at] - '0'), kFarTooLarge);
  return std::make_pair(value, at);
}

// The name at `at`: a letter or "_", then letters, digits and "_"; empty
// when none begins there.
std::string_view WordAt(std::string_view line, size_t at) {
  if (at >= line.size() || !IsWordStart(line[at])) return {};
  size_t end = at + 1;
  while (end < line.size() && IsWordCharacter(line[end])) ++end;
  return line.substr(at, end - at);
}

// Where a command's first argument begins: after the blanks, and after a "("
// that encloses the arguments.
size_t FirstArgument(std::string_view line, size_t afterCommand) {
  size_t at = SkipBlanks(line, afterCommand);
  if (at < line.size() && line[at] == '(') at = SkipBlanks(line, at + 1);
  return at;
}

// Whether an argument that ends before `after` is the whole argument: the
// next byte that is not a blank is one of `ends`.
bool EndsArgument(std::string_view line, size_t after, std::string_view ends) {
  after = SkipBlanks(line, after);
  return after < line.size() && ends.find(line[after]) != npos;
}

// The commands whose first argument is an item, in any case of A to Z as the
// server reads command names.
bool TakesItemFirst(std::string_view word) {
  static constexpr std::string_view kCommands[] = {
      "getitem",  "delitem",      "countitem", "getitem2",     "delitem2",    "countitem2",
      "rentitem", "getnameditem", "makeitem",  "getitembound", "checkweight",
  };
  // Most words are none of them; their lengths tell so before a compare.
  if (word.size() < 7 || word.size() > 12) return false;
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [word](std::string_view command) { return LowerCaseEquals(word, command); });
}

// The linter's steps for the parser of a file linted alone, which reads the
// blocks on a thread of its own while the linter reads on: they go there in batches, each with the
// count of the linter's findings so far, so that the parser's findings take
// their places among those at the end of the file as if the two had taken
// turns.
struct ParserStep {
  enum Op : uint8_t { StartBlock, Line, EndBlock } op;
  int line;
  size_t from;                  // Line: the byte the block's code begins at
  size_t begin, end;            // Line: its bytes in the batch's text
  size_t firstToken, tokenEnd;  // Line: its tokens in the batch's
  size_t findingsAt;
};

struct ParserBatch {
  std::string text;
  std::vector<Token> tokens;  // room: the first tokenCount, positions into their line
  size_t tokenCount = 0;
  std::vector<ParserStep> steps;
  void Clear() {
    text.clear();
    tokenCount = 0;
    steps.clear();
    if (tokens.size() > kTokensKeptForReuse) std::vector<Token>().swap(tokens);
  }
};

}  // namespace

// Two batches take turns: the steps not yet sent fill one while the parser
// reads the other. Kept for the run, so their room is made once.
struct ScriptLinter::ParserBatches {
  ParserBatch batches[2];
  int filling = 0;
};

namespace {

// What a finding waits for: nothing, or the files before its own, or the
// dictionaries, which settle it by the name or number it holds.
enum class Pending : uint8_t {
  None,
  NpcName,       // a problem if an earlier script has the name
  Function,      // a problem if an earlier function has the name
  Feature,       // a note if no earlier file noted the feature
  FunctionCall,  // a problem if no function of the files so far has the name
  ItemId,        // a problem if the dictionary names no item so
  ItemText,
  ItemAlias,
  MobId,
  MobAlias,
  Settled,  // nothing to report
};

}  // namespace

struct ScriptLinter::Finding {
  int line;
  std::string text;  // while pending, the name or number as written
  EntryKind kind;
  Pending pending = Pending::None;
  int64_t number = 0;  // ItemId, MobId: the number read
};

// The problems of one file, found line by line. The block parser runs on the
// linter's thread, or given batches and a thread, on that thread while the
// linter reads on.
class ScriptLinter::FileLint {
 public:
  FileLint(const ScriptLinter& linter, ParserBatches* batches, BackgroundJob* parserThread)
      : linter_(linter),
        tokeniser_(WordsTakeApostrophe(linter.serverNames_ ? &*linter.serverNames_ : nullptr)),
        batches_(batches),
        parserThread_(parserThread),
        parser_({linter.serverNames_ ? &*linter.serverNames_ : nullptr,
                 [&linter](std::string_view name) {
                   return linter.serverFunctions_ && linter.serverFunctions_->Find(name) != nullptr;
                 },
                 [this](int first, int last, std::string_view function) {
                   guards_.push_back({first, last, std::string(function)});
                 }},
                [this](int line, std::string message) {
                  parserFindings_.push_back({parserFindingsAt_, {line, std::move(message), EntryKind::Problem}});
                }) {
    Filling().Clear();  // what a file linted alone that could not be read to its end left
    if (linter.serverNames_) {
      conditional_.emplace(*linter.serverNames_,
                           [this](std::string_view name, int line) { NoteUnknownFeature(name, line); });
    }
  }

  // A file left unfinished (a read failed) leaves no batch running on it.
  ~FileLint() {
    try {
      if (parserThread_) parserThread_->Wait();
    } catch (...) {
      // the read's failure is the one the caller hears of
    }
  }

  void Line(std::string_view line, int i) {
    if (conditional_) line = conditional_->Apply(line, i, rewritten_);
    if (!tokeniser_.InComment()) {
      if (const auto definition = ReadDefinition(line)) return Define(*definition, line, i);
    }
    CodeLine(line, i, 0);
  }

  void End() {
    if (tokeniser_.InComment()) Report(tokeniser_.CommentLine(), "Unterminated comment");
    CloseBlocks();
    if (parserThread_) {
      SendBatch();
      parserThread_->Wait();
    }
    TakeParserFindings();
    CheckFunctionCalls();
  }

  // Findings by line; those of one line in the order they were found.
  std::vector<Finding> Findings() {
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(findings_);
  }

 private:
  void Report(int line, std::string text) { findings_.push_back({line, std::move(text), EntryKind::Problem}); }

  static constexpr size_t kBatchSteps = 1024;

  // A step for the parser; a Line's tokens are the batch's from firstToken
  // on, cut there already.
  void ToParser(ParserStep::Op op, int i, std::string_view line = {}, size_t from = 0, size_t firstToken = 0) {
    if (!parserThread_) {
      parserFindingsAt_ = findings_.size();
      Step(op, i, line, from, own_.tokens.data() + firstToken, own_.tokenCount - firstToken);
      own_.tokenCount = 0;
      return;
    }
    ParserBatch& batch = Filling();
    const size_t begin = batch.text.size();
    batch.text.append(line);
    if (op != ParserStep::Line) firstToken = batch.tokenCount;
    batch.steps.push_back({op, i, from, begin, batch.text.size(), firstToken, batch.tokenCount, findings_.size()});
    if (batch.steps.size() == kBatchSteps) SendBatch();
  }

  // Where a line's tokens are cut to: the batch to fill, or the file's own
  // room, for a parser on this thread.
  ParserBatch& Filling() { return batches_ ? batches_->batches[batches_->filling] : own_; }

  // Starts the batch once the one before it is parsed; that one is then
  // filled next, in the room it has.
  void SendBatch() {
    const ParserBatch& full = Filling();
    if (full.steps.empty()) return;
    parserThread_->Start([this, &full] { Parse(full); });
    batches_->filling ^= 1;
    Filling().Clear();
  }

  // On the parser's thread.
  void Parse(const ParserBatch& batch) {
    for (const ParserStep& step : batch.steps) {
      parserFindingsAt_ = step.findingsAt;
      Step(step.op, step.line, std::string_view(batch.text).substr(step.begin, step.end - step.begin), step.from,
           batch.tokens.data() + step.firstToken, step.tokenEnd - step.firstToken);
    }
  }

  void Step(ParserStep::Op op, int i, std::string_view line, size_t from, const Token* tokens, size_t count) {
    switch (op) {
      case ParserStep::StartBlock:
        parser_.StartBlock(i);
        break;
      case ParserStep::Line:
        parser_.Line(line, i, from, tokens, count);
        break;
      case ParserStep::EndBlock:
        if (parser_.InBlock()) parser_.EndBlock();
        break;
    }
  }

  // The parser's findings among the linter's, once the parser is done.
  void TakeParserFindings() {
    std::vector<Finding> merged;
    merged.reserve(findings_.size() + parserFindings_.size());
    size_t next = 0;
    for (auto& [at, finding] : parserFindings_) {
      for (; next < at; ++next) merged.push_back(std::move(findings_[next]));
      merged.push_back(std::move(finding));
    }
    for (; next < findings_.size(); ++next) merged.push_back(std::move(findings_[next]));
    findings_ = std::move(merged);
    parserFindings_.clear();
  }

  // Once a run for each feature: its code is skipped wherever it stands.
  void NoteUnknownFeature(std::string_view name, int line) {
    if (!unknownFeatures_.insert(std::string(name)).second) return;
    findings_.push_back({line, std::string(name), EntryKind::Note, Pending::Feature});
  }

  void Define(const Definition& d, std::string_view line, int i) {
    CloseBlocks();
    // See docs/behaviour.md, "A map flag has three fields".
    if (!d.tabSeparated) {
      Report(i, d.kind == Kind::Mapflag ? "Mapflag needs 3 TAB-separated fields"
                                        : "Definition needs 4 TAB-separated fields");
    }
    if (d.tabSeparated) {
      switch (d.kind) {
        case Kind::Script:
        case Kind::Warp:
        case Kind::Shop:
        case Kind::CashShop:
        case Kind::Duplicate: {
          // "Shown name::unique name": only the unique part must not repeat.
          const size_t unique = d.name.find("::");
          Repeat(Pending::NpcName, unique == npos ? d.name : d.name.substr(unique + 2), i);
          break;
        }
        case Kind::Function:
          Repeat(Pending::Function, d.name, i);
          break;
        case Kind::Monster:
          CheckMonster(line.substr(d.field4), i);
          break;
        case Kind::Mapflag:
          break;  // field 3 is the flag, no name
      }
    }
    if (d.tabSeparated && d.kind != Kind::Function) CheckMaps(d, line, i);
    if (d.kind == Kind::Script || d.kind == Kind::Function) {
      // Fields 1 to 3 are data; the block opens at the first "{" of field 4.
      // Without TAB fields, the last "{" is the likeliest to open it.
      const size_t brace = d.tabSeparated ? line.find('{', d.field4) : line.rfind('{');
      if (brace != npos) {
        blocks_.push_back(i);
        ToParser(ParserStep::StartBlock, i);
        CodeLine(line, i, brace + 1);
      }
    }
  }

  // The code of line i from byte `from` on, cut into tokens once: the
  // linter reads its braces, open strings and names, and the parser gets the
  // same tokens.
  void CodeLine(std::string_view line, int i, size_t from) {
    ParserBatch& batch = Filling();
    const size_t first = batch.tokenCount;
    batch.tokenCount = tokeniser_.Line(line, i, from, batch.tokens, first);
    for (size_t k = first; k < batch.tokenCount; ++k) {
      const Token& t = batch.tokens[k];
      switch (t.kind) {
        case TokenKind::Punct:
          if (t.mark == Mark("{")) OpenBrace(i);
          if (t.mark == Mark("}")) CloseBrace(i);
          break;  // the rest is the parser's business
        case TokenKind::BadString:
          Report(i, "Unterminated string");
          break;
        case TokenKind::Word:
        case TokenKind::Number:
          ForEachName(line, t, [&](size_t begin, size_t end) { OnWord(line, begin, end, i); });
          break;
        case TokenKind::String:
        case TokenKind::Stray:
        case TokenKind::End:
          break;
      }
    }
    ToParser(ParserStep::Line, i, line, from, first);
  }

  void OpenBrace(int i) { blocks_.push_back(i); }

  void CloseBrace(int i) {
    if (blocks_.empty()) return Report(i, "Unmatched }");
    blocks_.pop_back();
    if (blocks_.empty()) CheckLabelCalls();
  }

  void CloseBlocks() {
    ToParser(ParserStep::EndBlock, kNoLine);
    for (int line : blocks_) Report(line, "Block not closed");
    blocks_.clear();
    CheckLabelCalls();
  }

  // A name of the code at [begin, end).
  void OnWord(std::string_view line, size_t begin, size_t end, int i) {
    const std::string_view word = line.substr(begin, end - begin);
    const char next = end < line.size() ? line[end] : '\0';
    if ((word == "getitem" || word == "delitem") && next == ' ') {
      CheckItemArgument(line, end + 1, ",;", i);
    } else if (word == "countitem" && next == '(') {
      CheckItemArgument(line, end + 1, "),", i);
    }
    if (blocks_.empty()) return;  // no script's code
    if (begin > 0 && IsVariablePrefix(line[begin - 1])) return;
    if (TakesItemFirst(word)) {
      CheckItemAlias(line, FirstArgument(line, end), i);
    } else if (LowerCaseEquals(word, "callfunc")) {
      NoteFunctionCall(line, FirstArgument(line, end), i);
    } else if (LowerCaseEquals(word, "warp")) {
      CheckWarpMap(line, FirstArgument(line, end), i);
    } else if (LowerCaseEquals(word, "callsub")) {
      NoteLabelCall(line, FirstArgument(line, end), i);
    } else if (LowerCaseEquals(word, "function")) {
      // A function of the script is a label callsub may name.
      const std::string_view name = WordAt(line, SkipBlanks(line, end));
      if (!name.empty()) labels_.insert(LowerCase(name));
    }
    NoteLabel(line, word, end);
  }

  // See docs/behaviour.md, "Items named by a word that is no alias".
  void CheckItemAlias(std::string_view line, size_t at, int i) {
    const std::string_view word = WordAt(line, at);
    if (word.empty()) return;
    const size_t after = at + word.size();
    if (after < line.size() && line[after] == '$') return;  // a text variable
    // A constant of the server's is a number, not a variable.
    const ServerNames* names = linter_.serverNames_ ? &*linter_.serverNames_ : nullptr;
    if (names && names->IsConstant(word)) return;
    if (EndsArgument(line, after, ",)")) Ask(Pending::ItemAlias, i, word);
  }

  // A label: a name followed by ":" (not "::"), blanks allowed between. A
  // name taken for a label too many can only let a call pass.
  void NoteLabel(std::string_view line, std::string_view word, size_t after) {
    const size_t colon = SkipBlanks(line, after);
    if (colon < line.size() && line[colon] == ':' && (colon + 1 >= line.size() || line[colon + 1] != ':')) {
      labels_.insert(LowerCase(word));
    }
  }

  // `callsub L_Name`: the label must be one of this script's.
  void NoteLabelCall(std::string_view line, size_t at, int i) {
    const std::string_view label = WordAt(line, at);
    if (!label.empty() && EndsArgument(line, at + label.size(), ",;)")) labelCalls_.push_back({std::string(label), i});
  }

  // See docs/behaviour.md, "Calls of a label the script lacks".
  void CheckLabelCalls() {
    ReportJumpsWithoutLabel(labelCalls_, labels_,
                            [this](int line, std::string text) { Report(line, std::move(text)); });
    labelCalls_.clear();
    labels_.clear();
  }

  // `callfunc "Name"`: a name written out whole; a computed one is the
  // server's business at run time.
  void NoteFunctionCall(std::string_view line, size_t at, int i) {
    if (!linter_.serverFunctions_ || at >= line.size() || line[at] != '"') return;
    const size_t end = StringEnd(line, at);
    if (end == npos) return;
    const std::string_view name = line.substr(at + 1, end - at - 2);
    if (name.find('\\') == npos && EndsArgument(line, end, ",;)")) functionCalls_.emplace_back(i, std::string(name));
  }

  // See docs/behaviour.md, "Calls of a function no script defines". A name
  // no script the server loads defines may be one of the files linted before
  // this one.
  void CheckFunctionCalls() {
    for (auto& [line, name] : functionCalls_) {
      if (Guarded(line, name) || linter_.serverFunctions_->Find(name)) continue;
      findings_.push_back({line, std::move(name), EntryKind::Problem, Pending::FunctionCall});
    }
  }

  // See docs/behaviour.md, "Maps the server does not know".
  void CheckMaps(const Definition& d, std::string_view line, int i) {
    const std::string_view map = line.substr(0, line.find_first_of(",\t"));
    if (map != "-") CheckMap(map, i);
    if (d.kind == Kind::Warp && d.field4 != npos) {
      // Field 4 of a warp: span x, span y, the map it leads to, x, y.
      std::string_view to = line.substr(d.field4);
      for (int skip = 0; skip < 2; ++skip) to = to.substr(std::min(to.find(','), to.size() - 1) + 1);
      CheckMap(to.substr(0, to.find(',')), i);
    }
  }

  void CheckMap(std::string_view map, int i) {
    // The server drops the ".gat" of a map file's name.
    if (map.size() > 4 && LowerCaseEquals(map.substr(map.size() - 4), ".gat")) map.remove_suffix(4);
    if (!linter_.serverNames_ || map.empty() || linter_.serverNames_->HasMap(map)) return;
    Report(i, "Map " + std::string(map) + " is not in the server's map list");
  }

  // `warp "map", x, y`: a map written out, but for the places the command
  // knows by name.
  void CheckWarpMap(std::string_view line, size_t at, int i) {
    if (at >= line.size() || line[at] != '"') return;
    const size_t end = StringEnd(line, at);
    if (end == npos || !EndsArgument(line, end, ",")) return;
    const std::string_view map = line.substr(at + 1, end - at - 2);
    if (map != "Random" && map != "SavePoint" && map != "Save") CheckMap(map, i);
  }

  // See docs/behaviour.md, "Calls the chosen mode never makes".
  bool Guarded(int line, const std::string& function) const {
    return std::any_of(guards_.begin(), guards_.end(), [&](const Guard& g) {
      return g.first <= line && line <= g.last && (g.function.empty() || g.function == function);
    });
  }

  // The item argument at `at`, when it is a literal number or a plain quoted
  // text that ends where the argument must (one of `ends`). Anything computed
  // is the server's business at run time.
  void CheckItemArgument(std::string_view line, size_t at, std::string_view ends, int i) {
    at = SkipBlanks(line, at);
    const auto endsHere = [&](size_t after) {
      after = SkipBlanks(line, after);
      return after < line.size() && ends.find(line[after]) != npos;
    };
    if (const auto number = ReadNumber(line, at)) {
      if (endsHere(number->second)) Ask(Pending::ItemId, i, line.substr(at, number->second - at), number->first);
    } else if (at < line.size() && line[at] == '"') {
      const size_t end = StringEnd(line, at);
      if (end == npos) return;
      const std::string_view text = line.substr(at + 1, end - at - 2);
      if (text.find('\\') == npos && endsHere(end)) Ask(Pending::ItemText, i, text);
    }
  }

  // Field 4 of a monster line begins with the monster: its ID, or on newer
  // servers its alias.
  void CheckMonster(std::string_view field4, int i) {
    const size_t at = SkipBlanks(field4, 0);
    if (const auto number = ReadNumber(field4, at)) {
      const size_t after = number->second;
      if (after < field4.size() && field4[after] != ',' && !IsBlank(field4[after])) return;
      return Ask(Pending::MobId, i, field4.substr(at, after - at), number->first);
    }
    // See docs/behaviour.md, "Spawn lines whose monster the dictionary lacks".
    const std::string_view alias = WordAt(field4, at);
    if (alias.empty() || !(at + alias.size() == field4.size() || EndsArgument(field4, at + alias.size(), ","))) return;
    Ask(Pending::MobAlias, i, alias);
  }

  // A name or number the dictionaries must hold, looked up once they are
  // loaded: a file is linted while they load.
  void Ask(Pending what, int i, std::string_view text, int64_t number = 0) {
    findings_.push_back({i, std::string(text), EntryKind::Problem, what, number});
  }

  // A name that must not repeat, checked against the names before it once
  // the files before this one are known.
  void Repeat(Pending what, std::string_view name, int i) {
    if (!name.empty()) findings_.push_back({i, std::string(name), EntryKind::Problem, what});
  }

  const ScriptLinter& linter_;
  ScriptTokeniser tokeniser_;
  std::vector<int> blocks_;  // the line of each open "{"
  // The labels of the script whose block is open, lowered (the server
  // compares names without regard to A to Z case), and its callsub calls.
  std::unordered_set<std::string> labels_;
  std::vector<LabelJump> labelCalls_;
  std::vector<std::pair<int, std::string>> functionCalls_;  // checked at the end of the file
  // Lines of code that never run in the chosen mode (function empty), or
  // only where is_function(function) holds.
  struct Guard {
    int first;
    int last;
    std::string function;
  };
  std::vector<Guard> guards_;
  std::vector<Finding> findings_;
  std::string rewritten_;  // a line as the conditional comments leave it
  std::optional<ConditionalComments> conditional_;
  std::unordered_set<std::string> unknownFeatures_;  // noted in this file
  // Null for a parser on this thread.
  ParserBatches* batches_;
  BackgroundJob* parserThread_;
  ParserBatch own_;  // a line's tokens, for a parser on this thread
  // Written on the parser's thread, read once it is done: its findings, each
  // with the count of the linter's findings before it, and the count its
  // current step came with.
  std::vector<std::pair<size_t, Finding>> parserFindings_;
  size_t parserFindingsAt_ = 0;
  // Declared last: its reports go to the members above.
  ScriptParser parser_;
};

ScriptLinter::ScriptLinter(const NameTables& tables, std::optional<FunctionNames> serverFunctions,
                           std::optional<ServerNames> serverNames)
    : dictionary_(tables),
      serverFunctions_(std::move(serverFunctions)),
      serverNames_(std::move(serverNames)),
      batches_(std::make_unique<ParserBatches>()) {}

ScriptLinter::ScriptLinter(const NameTables& tables, std::future<ServerKnowledge> knowledge)
    : dictionary_(tables), knowing_(std::move(knowledge)), batches_(std::make_unique<ParserBatches>()) {}

ScriptLinter::~ScriptLinter() = default;

void ScriptLinter::Know() {
  if (!knowing_.valid()) return;
  ServerKnowledge knowledge = knowing_.get();
  serverFunctions_ = std::move(knowledge.functions);
  serverNames_ = std::move(knowledge.names);
}

namespace {

// Hands lint the lines of a text as the server reads them: next(piece,
// goesOn) gives the text's lines one by one, and whether each ended with a
// lone CR, which joins it to the next.
// See docs/behaviour.md, "A lone CR is no line break in a script".
template <typename Lint, typename NextPiece>
void FeedLines(Lint& lint, NextPiece next) {
  std::string joined;  // the pieces of a line the server reads as one
  bool joining = false;
  int line = 0;
  std::string_view piece;
  for (bool goesOn; next(piece, goesOn);) {
    // Lines are numbered by int, and the number after this one would not fit.
    if (line == std::numeric_limits<int>::max()) throw CommandError(kTooManyLines);
    if (!goesOn && !joining) {
      lint.Line(piece, line++);
      continue;
    }
    if (!joining) joined.clear();
    joined.append(piece);
    joining = goesOn;
    if (goesOn) {
      joined += '\r';
    } else {
      lint.Line(joined, line++);
    }
  }
  if (joining) lint.Line(joined, line);
}

}  // namespace

std::vector<ScriptLinter::Finding> ScriptLinter::LintText(const LineList& text) {
  FileLint lint(*this, batches_.get(), &parserThread_);
  int i = 0;
  FeedLines(lint, [&](std::string_view& piece, bool& goesOn) {
    if (!text.HasLine(i)) return false;
    piece = text.Line(i);
    goesOn = text.EndsWithLoneCr(i++);
    return true;
  });
  lint.End();
  return lint.Findings();
}

std::vector<ScriptLinter::Finding> ScriptLinter::LintBytes(std::string_view bytes) const {
  FileLint lint(*this, nullptr, nullptr);
  LineScanner scanner;
  const char* from = bytes.data();
  const char* const end = from + bytes.size();
  FeedLines(lint, [&](std::string_view& piece, bool& goesOn) {
    ScannedLine line;
    if (!scanner.Next(from, end, true, line)) return false;
    from = line.Next();
    piece = line.text;
    goesOn = line.lineBreak == "\r";
    return true;
  });
  lint.End();
  return lint.Findings();
}

// A file that could not be read to its end is never settled: it defines
// nothing for the files after it, which would be told of names in a file
// that was not checked.
void ScriptLinter::Settle(const std::string& file, std::vector<Finding> findings, Log& log) {
  files_.push_back(file);
  const int index = static_cast<int>(files_.size()) - 1;
  // The file's definitions first: a call may name a function defined further
  // down.
  for (Finding& f : findings) {
    if (f.pending != Pending::NpcName && f.pending != Pending::Function) continue;
    const bool npc = f.pending == Pending::NpcName;
    const auto [earlier, first] = (npc ? npcNames_ : functions_).Insert(f.text, Place{index, f.line});
    if (first) {
      f.pending = Pending::Settled;
      continue;
    }
    f.text = (npc ? "NPC name " : "Function ") + f.text + (npc ? " is already used at " : " is already defined at ") +
             files_[static_cast<size_t>(earlier->file)] + ":" + IntToStr(earlier->line + 1);
    f.pending = Pending::None;
  }
  // What the server's root could not tell, once a run, with the first file.
  if (files_.size() == 1 && serverNames_) {
    for (const std::string& note : serverNames_->Notes()) log.Add(note, kNoLine, EntryKind::Note);
  }
  for (Finding& f : findings) {
    switch (f.pending) {
      case Pending::Feature:
        if (!unknownFeatures_.insert(f.text).second) continue;
        f.text = "Conditional comments on " + f.text +
                 " are skipped: the server's root does not tell whether it has that feature";
        break;
      case Pending::FunctionCall:
        if (functions_.Find(f.text)) continue;
        f.text = "Function " + f.text + " is defined in no script: the script stops here when it runs";
        break;
      case Pending::ItemId:
        if (!dictionary_.HasItems() || dictionary_.NamesItem(f.number)) continue;
        f.text = "Item ID " + f.text + " is not in the item dictionary";
        break;
      case Pending::ItemText:
        if (!dictionary_.HasItems() || dictionary_.IsItemText(f.text)) continue;
        f.text = "No item named \"" + f.text + "\"";
        break;
      case Pending::ItemAlias:
        if (!dictionary_.HasItems() || dictionary_.IsItemAlias(f.text)) continue;
        f.text += " is no item alias: the server reads it as a variable worth 0";
        break;
      case Pending::MobId:
        if (!dictionary_.HasMobs() || dictionary_.NamesMob(f.number)) continue;
        f.text = "Monster ID " + f.text + " is not in the monster dictionary";
        break;
      case Pending::MobAlias:
        if (!dictionary_.HasMobs() || dictionary_.IsMobAlias(f.text)) continue;
        f.text = "No monster is called " + f.text;
        break;
      case Pending::Settled:
        continue;
      default:
        break;
    }
    log.Add(std::move(f.text), f.line, f.kind);
  }
}

void ScriptLinter::Lint(const std::string& file, const LineList& text, Log& log) {
  Know();
  Settle(file, LintText(text), log);
}

void ScriptLinter::LintFiles(const std::vector<std::string>& files, FilesReport& report) {
  Know();
  // Each file is read whole and linted with its parser on the same thread:
  // the files keep the cores busy.
  struct Linted {
    std::vector<Finding> findings;
    std::optional<std::string> failure;
  };
  WorkInOrder(
      files.size(), WorkThreads(),
      [&](size_t i) {
        Linted linted;
        try {
          linted.findings = LintBytes(ReadFileBytes(files[i]).Text());
        } catch (const CommandError& error) {
          linted.failure = error.what();
        }
        return linted;
      },
      [&](size_t i, Linted& linted) {
        if (i == 0) report.Begin();
        if (linted.failure) return report.Failed(i, *linted.failure);
        Settle(files[i], std::move(linted.findings), report.EntriesOf(i));
        report.Done(i);
      });
  if (files.empty()) report.Begin();
}

}  // namespace vt
