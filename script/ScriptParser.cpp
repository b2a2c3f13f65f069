#include "script/ScriptParser.h"

#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/LabelJumps.h"
#include "script/ScriptTokeniser.h"
#include "text/CharClass.h"
#include "text/TextOps.h"

namespace vt {

namespace {

constexpr size_t npos = std::string_view::npos;

// Expressions nest by recursion; real scripts stay far below this, and a
// deeper one is reported instead of exhausting the stack.
constexpr int kMaxDepth = 200;

// The parser's words for the tokeniser's.
using Kind = TokenKind;
using Lexeme = Token;

// A block's tokens, as the parser reads them.
struct Lexemes {
  const Lexeme* data;
  size_t count;
  size_t size() const { return count; }
  const Lexeme& operator[](size_t i) const { return data[i]; }
};

bool IsAssignment(uint32_t mark) {
  switch (mark) {
    case Mark("="):
    case Mark("+="):
    case Mark("-="):
    case Mark("*="):
    case Mark("/="):
    case Mark("%="):
    case Mark("^="):
    case Mark("|="):
    case Mark("&="):
    case Mark("**="):
    case Mark("<<="):
    case Mark(">>="):
    case Mark("++"):
    case Mark("--"):
      return true;
    default:
      return false;
  }
}

// Binding strength of a binary operator (the server's), or -2 for none.
int Precedence(uint32_t mark) {
  switch (mark) {
    case Mark("?"):
      return 0;
    case Mark("||"):
      return 1;
    case Mark("&&"):
      return 2;
    case Mark("|"):
      return 3;
    case Mark("^"):
      return 4;
    case Mark("&"):
      return 5;
    case Mark("=="):
    case Mark("!="):
    case Mark("~="):
    case Mark("~!"):
      return 6;
    case Mark(">="):
    case Mark(">"):
    case Mark("<="):
    case Mark("<"):
      return 7;
    case Mark(">>"):
    case Mark("<<"):
      return 8;
    case Mark("+"):
    case Mark("-"):
      return 9;
    case Mark("*"):
    case Mark("/"):
    case Mark("%"):
      return 10;
    case Mark("**"):
      return 11;
    default:
      return -2;
  }
}

enum class Construct : uint8_t { Braces, If, Do, For, While, Switch, Function };

struct Curly {
  Curly(Construct t, int l) : type(t), line(l) {}
  Construct type;
  int line;
  bool elseSeen = false;       // If: its else has come
  bool awaitingBrace = false;  // Switch: its "{" has not come yet
  bool hasDefault = false;     // Switch
  std::vector<std::string> cases;
  // If: what its condition tells of the body before an else: it never runs
  // in the chosen mode, or only where is_function(guard) holds.
  bool neverRuns = false;
  std::string guard;
  int bodyLine = 0;
};

const char* NameOf(Construct c) {
  switch (c) {
    case Construct::If:
      return "if";
    case Construct::Do:
      return "do";
    case Construct::For:
      return "for";
    case Construct::While:
      return "while";
    case Construct::Function:
      return "function";
    default:
      return "{";
  }
}

struct Fault {
  int line;
  std::string message;
  size_t at;              // the token where parsing stopped
  bool missingSemicolon;  // parsing goes on at `at` as if a ";" stood before it
  bool quiet;             // the block was cut short here: nothing to report
};

enum class Mode { Statement, ForInit, ForStep };

}  // namespace

// One block's text and tokens as the lines come, parsed when it ends. A
// parser keeps one for all its blocks, so the thousands of small blocks of a
// folder of scripts reuse its memory.
struct ScriptParser::Block {
  bool open = false;
  int depth = 1;  // braces open, the block's own included
  bool closed = false;
  int lastLine = 0;
  std::string text;
  std::vector<Lexeme> tokens;  // room: the first `count` are the block's
  size_t count = 0;

  void Start(int line) {
    open = true;
    depth = 1;
    closed = false;
    lastLine = line;
    text.clear();
    count = 0;
    if (tokens.size() > kTokensKeptForReuse) {
      std::vector<Lexeme>().swap(tokens);
      std::string().swap(text);
    }
  }
  // The line's tokens from byte `from` on, up to the "}" that closes the
  // block, into the block's text.
  void Add(std::string_view line, int index, size_t from, const Lexeme* lineTokens, size_t lineCount);
};

void ScriptParser::Block::Add(std::string_view line, int index, size_t from, const Lexeme* lineTokens,
                              size_t lineCount) {
  lastLine = index;
  if (from >= line.size()) return;
  const size_t base = text.size();
  text.append(line.data() + from, line.size() - from);
  text += '\n';
  // Room for the line's tokens and the ";" after an open string, kept for the
  // next blocks.
  if (tokens.size() < count + lineCount + 1) tokens.resize(2 * (count + lineCount + 1));
  for (size_t k = 0; k < lineCount; ++k) {
    const Lexeme& t = lineTokens[k];
    if (t.kind == Kind::Punct && t.mark == Mark("{")) ++depth;
    if (t.kind == Kind::Punct && t.mark == Mark("}") && --depth == 0) {
      closed = true;
      return;
    }
    // Built in its place from the line's token: a whole copy changed after it
    // was written read back what it had just stored, a stall every token.
    tokens[count++] = Lexeme{t.kind, t.spaceBefore, t.line, t.begin - from + base, t.end - from + base, t.mark};
    if (t.kind == Kind::BadString) {
      // The linter reports the open string; the statement ends with the
      // line, as if a ";" stood there (after the line's "\n").
      text += ';';
      tokens[count++] = Lexeme{Kind::Punct, true, index, text.size() - 1, text.size(), Mark(";")};
    }
  }
}

namespace {

// The statements of one block, parsed as the server's parser walks them: a
// stack of open constructs, closed after each statement, so braces nest
// without recursion.
// See docs/behaviour.md, "Script blocks are parsed as the server parses them".
class BlockParse {
 public:
  BlockParse(const std::string& text, Lexemes tokens, bool closed, int endLine, const ScriptParserOptions& options,
             const ScriptParser::Report& report)
      : text_(text), tokens_(tokens), closed_(closed), options_(options), report_(report) {
    end_ = {Kind::End, true, endLine, 0, 0, 0};
    namesKnown_ = options.names && options.names->Known();
  }

