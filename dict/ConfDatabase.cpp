#include "dict/ConfDatabase.h"

#include <cstdint>
#include <cstring>
#include <future>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "text/CharClass.h"
#include "text/TextOps.h"

// No libconfig library here: the servers read these files with a libconfig of
// their own that adds <" ... "> text blocks, names that begin with a digit
// and "_" inside numbers, and a standard reader rejects every file that holds
// one. This reader accepts what that reader accepts (settings, groups, lists,
// arrays of one type, numbers, booleans, quoted texts with their escapes,
// adjacent texts joined, comments, @include lines) and keeps only where each
// entry's Id, alias and Name stand. Its words are cut as the servers' scanner
// cuts them: the longest that fits any token wins, and of two as long the
// number wins over the name. It goes over the text once, never copies it,
// and keeps its open brackets on a stack of its own, so no input runs it out
// of the call stack.

namespace vt {
namespace {

// The server's parser gives up at about this depth too; real files nest four.
constexpr size_t kMaxDepth = 10000;

int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
// A setting name is [A-Za-z0-9*][-A-Za-z0-9_*.]*, as the servers' scanner has
// it: drop lists name items by their alias, and aliases such as 3rd_Floor_Pass
// begin with a digit.
constexpr bool IsNameStart(char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '*'; }
// Tables: blanks and names make up most of a file, and a byte's test was a chain of
// compares.
struct NameChars {
  bool in[256] = {};
  constexpr NameChars() {
    for (int c = 0; c < 256; ++c) {
      const char b = static_cast<char>(c);
      in[c] = IsNameStart(b) || b == '_' || b == '-' || b == '.';
    }
  }
};
constexpr NameChars kNameChars;
bool IsNameChar(char c) { return kNameChars.in[static_cast<unsigned char>(c)]; }
struct BlankChars {
  bool in[256] = {};
  constexpr BlankChars() {
    for (const char c : {' ', '\t', '\n', '\r', '\f'}) in[static_cast<unsigned char>(c)] = true;
  }
};
constexpr BlankChars kBlankChars;
// libconfig's white space: LF among it, VT not.
bool IsConfSpace(char c) { return kBlankChars.in[static_cast<unsigned char>(c)]; }
// Blanks and the bytes a comment or an @include line begins with.
struct BlankStarts {
  bool in[256] = {};
  constexpr BlankStarts() {
    for (const char c : {' ', '\t', '\n', '\r', '\f', '#', '/', '@'}) in[static_cast<unsigned char>(c)] = true;
  }
};
constexpr BlankStarts kBlankStarts;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != b[i]) return false;
  }
  return true;
}

char CharAt(std::string_view text, size_t pos) { return pos < text.size() ? text[pos] : '\0'; }

// A template, so that the test of each byte is inlined, not called.
template <typename In>
size_t SkipWhile(std::string_view text, size_t pos, In in) {
  while (pos < text.size() && in(text[pos])) ++pos;
  return pos;
}

bool IsDigitOrSeparator(char c) { return IsDigit(c) || c == '_'; }
bool IsHexDigitOrSeparator(char c) { return IsHexDigit(c) || c == '_'; }

// Past an optional sign at pos.
size_t SignEnd(std::string_view text, size_t pos) {
  const char c = CharAt(text, pos);
  return pos + (c == '+' || c == '-' ? 1 : 0);
}

// Where [eE][-+]?[0-9]+ from pos ends; pos when there is none.
size_t ExponentEnd(std::string_view text, size_t pos) {
  if ((CharAt(text, pos) | 0x20) != 'e') return pos;
  const size_t digits = SignEnd(text, pos + 1);
  const size_t end = SkipWhile(text, digits, IsDigit);
  return end > digits ? end : pos;
}

// Where an L or LL after an integer ends; pos when there is none.
size_t LongSuffixEnd(std::string_view text, size_t pos) {
  if (CharAt(text, pos) != 'L') return pos;
  return pos + (CharAt(text, pos + 1) == 'L' ? 2 : 1);
}

// The tokens a word can be, in the order the servers' scanner prefers them
// when two match as many bytes.
enum class WordKind { Boolean, Float, Integer, Integer64, Hex, Hex64, Name };

struct Word {
  WordKind kind = WordKind::Name;
  size_t length = 0;  // 0: no token begins here
};

// The token at pos, cut as the servers' scanner cuts it: a boolean (any case),
// a float ([-+]?[0-9]*.[0-9]*, an exponent optional, or digits with an
// exponent), an integer ([-+]?[0-9][0-9_]*, L or LL for 64 bits), a hex
// number (0x, then hex digits and _), or a name. So 3rd_Floor_Pass and 1.2.3
// are names, 1_400 and 1e5 numbers, and -0x10 the integer -0 before the
// name x10.
Word ScanWord(std::string_view text, size_t pos) {
  // A letter begins a name and nothing else, but for true and false (in any
  // case) as a whole word: the keys of every setting, and most of the values.
  const char first = CharAt(text, pos);
  if (IsAsciiLetter(first)) {
    const size_t length = SkipWhile(text, pos + 1, IsNameChar) - pos;
    const std::string_view word = text.substr(pos, length);
    const bool boolean = EqualsIgnoringCase(word, "true") || EqualsIgnoringCase(word, "false");
    return {boolean ? WordKind::Boolean : WordKind::Name, length};
  }
  // Digits and "_" up to the end of the name they would make are an integer:
  // a float, an L, a hex number or a name would go on past them.
  if (IsDigit(first)) {
    const size_t end = SkipWhile(text, pos + 1, IsNameChar);
    if (SkipWhile(text, pos + 1, IsDigitOrSeparator) == end) return {WordKind::Integer, end - pos};
  }
  Word best;
  auto offer = [&best](WordKind kind, size_t length) {
    if (length > best.length) best = {kind, length};
  };
  for (const std::string_view word : {std::string_view("true"), std::string_view("false")}) {
    if (EqualsIgnoringCase(text.substr(pos, word.size()), word)) offer(WordKind::Boolean, word.size());
  }
  const size_t digits = SignEnd(text, pos);
  const size_t integerEnd = SkipWhile(text, digits, IsDigit);
  if (CharAt(text, integerEnd) == '.') {
    offer(WordKind::Float, ExponentEnd(text, SkipWhile(text, integerEnd + 1, IsDigit)) - pos);
  } else if (integerEnd > digits && ExponentEnd(text, integerEnd) > integerEnd) {
    offer(WordKind::Float, ExponentEnd(text, integerEnd) - pos);
  }
  if (IsDigit(CharAt(text, digits))) {
    const size_t end = SkipWhile(text, digits, IsDigitOrSeparator);
    offer(WordKind::Integer, end - pos);
    offer(WordKind::Integer64, LongSuffixEnd(text, end) - pos);
  }
  if (CharAt(text, pos) == '0' && (CharAt(text, pos + 1) | 0x20) == 'x' && IsHexDigit(CharAt(text, pos + 2))) {
    const size_t end = SkipWhile(text, pos + 2, IsHexDigitOrSeparator);
    offer(WordKind::Hex, end - pos);
    offer(WordKind::Hex64, LongSuffixEnd(text, end) - pos);
  }
  if (IsNameStart(CharAt(text, pos))) offer(WordKind::Name, SkipWhile(text, pos + 1, IsNameChar) - pos);
  return best;
}

// Zero-based line numbers of positions, counted as the working text splits
// lines (CR, LF and CR LF each end one). Asked for positions in increasing
// order it counts each byte once.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text)
      : text_(text), hasCr_(std::memchr(text.data(), '\r', text.size()) != nullptr) {}

  int LineOf(size_t pos) {
    if (pos < counted_) counted_ = 0, line_ = 0;  // only an error looks back
    // Every entry asks for its line: in a text without CR an LF is a line.
    if (!hasCr_ && counted_ < pos) {
      line_ += static_cast<int>(CountLineFeeds(text_.substr(counted_, pos - counted_)));
      counted_ = pos;
    }
    for (; counted_ < pos; ++counted_) {
      const char c = text_[counted_];
      if (c == '\r' || (c == '\n' && (counted_ == 0 || text_[counted_ - 1] != '\r'))) ++line_;
    }
    return line_;
  }

 private:
  std::string_view text_;
  bool hasCr_;
  size_t counted_ = 0;
  int line_ = 0;
};