  void Run() {
    while (Peek().kind != Kind::End) Step();
    if (pendingClose_) Guarded([this] { Close(); });
    if (!closed_) return;
    for (const Curly& c : curly_) {
      if (c.type != Construct::Braces && c.type != Construct::Switch) {
        Report(end_.line, std::string("'") + NameOf(c.type) + "' needs a statement before '}'");
        break;
      }
    }
    ReportJumpsWithoutLabel(jumps_, labels_,
                            [this](int line, std::string message) { Report(line, std::move(message)); });
    for (const auto& [lower, function] : functions_) {
      if (!function.defined) Report(function.line, "Function " + function.name + " is declared but never defined");
    }
  }

 private:
  struct LocalFunction {
    std::string name;
    int line;
    bool defined;
  };

  // Parsing ----------------------------------------------------------------

  void Step() {
    statementStart_ = pos_;
    if (pendingClose_) {
      pendingClose_ = false;
      return Guarded([this] { Close(); });
    }
    Guarded([this] {
      if (!curly_.empty() && curly_.back().awaitingBrace) return OpenSwitch();
      const Lexeme& a = Peek();
      if ((a.kind == Kind::Word || a.kind == Kind::Number) && Is(Peek(1), ":") && !IsKeyword(a, "default")) {
        DefineLabel(a);
        pos_ += 2;
        return;
      }
      ParseLine(Mode::Statement);
    });
    if (pos_ == statementStart_ && !pendingClose_ && Peek().kind != Kind::End) ++pos_;  // always progress
  }

  template <typename Parse>
  void Guarded(Parse parse) {
    try {
      parse();
    } catch (const Fault& fault) {
      if (!fault.quiet) ReportFault(fault);
      Recover(fault);
    }
  }

  void ReportFault(const Fault& fault) {
    // A fault where the last one was is its echo; a statement with an open
    // string is left to the string's own finding.
    if (fault.at == reportedAt_ || HasBadString(statementStart_, fault.at)) return;
    Report(fault.line, fault.message);
    reportedAt_ = fault.at;
  }

  void ParseLine(Mode mode) {
    const Lexeme& a = Peek();
    if (Is(a, ";")) {
      ++pos_;
      if (mode == Mode::Statement) Close();
      return;
    }
    if (mode == Mode::ForStep && Is(a, ")")) {
      ++pos_;
      return;
    }
    if (mode == Mode::Statement) {
      if (Is(a, "{")) {
        curly_.emplace_back(Construct::Braces, a.line);
        ++pos_;
        return;
      }
      if (Is(a, "}")) return CloseBraces();
      if (a.kind == Kind::Word && ParseKeyword()) return;
    }
    if (IsAssignmentStatement()) {
      ParseAssignment();
    } else if (IsNpcCall()) {
      pos_ += 4;
      ParseArguments(mode, nullptr, {});
    } else {
      ParseCallStatement(mode);
    }
    ExpectEnd(mode);
    if (mode == Mode::Statement) Close();
  }

  bool IsAssignmentStatement() const {
    const Lexeme& a = Peek();
    if (Is(a, "++") || Is(a, "--")) return true;
    return a.kind == Kind::Word && (Is(Peek(1), "[") || IsAssignment(Peek(1).mark));
  }

  void ParseAssignment() {
    const bool pre = Is(Peek(), "++") || Is(Peek(), "--");
    if (pre) ++pos_;
    const Lexeme& name = Peek();
    if (name.kind != Kind::Word) Fail(name, "'" + std::string(Text(name)) + "' is no variable");
    ++pos_;
    if (Is(Peek(), "[")) ParseIndex();
    if (pre) return;
    const Lexeme& op = Peek();
    if (!IsAssignment(op.mark)) Fail(name, std::string(Text(name)) + " is a variable, not a command");
    ++pos_;
    if (!Is(op, "++") && !Is(op, "--")) ParseSubexpr(-1);
  }

  void ParseIndex() {
    const Lexeme& open = Peek();
    ++pos_;
    ParseSubexpr(-1);
    if (!Is(Peek(), "]")) Fail(Peek(), open.line, "Unclosed [");
    ++pos_;
  }