// What a setting's value means to the entries.
enum class Field { None, ItemList, MobList, Id, OwnAlias, OtherAlias, Name };

// What an open bracket is to the entries.
enum class Role { Other, EntryList, Entry };

// The types an array's values may have; the server's reader refuses an
// array that mixes two.
enum class ValueType { None, Boolean, Int, Int64, Float, Text };

struct Frame {
  char closer;  // '}', ')' or ']'; '\0' for the file itself
  Role role;
  size_t open;  // where the bracket stands
  ValueType arrayType = ValueType::None;
};

struct Number {
  bool integer = false;
  bool negative = false;
  uint64_t magnitude = 0;  // held at a ceiling far past any Id
};

// The entry whose group is open.
struct OpenEntry {
  enum class IdState { Missing, Numeric, NotNumeric, OutOfRange };
  DatabaseEntry entry;
  int groupLine = 0;
  IdState id = IdState::Missing;
  bool aliasFromOwnKey = false;
  // Its keys met so far: which of them is the entry's, were one given twice,
  // is not sure, so such a file is refused.
  unsigned seen = 0;
};

class ConfReader {
 public:
  ConfReader(std::string_view text, const OnEntry& onEntry) : text_(text), onEntry_(onEntry), lines_(text) {}

  // At the text's start.
  void Begin() {
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text_.substr(0, kBom.size()) == kBom) pos_ = kBom.size();
    stack_.push_back({'\0', Role::Other, 0});
  }

  // Where a reader stands at `from`, the "{" of an entry of the file's list
  // `list` (Field::ItemList or Field::MobList): the list open, no entry.
  void BeginInList(size_t from, Field list) {
    stack_.push_back({'\0', Role::Other, 0});
    stack_.push_back({')', Role::EntryList, from});
    ownAliasKey_ = AliasKeyOf(list);
    pos_ = from;
  }

  // Reads on to the end of the text, or to `stop` where the reader stands
  // there as BeginInList(stop, list) leaves one: true then.
  bool ReadTo(size_t stop = std::string_view::npos, Field list = Field::None) {
    for (;;) {
      SkipBlank();
      if (pos_ >= stop) {
        if (pos_ == stop && stack_.size() == 2 && stack_.back().role == Role::EntryList &&
            ownAliasKey_ == AliasKeyOf(list) && At(pos_) == '{') {
          return true;
        }
        stop = std::string_view::npos;  // no entry begins there: read on
      }
      const Frame& top = stack_.back();
      const bool holdsSettings = top.closer == '}' || top.closer == '\0';
      if (AtEnd() && top.closer == '\0') break;
      if (top.closer != '\0' && At(pos_) == top.closer) {
        ++pos_;
        Close();
      } else if (holdsSettings) {
        ReadSetting();
      } else {
        ReadValue(Field::None);
      }
    }
    return false;
  }

  ParsedDatabase Take() { return std::move(result_); }

  static std::string_view AliasKeyOf(Field list) { return list == Field::ItemList ? "AegisName" : "SpriteName"; }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char At(size_t pos) const { return pos < text_.size() ? text_[pos] : '\0'; }

  [[noreturn]] void Fail(size_t pos, const std::string& message) {
    throw DatabaseSyntaxError(lines_.LineOf(pos), message);
  }

  // Fails where `expected` was wanted at pos_. The end of the file, or a
  // bracket that closes another than the innermost open one, names the
  // bracket left open instead.
  [[noreturn]] void FailExpecting(const char* expected) {
    const Frame& top = stack_.back();
    const std::string closer(1, top.closer);
    if (AtEnd() && top.closer != '\0') {
      Fail(top.open, "Missing " + closer + " to close this " + text_[top.open]);
    }
    const char c = At(pos_);
    if (!AtEnd() && (c == ')' || c == ']' || c == '}') && c != top.closer) {
      if (top.closer == '\0') Fail(pos_, std::string("Unexpected ") + c);
      Fail(pos_, "Missing " + closer + " before " + c);
    }
    Fail(pos_, expected);
  }

  // Passes over blanks, the three kinds of comment and @include lines. As in
  // the servers' scanner a # or // comment runs to the LF (a lone CR does not
  // end it), and a /* comment left open ends with the file. A third of the
  // calls (before each ":") find nothing to pass over, and are told so here,
  // inline, by one look at a table.
  void SkipBlank() {
    if (!AtEnd() && kBlankStarts.in[static_cast<unsigned char>(text_[pos_])]) SkipBlankRun();
  }

  void SkipBlankRun() {
    while (!AtEnd()) {
      pos_ = SkipWhile(text_, pos_, IsConfSpace);
      if (AtEnd()) return;
      const char c = text_[pos_];
      if (c == '#' || (c == '/' && At(pos_ + 1) == '/')) {
        const size_t end = text_.find('\n', pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end;
      } else if (c == '/' && At(pos_ + 1) == '*') {
        const size_t end = text_.find("*/", pos_ + 2);
        pos_ = end == std::string_view::npos ? text_.size() : end + 2;
      } else if (c == '@' && AtIncludeLine()) {
        SkipInclude();
      } else {
        return;
      }
    }
  }

  // Whether pos_ begins "@include" followed by blanks and a quote, with only
  // blanks before it on its line (after an LF, as the scanner sees lines).
  bool AtIncludeLine() const {
    static constexpr std::string_view kInclude = "@include";
    if (text_.substr(pos_, kInclude.size()) != kInclude) return false;
    for (size_t p = pos_; p > 0 && text_[p - 1] != '\n'; --p) {
      if (text_[p - 1] != ' ' && text_[p - 1] != '\t') return false;
    }
    size_t p = pos_ + kInclude.size();
    if (At(p) != ' ' && At(p) != '\t') return false;
    while (At(p) == ' ' || At(p) == '\t') ++p;
    return At(p) == '"';
  }

  // The server reads the named file in place of the line. A database of ours
  // is read from its own text only, so the line is passed over with a note.
  void SkipInclude() {
    const size_t line = pos_;
    pos_ = text_.find('"', pos_);
    std::string path;
    ReadQuoted(&path);
    result_.skipped.push_back({lines_.LineOf(line), "Included file not read: " + path});
  }

  void ReadSetting() {
    const size_t keyPos = pos_;
    const Word word = ScanWord(text_, pos_);
    if (word.length == 0 || word.kind != WordKind::Name) FailExpecting("Setting name missing");
    const std::string_view key = text_.substr(pos_, word.length);
    pos_ += word.length;
    SkipBlank();
    if (At(pos_) != ':' && At(pos_) != '=') FailExpecting("Missing : after a setting name");
    ++pos_;
    const Field field = FieldOf(key, keyPos);
    SkipBlank();
    ReadValue(field);
  }

  // What the setting `key` at keyPos is to the entries.
  Field FieldOf(std::string_view key, size_t keyPos) {
    const Frame& top = stack_.back();
    if (top.closer == '\0') {
      return key == "item_db" ? Field::ItemList : key == "mob_db" ? Field::MobList : Field::None;
    }
    if (top.role != Role::Entry) return Field::None;
    static constexpr std::string_view kKeys[] = {"Id", "Name", "AegisName", "SpriteName"};
    for (unsigned k = 0; k < std::size(kKeys); ++k) {
      if (key != kKeys[k]) continue;
      if (open_.seen & (1u << k)) Fail(keyPos, "Duplicate setting " + std::string(key));
      open_.seen |= 1u << k;
      if (k == 0) open_.entry.line = lines_.LineOf(keyPos);
      return k == 0 ? Field::Id : k == 1 ? Field::Name : key == ownAliasKey_ ? Field::OwnAlias : Field::OtherAlias;
    }
    return Field::None;
  }

  void ReadValue(Field field) {
    const Frame& parent = stack_.back();
    const char c = At(pos_);
    if (parent.role == Role::EntryList && c != '{') {
      result_.skipped.push_back({lines_.LineOf(pos_), "Entry is not a group { }"});
    }
    const size_t valuePos = pos_;
    if (c == '{' || c == '(' || c == '[') {
      if (parent.closer == ']') Fail(pos_, "An array holds only numbers, texts and booleans");
      Open(c, field, parent.role);
      return;  // the value ends where its bracket closes
    }
    ValueType type = ValueType::Text;
    if (c == '"' || (c == '<' && At(pos_ + 1) == '"')) {
      ReadTexts(field);
    } else {
      const Word word = ScanWord(text_, pos_);
      if (word.length == 0 || word.kind == WordKind::Name) FailExpecting("Value missing");
      type = ReadWord(word, field);
    }
    if (field == Field::Id && open_.id == OpenEntry::IdState::Missing) open_.id = OpenEntry::IdState::NotNumeric;
    Frame& top = stack_.back();
    if (top.closer == ']') {
      if (top.arrayType != ValueType::None && top.arrayType != type) Fail(valuePos, "Array values of different types");
      top.arrayType = type;
    }
    AfterValue();
  }

  void Open(char bracket, Field field, Role parent) {
    if (stack_.size() > kMaxDepth) Fail(pos_, "Brackets nested too deep");
    Role role = Role::Other;
    if (bracket == '(' && (field == Field::ItemList || field == Field::MobList)) {
      role = Role::EntryList;
      ownAliasKey_ = AliasKeyOf(field);
    } else if (bracket == '{' && parent == Role::EntryList) {
      role = Role::Entry;
      open_ = OpenEntry();
      open_.groupLine = lines_.LineOf(pos_);
    }
    if (field == Field::Id) open_.id = OpenEntry::IdState::NotNumeric;
    stack_.push_back({bracket == '{' ? '}' : bracket == '(' ? ')' : ']', role, pos_});
    ++pos_;
  }

  void Close() {
    if (stack_.back().role == Role::Entry) FinishEntry();
    stack_.pop_back();
    AfterValue();
  }

  // What may follow a value: in a group or the file, a ; or , that ends its
  // setting; in a list or an array, a , before the next value or the end.
  void AfterValue() {
    SkipBlank();
    const Frame& top = stack_.back();
    const char c = At(pos_);
    if (top.closer == '}' || top.closer == '\0') {
      if (c == ';' || c == ',') ++pos_;
    } else if (c == ',') {
      ++pos_;
    } else if (AtEnd() || c != top.closer) {
      FailExpecting("Missing , between values");
    }
  }

  void FinishEntry() {
    switch (open_.id) {
      case OpenEntry::IdState::Numeric:
        if (onEntry_) {
          onEntry_(std::move(open_.entry));
        } else {
          result_.entries.push_back(std::move(open_.entry));
        }
        break;
      case OpenEntry::IdState::OutOfRange:
        result_.skipped.push_back({open_.entry.line, "Entry Id is out of range"});
        break;
      case OpenEntry::IdState::NotNumeric:
        result_.skipped.push_back({open_.entry.line, "Entry has no numeric Id"});
        break;
      case OpenEntry::IdState::Missing:
        result_.skipped.push_back({open_.groupLine, "Entry has no numeric Id"});
        break;
    }
  }

  void TakeId(const Number& number) {
    constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
    if (!number.integer) {
      open_.id = OpenEntry::IdState::NotNumeric;
    } else if (number.magnitude > kMax + (number.negative ? 1 : 0)) {
      open_.id = OpenEntry::IdState::OutOfRange;
    } else {
      open_.id = OpenEntry::IdState::Numeric;
      const int64_t value = static_cast<int64_t>(number.magnitude);
      open_.entry.id = static_cast<int32_t>(number.negative ? -value : value);
    }
  }

  // A number or a boolean scanned at pos_: its type, and the Id when it is
  // the entry's. A decimal integer past 32 bits is a 64-bit one, as an L makes
  // it; the _ in a number only groups its digits.
  ValueType ReadWord(const Word& word, Field field) {
    const std::string_view text = text_.substr(pos_, word.length);
    pos_ += word.length;
    if (word.kind == WordKind::Boolean) return ValueType::Boolean;
    if (word.kind == WordKind::Float) return ValueType::Float;
    const bool hex = word.kind == WordKind::Hex || word.kind == WordKind::Hex64;
    constexpr uint64_t kCeiling = uint64_t{1} << 40;
    Number number;
    number.integer = true;
    number.negative = text[0] == '-';
    for (size_t i = hex ? 2 : SignEnd(text, 0); i < text.size() && text[i] != 'L'; ++i) {
      if (text[i] == '_') continue;
      const uint64_t digit = static_cast<uint64_t>(HexValue(text[i]));
      number.magnitude = number.magnitude >= kCeiling ? kCeiling : number.magnitude * (hex ? 16 : 10) + digit;
    }
    if (field == Field::Id) TakeId(number);
    if (word.kind == WordKind::Integer) {
      const uint64_t limit = uint64_t{std::numeric_limits<int32_t>::max()} + (number.negative ? 1 : 0);
      return number.magnitude > limit ? ValueType::Int64 : ValueType::Int;
    }
    return word.kind == WordKind::Hex ? ValueType::Int : ValueType::Int64;
  }

  // Quoted texts and <" "> blocks, adjacent ones joined into one value. Keeps
  // the text, and where it is written, when the entry needs it.
  void ReadTexts(Field field) {
    const bool wanted =
        field == Field::Name || field == Field::OwnAlias || (field == Field::OtherAlias && !open_.aliasFromOwnKey);
    std::string text;
    const size_t begin = pos_;
    size_t end = pos_;
    do {
      end = text_[pos_] == '"' ? ReadQuoted(wanted ? &text : nullptr) : ReadBlock(wanted ? &text : nullptr);
      SkipBlank();
    } while (At(pos_) == '"' || (At(pos_) == '<' && At(pos_ + 1) == '"'));
    if (!wanted) return;
    if (field == Field::Name) {
      open_.entry.name = std::move(text);
      open_.entry.nameBytes = ByteRange{begin, end};
    } else {
      open_.entry.alias = std::move(text);
      open_.aliasFromOwnKey = field == Field::OwnAlias;
    }
  }

  // A "..." text from pos_; returns where it ends. Escapes as the servers'
  // reader decodes them: \" \\ \n \r \t \f \xNN; any other backslash stays.
  size_t ReadQuoted(std::string* out) {
    const size_t open = pos_++;
    for (;;) {
      // A loop of our own: find_first_of looks up each byte with a memchr.
      size_t stop = pos_;
      while (stop < text_.size() && text_[stop] != '"' && text_[stop] != '\\') ++stop;
      if (stop == text_.size()) Fail(open, "Unterminated string");
      if (out) out->append(text_, pos_, stop - pos_);
      pos_ = stop + 1;
      if (text_[stop] == '"') return pos_;
      if (out)
        AppendEscape(*out);
      else if (!AtEnd())
        ++pos_;  // an escaped " or \ never ends the text
    }
  }

  // The escape whose backslash stood just before pos_.
  void AppendEscape(std::string& out) {
    static constexpr char kPlain[] = "\"\"\\\\n\nr\rt\tf\f";
    const char c = At(pos_);
    for (size_t i = 0; i + 1 < sizeof kPlain; i += 2) {
      if (c == kPlain[i]) {
        out += kPlain[i + 1];
        ++pos_;
        return;
      }
    }
    if ((c | 0x20) == 'x' && IsHexDigit(At(pos_ + 1)) && IsHexDigit(At(pos_ + 2))) {
      out += static_cast<char>(HexValue(text_[pos_ + 1]) * 16 + HexValue(text_[pos_ + 2]));
      pos_ += 3;
      return;
    }
    out += '\\';
  }

  // A <" ... "> block from pos_: its bytes as written. As in the servers'
  // reader, a " pairs with the byte after it, so only a "> that does not
  // follow such a pair ends the block.
  size_t ReadBlock(std::string* out) {
    const size_t open = pos_;
    size_t p = pos_ + 2;
    for (;;) {
      const void* quote = std::memchr(text_.data() + p, '"', text_.size() - p);
      if (!quote) Fail(open, "Unterminated text block: <\" without \">");
      p = static_cast<size_t>(static_cast<const char*>(quote) - text_.data());
      if (p + 1 >= text_.size()) Fail(open, "Unterminated text block: <\" without \">");
      if (text_[p + 1] == '>') break;
      p += 2;
    }
    if (out) out->append(text_, open + 2, p - (open + 2));
    pos_ = p + 2;
    return pos_;
  }

  std::string_view text_;
  const OnEntry& onEntry_;
  LineCounter lines_;
  size_t pos_ = 0;
  std::vector<Frame> stack_;
  OpenEntry open_;
  std::string_view ownAliasKey_;
  ParsedDatabase result_;
};