  void ParseCallStatement(Mode mode) {
    const Lexeme& name = Peek();
    if (name.kind != Kind::Word) FailUnexpected(name);
    const std::string_view word = Text(name);
    if (IsKeyword(name, "else")) Fail(name, "else without if");
    if (!IsWordCharacter(word[0])) Fail(name, std::string(word) + " is a variable, not a command");
    const int* command = namesKnown_ ? options_.names->FindCommand(word) : nullptr;
    if (namesKnown_ && !command && !IsFunctionOfScripts(word)) {
      Fail(name, std::string(word) + " is no script command");
    }
    ++pos_;
    const std::string* signature = SignatureOf(command, word);
    ParseArguments(mode, signature, word);
    CheckArgumentCount(name, arguments_.size(), signature);
    if (LowerCaseEquals(word, "goto") && !arguments_.empty()) NoteJump(arguments_[0]);
    if (LowerCaseEquals(word, "menu")) {
      for (size_t k = 1; k < arguments_.size(); k += 2) NoteJump(arguments_[k]);
    }
  }

  // The signature a call of word is counted against: a command's, when the
  // server's source gave it. A function of the scripts takes any number.
  const std::string* SignatureOf(const int* command, std::string_view word) const {
    const std::string* signature = command ? options_.names->SignatureAt(*command) : nullptr;
    return signature && (functions_.empty() || functions_.count(LowerCase(word)) == 0) ? signature : nullptr;
  }

  // A statement's arguments, with or without parentheses: "mes (1)+2, 3;"
  // has none, "mes (1, 2);" has them. With a signature, no more are taken
  // than it allows: what follows is the next statement's, or too many.
  void ParseArguments(Mode mode, const std::string* signature, std::string_view command) {
    arguments_.clear();
    const Lexeme& first = Peek();
    if (Is(first, ";") || Is(first, "{") || Is(first, "}") || first.kind == Kind::End) return;
    if (mode == Mode::ForStep && Is(first, ")")) return;
    if (Is(first, "(") && Is(Peek(1), ")")) {
      pos_ += 2;
      return;
    }
    // See docs/behaviour.md, "Each call has as many arguments as its command takes".
    // A command that takes none: what follows on a later line is the next
    // statement, whose ";" is missing; on its own line it is too many.
    if (signature && signature->empty() && first.line != tokens_[pos_ - 1].line) return;
    const auto argument = [&] {
      const size_t begin = pos_;
      ParseSubexpr(-1);
      arguments_.emplace_back(begin, pos_);
    };
    bool parenthesised = false;
    if (Is(first, "(")) {
      ++pos_;
      const size_t begin = pos_;
      ParseSubexpr(-1);
      parenthesised = Is(Peek(), ",");
      if (!parenthesised) {
        ExpectClose(first);
        Operators(-1);
      }
      arguments_.emplace_back(begin, pos_);
    } else {
      argument();
    }
    while (Is(Peek(), ",") && !TakesNoMore(signature, arguments_.size())) {
      ++pos_;
      argument();
    }
    if (signature && (signature->empty() || Is(Peek(), ","))) {
      FailTooMany(signature->empty() ? first : Peek(), *signature, command, arguments_.size());
    }
    if (parenthesised) ExpectClose(first);
  }

  // Where the server's walk over a signature stands after `count`
  // arguments: the mark of the next, or "\0" at its end. A "*" stays where it
  // is and takes every argument after it.
  static char WalkedTo(const std::string& signature, size_t count) {
    size_t at = 0;
    for (size_t k = 0; k < count && at < signature.size() && signature[at] != '*'; ++k) ++at;
    return at < signature.size() ? signature[at] : '\0';
  }
  static bool TakesNoMore(const std::string* signature, size_t count) {
    return signature && WalkedTo(*signature, count) == '\0';
  }

  // Too few: the walk stops at an argument that is neither optional nor
  // repeated.
  void CheckArgumentCount(const Lexeme& name, size_t count, const std::string* signature) {
    if (!signature) return;
    const char next = WalkedTo(*signature, count);
    if (next == '\0' || next == '?' || next == '*') return;
    const int line = pos_ > 0 ? tokens_[pos_ - 1].line : name.line;
    Fail(Peek(), line, CountMessage(Text(name), *signature, count));
  }

  // Too many: reported where the first one past the signature's end is.
  [[noreturn]] void FailTooMany(const Lexeme& at, const std::string& signature, std::string_view command,
                                size_t count) {
    size_t written = count;
    while (Is(Peek(), ",")) {  // every argument written, to tell how many
      ++pos_;
      ParseSubexpr(-1);
      ++written;
    }
    Fail(at, at.line, CountMessage(command, signature, written));
  }

  // "getitem takes 2 to 3 arguments, not 1".
  static std::string CountMessage(std::string_view name, const std::string& signature, size_t count) {
    const size_t least = std::min(signature.find_first_of("?*"), signature.size());
    const bool unbounded = signature.find('*') != std::string::npos;
    std::string takes = std::string(name) + " takes ";
    if (signature.empty()) {
      takes += "no";
    } else if (unbounded) {
      takes += std::to_string(least) + " or more";
    } else if (least == signature.size()) {
      takes += std::to_string(least);
    } else {
      takes += std::to_string(least) + " to " + std::to_string(signature.size());
    }
    takes += least == 1 && !unbounded && least == signature.size() ? " argument" : " arguments";
    return takes + ", not " + std::to_string(count);
  }