// Where a second reader may start in a large text: the "{" that begins a
// line past the middle, and the list it is guessed to be an entry of (the
// first list the text names). Whether it is one is known only once the
// first reader gets there.
std::optional<std::pair<size_t, Field>> SplitPoint(std::string_view text) {
  constexpr size_t kSplitFrom = size_t{1} << 20;  // smaller texts are read in a few milliseconds
  if (text.size() < kSplitFrom) return std::nullopt;
  const size_t lineStart = text.find("\n{", text.size() / 2);
  if (lineStart == std::string_view::npos) return std::nullopt;
  // One pass from the start, where the list is named: a search for each name
  // would run through the whole text for the one it lacks.
  for (size_t at = text.find("_db"); at < lineStart; at = text.find("_db", at + 3)) {
    if (at >= 4 && text.compare(at - 4, 4, "item") == 0) return std::make_pair(lineStart + 1, Field::ItemList);
    if (at >= 3 && text.compare(at - 3, 3, "mob") == 0) return std::make_pair(lineStart + 1, Field::MobList);
  }
  return std::nullopt;
}

}  // namespace

// A large text whose entries are kept is read in two halves at once: the
// second from an entry's start past the middle, as if the first had been
// read. The first reader checks, when it gets there, that it stands where the
// second began; if it does not, or the second half does not parse on its
// own, the first reads on alone, and the result is the same either way.
// Entries handed on are read by one reader: the second half's would wait in
// memory for the first's (a 10 MB item database's translation then held 2.6
// times the file), and a later start saved no time.
ParsedDatabase ParseConfDatabase(std::string_view text, const OnEntry& onEntry) {
  ConfReader first(text, onEntry);
  first.Begin();
  const auto split = onEntry ? std::nullopt : SplitPoint(text);
  if (!split) {
    first.ReadTo();
    return first.Take();
  }
  std::future<std::optional<ParsedDatabase>> second;
  try {
    second = std::async(std::launch::async, [text, split]() -> std::optional<ParsedDatabase> {
      const OnEntry kept;
      ConfReader rest(text, kept);
      rest.BeginInList(split->first, split->second);
      try {
        rest.ReadTo();
      } catch (const DatabaseSyntaxError&) {
        return std::nullopt;  // the first reader finds it, or it was no entry's start
      }
      return rest.Take();
    });
  } catch (const std::system_error&) {
    first.ReadTo();  // no thread to read it on
    return first.Take();
  }
  const bool joined = first.ReadTo(split->first, split->second);
  std::optional<ParsedDatabase> rest = second.get();
  if (joined && !rest) first.ReadTo();
  ParsedDatabase read = first.Take();
  if (!joined || !rest) return read;
  for (DatabaseEntry& entry : rest->entries) {
    if (onEntry) {
      onEntry(std::move(entry));
    } else {
      read.entries.push_back(std::move(entry));
    }
  }
  read.skipped.insert(read.skipped.end(), rest->skipped.begin(), rest->skipped.end());
  return read;
}

std::string ConfNameText(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size() + 2);
  out += '"';
  for (const char c : name) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          out += "\\x";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;  // bytes of any code page as they are
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace vt