  void ExpectEnd(Mode mode) {
    const Lexeme& t = Peek();
    if (mode == Mode::ForStep) {
      if (!Is(t, ")")) Fail(t, forParenLine_, "Unclosed (");
    } else if (!Is(t, ";")) {
      // A mark no statement begins with is the fault itself.
      if (t.kind == Kind::Stray || Is(t, ")") || Is(t, "]")) FailUnexpected(t);
      FailOnCutWord(t);
      const Lexeme& last = pos_ > 0 ? tokens_[pos_ - 1] : t;
      Fault fault{last.line, "Statement needs ';' before " + Describe(t), pos_, true, t.kind == Kind::End && !closed_};
      throw fault;
    }
    ++pos_;
  }

  void ParseSubexpr(int limit) {
    if (++depth_ > kMaxDepth) {
      depth_ = 0;
      Fail(Peek(), "Expression nested too deeply");
    }
    const Lexeme& t = Peek();
    if (Is(t, "-") && (Is(Peek(1), ";") || Is(Peek(1), ","))) {
      ++pos_;  // "-" as a label: the next line
    } else if (Is(t, "++") || Is(t, "--")) {
      ++pos_;
      ParseVariable();
    } else if (Is(t, "-") || Is(t, "!") || Is(t, "~") || Is(t, "~!")) {
      ++pos_;  // "~!x" before a value is "~" and "!": each binds as tightly
      ParseSubexpr(11);
    } else {
      ParseSimple();
    }
    Operators(limit);
    --depth_;
  }

  void Operators(int limit) {
    for (;;) {
      const Lexeme& op = Peek();
      const int level = Precedence(op.mark);
      if (level <= limit) return;
      ++pos_;
      if (level == 0) {
        ParseSubexpr(-1);
        if (!Is(Peek(), ":")) FailBefore(Peek(), "'?' needs ':'");
        ++pos_;
        ParseSubexpr(-1);
      } else {
        ParseSubexpr(level);
      }
    }
  }

  void ParseSimple() {
    const Lexeme& t = Peek();
    if (Is(t, "(")) {
      ++pos_;
      ParseSubexpr(-1);
      ExpectClose(t);
    } else if (t.kind == Kind::Number) {
      ++pos_;
    } else if (Is(t, "+") && Peek(1).kind == Kind::Number && !Peek(1).spaceBefore) {
      pos_ += 2;
    } else if (IsNpcCall()) {
      const Lexeme& name = Peek(3);
      pos_ += 4;
      ParseCall(name, nullptr);
    } else if (t.kind == Kind::String || t.kind == Kind::BadString) {
      // Literals side by side make one text on some servers.
      while (Peek().kind == Kind::String || Peek().kind == Kind::BadString) ++pos_;
    } else if (t.kind == Kind::Word) {
      ParseWord();
    } else if (Is(t, ";") || Is(t, ",")) {
      Fail(t, "Value missing before " + Describe(t));
    } else {
      FailUnexpected(t);
    }
  }

  void ParseVariable() {
    const Lexeme& name = Peek();
    if (name.kind != Kind::Word) Fail(name, "'" + std::string(Text(name)) + "' is no variable");
    ++pos_;
    if (Is(Peek(), "[")) ParseIndex();
  }

  void ParseWord() {
    const Lexeme& name = Peek();
    const std::string_view word = Text(name);
    const bool plain = IsWordCharacter(word[0]) && !IsDigit(word[0]);
    const bool paren = Is(Peek(1), "(");
    const int* command = plain && namesKnown_ ? options_.names->FindCommand(word) : nullptr;
    const bool callable = command || (plain && namesKnown_ && IsFunctionOfScripts(word));
    if (plain && namesKnown_ && !callable && paren) Fail(name, std::string(word) + " is no script command");
    if (plain && (paren || callable)) {
      ++pos_;
      return ParseCall(name, SignatureOf(command, word));
    }
    ++pos_;
    if (Is(Peek(), "[")) ParseIndex();
    const Lexeme& op = Peek();
    if (op.kind == Kind::Punct && IsAssignment(op.mark)) {
      ++pos_;
      if (!Is(op, "++") && !Is(op, "--")) ParseSubexpr(-1);
    }
  }

  // A call inside an expression: its arguments need parentheses.
  void ParseCall(const Lexeme& name, const std::string* signature) {
    const Lexeme& open = Peek();
    size_t count = 0;
    if (Is(open, ";")) return CheckArgumentCount(name, count, signature);
    if (!Is(open, "(")) Fail(open, std::string(Text(name)) + " needs '(' before its arguments here");
    ++pos_;
    if (!Is(Peek(), ")")) {
      ParseSubexpr(-1);
      ++count;
      while (Is(Peek(), ",") && !TakesNoMore(signature, count)) {
        ++pos_;
        ParseSubexpr(-1);
        ++count;
      }
      if (signature && Is(Peek(), ",")) FailTooMany(Peek(), *signature, Text(name), count);
    }
    ExpectClose(open);
    CheckArgumentCount(name, count, signature);
  }

  void ExpectClose(const Lexeme& open) {
    if (!Is(Peek(), ")")) {
      FailOnCutWord(Peek());
      Fail(Peek(), open.line, "Unclosed (");
    }
    ++pos_;
  }

  // A condition in parentheses, as if, while and switch take it.
  void ParseCondition(const char* keyword) {
    const Lexeme& open = Peek();
    if (!Is(open, "(")) FailBefore(open, std::string("'") + keyword + "' needs '('");
    ParseSubexpr(-1);
  }

  // See docs/behaviour.md, "Calls the chosen mode never makes".
  void ParseIfCondition() {
    const size_t from = pos_;
    ParseCondition("if");
    Curly& c = curly_.back();
    c.neverRuns = false;
    c.guard.clear();
    c.bodyLine = Peek().line;
    // The terms of a condition "(A && B && ...)": one that is false in the
    // chosen mode keeps the body from running; is_function("X") guards it.
    if (pos_ - from < 3 || !Is(tokens_[from], "(") || ParenEnd(from) != pos_ - 1) return;
    const size_t close = pos_ - 1;
    // The marks outside parentheses: first that none joins by "||" or "?",
    // then the terms between the "&&".
    for (int pass = 0; pass < 2; ++pass) {
      size_t term = from + 1;
      int nesting = 0;
      for (size_t i = from + 1; i <= close; ++i) {
        const Lexeme& t = tokens_[i];
        if (Is(t, "(")) ++nesting;
        if (Is(t, ")")) --nesting;
        const bool end = i == close || (nesting == 0 && Is(t, "&&"));
        if (pass == 0 && nesting == 0 && (Is(t, "||") || Is(t, "?"))) return;
        if (pass == 1 && end) {
          ReadTerm(term, i, c);
          term = i + 1;
        }
      }
    }
  }

  // One term of an if's condition, tokens [from, to): RENEWAL, PRERENEWAL or
  // checkre(N), each perhaps after "!", or is_function("X").
  void ReadTerm(size_t from, size_t to, Curly& c) const {
    const bool negated = from < to && Is(tokens_[from], "!");
    if (negated) ++from;
    if (from >= to || tokens_[from].kind != Kind::Word) return;
    const Lexeme& word = tokens_[from];
    const std::optional<bool> feature = options_.names ? options_.names->Feature("RENEWAL") : std::nullopt;
    const int renewal = feature.has_value() ? static_cast<int>(feature.value()) : -1;  // -1: the mode is not known
    const bool call = to - from == 4 && Is(tokens_[from + 1], "(") && Is(tokens_[to - 1], ")");
    std::optional<bool> value;
    if (renewal >= 0 && to - from == 1 && IsKeyword(word, "renewal")) value = renewal == 1;
    if (renewal >= 0 && to - from == 1 && IsKeyword(word, "prerenewal")) value = renewal == 0;
    if (renewal >= 0 && call && IsKeyword(word, "checkre") && tokens_[from + 2].kind == Kind::Number) {
      value = renewal == 1;
    }
    if (value && *value == negated) c.neverRuns = true;
    if (call && !negated && IsKeyword(word, "is_function") && tokens_[from + 2].kind == Kind::String) {
      const std::string_view quoted = Text(tokens_[from + 2]);
      c.guard = std::string(quoted.substr(1, quoted.size() - 2));
    }
  }

  // The body before an if's else (or its end) is read: what its condition
  // told of it goes to the linter.
  void EndGuard(const Curly& c) const {
    if (!options_.guarded || (!c.neverRuns && c.guard.empty()) || pos_ == 0) return;
    options_.guarded(c.bodyLine, tokens_[pos_ - 1].line, c.neverRuns ? std::string_view() : c.guard);
  }

  bool ParseKeyword() {
    const Lexeme& k = Peek();
    // Every keyword begins with one of these letters; most commands do not.
    switch (LowerAscii(text_[k.begin])) {
      case 'b':
      case 'c':
      case 'd':
      case 'f':
      case 'i':
      case 'p':
      case 's':
      case 'w':
        break;
      default:
        return false;
    }
    if (IsKeyword(k, "if")) {
      ++pos_;
      curly_.emplace_back(Construct::If, k.line);
      ParseIfCondition();
    } else if (IsKeyword(k, "while")) {
      ++pos_;
      curly_.emplace_back(Construct::While, k.line);
      ParseCondition("while");
    } else if (IsKeyword(k, "switch")) {
      ++pos_;
      Curly c{Construct::Switch, k.line};
      c.awaitingBrace = true;
      curly_.push_back(c);
      ParseCondition("switch");
      OpenSwitch();
    } else if (IsKeyword(k, "do")) {
      ++pos_;
      curly_.emplace_back(Construct::Do, k.line);
    } else if (IsKeyword(k, "for")) {
      ParseFor();
    } else if (IsKeyword(k, "break") || IsKeyword(k, "continue")) {
      ParseJumpOut();
    } else if (IsKeyword(k, "case")) {
      ParseCase();
    } else if (IsKeyword(k, "default")) {
      ParseDefault();
    } else if (IsKeyword(k, "function")) {
      ParseFunction();
    } else if ((IsKeyword(k, "public") || IsKeyword(k, "private")) && IsKeyword(Peek(1), "function")) {
      ++pos_;  // whether other NPCs may call it: the same function to the parser
      ParseFunction();
    } else {
      return false;
    }
    return true;
  }

  // The "{" after a switch's condition; without one the switch is dropped.
  void OpenSwitch() {
    Curly& c = curly_.back();
    if (Is(Peek(), "{")) {
      c.awaitingBrace = false;
      ++pos_;
      return;
    }
    curly_.pop_back();
    FailBefore(Peek(), "'switch' needs '{'");
  }

  void ParseFor() {
    const Lexeme& k = Peek();
    ++pos_;
    curly_.emplace_back(Construct::For, k.line);
    const Lexeme& open = Peek();
    if (!Is(open, "(")) FailBefore(open, "'for' needs '('");
    const size_t openAt = pos_;
    const int depth = depth_;
    ++pos_;
    try {
      forParenLine_ = open.line;
      ParseLine(Mode::ForInit);
      if (!Is(Peek(), ";")) {
        ParseSubexpr(-1);
        if (!Is(Peek(), ";")) FailBefore(Peek(), "'for' needs ';' after its condition,");
      }
      ++pos_;
      forParenLine_ = open.line;
      ParseLine(Mode::ForStep);
    } catch (const Fault& fault) {
      // A fault inside the parentheses ends at their ")": the loop and its
      // body stay whole, and a break in the body is still inside a loop.
      const size_t close = ParenEnd(openAt);
      if (close == npos || fault.quiet) throw;
      ReportFault(fault);
      depth_ = depth;
      pos_ = close + 1;
    }
  }

  // The ")" that closes the "(" at `open`, or npos if a brace or the block's
  // end comes first.
  size_t ParenEnd(size_t open) const {
    int nesting = 0;
    for (size_t i = open; i < tokens_.size(); ++i) {
      const Lexeme& t = tokens_[i];
      if (Is(t, "{") || Is(t, "}")) return npos;
      if (Is(t, "(")) ++nesting;
      if (Is(t, ")") && --nesting == 0) return i;
    }
    return npos;
  }

  void ParseJumpOut() {
    const Lexeme& k = Peek();
    const bool isBreak = IsKeyword(k, "break");
    bool inside = false;
    for (const Curly& c : curly_) {
      const bool loop = c.type == Construct::Do || c.type == Construct::For || c.type == Construct::While;
      inside = inside || loop || (isBreak && c.type == Construct::Switch);
    }
    // Servers older than loops and switch had "break" as a command that
    // ends the script, as end does; their scripts use it anywhere.
    if (!inside && isBreak && namesKnown_ && options_.names->IsCommand("break")) {
      ParseCallStatement(Mode::Statement);
      ExpectEnd(Mode::Statement);
      return Close();
    }
    if (!inside) Fail(k, isBreak ? "break outside a loop or switch" : "continue outside a loop");
    ++pos_;
    ExpectEnd(Mode::Statement);
    Close();
  }

  Curly& SwitchOnTop(const Lexeme& k, const char* what) {
    if (curly_.empty() || curly_.back().type != Construct::Switch) Fail(k, std::string(what) + " outside switch");
    return curly_.back();
  }

  void ParseCase() {
    const Lexeme& k = Peek();
    Curly& s = SwitchOnTop(k, "case");
    ++pos_;
    std::string value;
    if ((Is(Peek(), "-") || Is(Peek(), "+")) && Peek(1).kind == Kind::Number) {
      value = Is(Peek(), "-") ? "-" : "";
      ++pos_;
    }
    const Lexeme& v = Peek();
    if (v.kind != Kind::Number && (v.kind != Kind::Word || !value.empty())) {
      Fail(v, "case needs a number or a constant, not " + Describe(v));
    }
    value += v.kind == Kind::Number ? std::to_string(std::strtoll(std::string(Text(v)).c_str(), nullptr, 0))
                                    : LowerCase(Text(v));
    ++pos_;
    if (!Is(Peek(), ":")) FailBefore(Peek(), "case needs ':'");
    ++pos_;
    for (const std::string& earlier : s.cases) {
      if (earlier == value) Report(k.line, "case " + std::string(Text(v)) + " appears twice in this switch");
    }
    s.cases.push_back(std::move(value));
  }

  void ParseDefault() {
    const Lexeme& k = Peek();
    Curly& s = SwitchOnTop(k, "default");
    ++pos_;
    if (!Is(Peek(), ":")) FailBefore(Peek(), "default needs ':'");
    ++pos_;
    if (s.hasDefault) Report(k.line, "default appears twice in this switch");
    s.hasDefault = true;
  }

  void ParseFunction() {
    const Lexeme& k = Peek();
    ++pos_;
    const Lexeme& name = Peek();
    if (name.kind != Kind::Word) Fail(name, "function needs a name, not " + Describe(name));
    ++pos_;
    const std::string lower = LowerCase(Text(name));
    auto& function =
        functions_.try_emplace(lower, LocalFunction{std::string(Text(name)), name.line, false}).first->second;
    if (Is(Peek(), ";")) {
      ++pos_;
      return Close();
    }
    if (!Is(Peek(), "{")) FailBefore(Peek(), "function " + function.name + " needs ';' or '{'");
    function.defined = true;
    DefineLabel(name);
    curly_.emplace_back(Construct::Function, k.line);
  }

  void CloseBraces() {
    const Lexeme& brace = Peek();
    bool reported = false;
    while (!curly_.empty() && curly_.back().type != Construct::Braces && curly_.back().type != Construct::Switch) {
      if (!reported)
        Report(brace.line, std::string("'") + NameOf(curly_.back().type) + "' needs a statement before '}'");
      reported = true;
      curly_.pop_back();
    }
    ++pos_;
    if (curly_.empty()) return Report(brace.line, "Unmatched }");
    curly_.pop_back();
    Close();
  }

  // After a statement: it completes the if, else, loop or function body it
  // was the body of, and those complete theirs in turn.
  void Close() {
    while (!curly_.empty()) {
      Curly& c = curly_.back();
      switch (c.type) {
        case Construct::If:
          if (!c.elseSeen && IsKeyword(Peek(), "else")) {
            EndGuard(c);
            ++pos_;
            if (IsKeyword(Peek(), "if")) {
              ++pos_;
              return ParseIfCondition();
            }
            c.elseSeen = true;
            return;
          }
          if (!c.elseSeen) EndGuard(c);
          curly_.pop_back();
          break;
        case Construct::Do: {
          curly_.pop_back();
          const Lexeme& k = Peek();
          if (!IsKeyword(k, "while")) FailBefore(k, "'do' needs 'while' after its body,");
          ++pos_;
          ParseCondition("while");
          ExpectEnd(Mode::Statement);
          break;
        }
        case Construct::For:
        case Construct::While:
        case Construct::Function:
          curly_.pop_back();
          break;
        case Construct::Braces:
        case Construct::Switch:
          return;
      }
    }
  }

  // After a fault: a missing ";" is taken as written when a statement can
  // begin where it belongs; otherwise the rest of the statement is passed
  // over, up to its ";", a brace, or a keyword or label that begins the next.
  // See docs/behaviour.md, "One finding for each fault".
  void Recover(const Fault& fault) {
    depth_ = 0;
    pos_ = fault.at;
    if (fault.missingSemicolon && CanBeginStatement(Peek())) {
      pendingClose_ = true;
      return;
    }
    int nesting = 0;
    for (;;) {
      const Lexeme& t = Peek();
      if (t.kind == Kind::End || Is(t, "{") || Is(t, "}")) return;
      if (pos_ > fault.at && BeginsStatement(pos_)) {
        pendingClose_ = true;
        return;
      }
      ++pos_;
      if (Is(t, "(") || Is(t, "[")) ++nesting;
      if ((Is(t, ")") || Is(t, "]")) && nesting > 0) --nesting;
      if (Is(t, ";") && nesting == 0) {
        pendingClose_ = true;
        return;
      }
    }
  }

  bool CanBeginStatement(const Lexeme& t) const {
    return t.kind == Kind::Word || t.kind == Kind::Number || t.kind == Kind::String || t.kind == Kind::End ||
           Is(t, ";") || Is(t, "{") || Is(t, "}") || Is(t, "++") || Is(t, "--");
  }

  // A keyword that only begins a statement, or a label first on its line:
  // where parsing resumes after a fault.
  bool BeginsStatement(size_t i) const {
    const Lexeme& t = tokens_[i];
    if (t.kind != Kind::Word && t.kind != Kind::Number) return false;
    static constexpr std::string_view kKeywords[] = {"if",     "else", "for",     "while",   "do",
                                                     "switch", "case", "default", "function"};
    for (std::string_view keyword : kKeywords) {
      if (IsKeyword(t, keyword)) return true;
    }
    const bool firstOnLine = i == 0 || tokens_[i - 1].line < t.line;
    return firstOnLine && i + 1 < tokens_.size() && Is(tokens_[i + 1], ":") &&
           !(i + 2 < tokens_.size() && Is(tokens_[i + 2], ":") && !tokens_[i + 2].spaceBefore);
  }

  // Labels and jumps ---------------------------------------------------------

  void DefineLabel(const Lexeme& name) {
    const auto [earlier, first] = labels_.try_emplace(LowerCase(Text(name)), name.line);
    if (!first) {
      Report(name.line,
             "Label " + std::string(Text(name)) + " is already defined on line " + IntToStr(earlier->second + 1));
    }
  }

  // A bare name as a jump's target; anything computed is the server's business.
  void NoteJump(std::pair<size_t, size_t> argument) {
    if (argument.second != argument.first + 1) return;
    const Lexeme& t = tokens_[argument.first];
    if (t.kind == Kind::Word && IsWordCharacter(text_[t.begin])) jumps_.push_back({std::string(Text(t)), t.line});
  }

  // Tokens -------------------------------------------------------------------

  const Lexeme& Peek(size_t ahead = 0) const { return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead] : end_; }
  std::string_view Text(const Lexeme& t) const { return std::string_view(text_).substr(t.begin, t.end - t.begin); }
  static bool Is(const Lexeme& t, std::string_view punct) { return t.mark == Mark(punct); }
  bool IsKeyword(const Lexeme& t, std::string_view lower) const {
    return t.kind == Kind::Word && LowerCaseEquals(Text(t), lower);
  }
  std::string Describe(const Lexeme& t) const { return t.kind == Kind::End ? "'}'" : "'" + std::string(Text(t)) + "'"; }

  // "NPC"::Name: a function of another NPC, called by its name. The server
  // takes it only written together, with no blank between.
  bool IsNpcCall() const {
    const auto glued = [this](size_t ahead) { return !Peek(ahead).spaceBefore; };
    return Peek().kind == Kind::String && Is(Peek(1), ":") && glued(1) && Is(Peek(2), ":") && glued(2) &&
           Peek(3).kind == Kind::Word && glued(3);
  }

  // A function of this script or of any script the server loads.
  bool IsFunctionOfScripts(std::string_view word) const {
    return (!functions_.empty() && functions_.count(LowerCase(word)) > 0) ||
           (options_.isFunction && options_.isFunction(word));
  }

  bool HasBadString(size_t from, size_t to) const {
    for (size_t i = from; i <= to && i < tokens_.size(); ++i) {
      if (tokens_[i].kind == Kind::BadString) return true;
    }
    return false;
  }

  [[noreturn]] void Fail(const Lexeme& at, std::string message) { Fail(at, at.line, std::move(message)); }
  [[noreturn]] void Fail(const Lexeme& at, int line, std::string message) {
    const bool cut = at.kind == Kind::End && !closed_;
    throw Fault{line, std::move(message), static_cast<size_t>(&at == &end_ ? tokens_.size() : pos_), false, cut};
  }
  // "X needs Y before Z": the fault is where Y belongs, after the token
  // before Z.
  [[noreturn]] void FailBefore(const Lexeme& at, const std::string& needs) {
    Fail(at, pos_ > 0 ? tokens_[pos_ - 1].line : at.line, needs + " before " + Describe(at));
  }
  [[noreturn]] void FailUnexpected(const Lexeme& t) {
    if (Is(t, ")")) Fail(t, "Unmatched )");
    if (t.kind == Kind::Stray) {
      const auto byte = static_cast<unsigned char>(text_[t.begin]);
      if (byte < 0x20 || byte > 0x7E) {
        static const char kHex[] = "0123456789ABCDEF";
        Fail(t, std::string("Unexpected byte 0x") + kHex[byte >> 4] + kHex[byte & 15]);
      }
      Fail(t, "Unexpected character " + Describe(t));
    }
    if (t.kind == Kind::End) Fail(t, "Statement unfinished before '}'");
    FailOnCutWord(t);
    Fail(t, "Unexpected " + Describe(t));
  }
  // On a server whose words hold no "'", Red's_Tonic is the word Red glued
  // to the variable 's_Tonic: the fault is the word, not what follows.
  void FailOnCutWord(const Lexeme& t) {
    if (&t == &end_ || t.kind != Kind::Word || text_[t.begin] != '\'' || t.spaceBefore) return;
    const size_t at = static_cast<size_t>(&t - tokens_.data);
    if (at == 0 || at >= tokens_.size() || tokens_[at - 1].kind != Kind::Word) return;
    const Lexeme& word = tokens_[at - 1];
    Fail(t, word.line,
         std::string(Text(word)) + std::string(Text(t)) + " is no word on this server: a word ends at \"'\"");
  }

  void Report(int line, std::string message) { report_(line, std::move(message)); }

  const std::string& text_;
  const Lexemes tokens_;
  const bool closed_;
  const ScriptParserOptions& options_;
  const ScriptParser::Report& report_;
  bool namesKnown_ = false;
  Lexeme end_{};
  size_t pos_ = 0;
  size_t statementStart_ = 0;
  bool pendingClose_ = false;
  size_t reportedAt_ = npos;  // the token of the last fault reported
  int depth_ = 0;
  int forParenLine_ = 0;
  std::vector<Curly> curly_;
  // The statement's arguments (their first token and the one after), filled
  // by ParseArguments: no statement's arguments hold another's.
  std::vector<std::pair<size_t, size_t>> arguments_;
  std::unordered_map<std::string, int> labels_;  // lowered name: line
  std::vector<LabelJump> jumps_;
  std::unordered_map<std::string, LocalFunction> functions_;
};

}  // namespace

ScriptParser::ScriptParser(ScriptParserOptions options, Report report)
    : options_(std::move(options)), report_(std::move(report)) {}

ScriptParser::~ScriptParser() = default;

void ScriptParser::StartBlock(int line) {
  if (!block_) block_ = std::make_unique<Block>();
  block_->Start(line);
  tokeniser_ = ScriptTokeniser(WordsTakeApostrophe(options_.names));
}

bool ScriptParser::InBlock() const { return block_ && block_->open && !block_->closed; }

void ScriptParser::Line(std::string_view line, int index, size_t from) {
  if (!InBlock()) return;
  const size_t count = tokeniser_.Line(line, index, from, lineTokens_, 0);
  Line(line, index, from, lineTokens_.data(), count);
}

void ScriptParser::Line(std::string_view line, int index, size_t from, const Token* tokens, size_t count) {
  if (!InBlock()) return;
  block_->Add(line, index, from, tokens, count);
  if (block_->closed) {
    BlockParse(block_->text, {block_->tokens.data(), block_->count}, true, index, options_, report_).Run();
    block_->open = false;
  }
}

void ScriptParser::EndBlock() {
  if (!InBlock()) return;
  BlockParse(block_->text, {block_->tokens.data(), block_->count}, false, block_->lastLine, options_, report_).Run();
  block_->open = false;
}

}  // namespace vt
