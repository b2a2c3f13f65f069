#include "dict/ConfDatabase.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

// No libconfig library here: the servers read these files with a libconfig of
// their own that adds <" ... "> text blocks, and a standard reader rejects
// every file that holds one. This reader accepts what that reader accepts
// (settings, groups, lists, arrays, numbers, booleans, quoted texts with their
// escapes, adjacent texts joined, comments) and keeps only where each entry's
// Id, alias and Name stand. It goes over the text once, never copies it, and
// keeps its open brackets on a stack of its own, so no input runs it out of
// the call stack.

namespace vt {
namespace {

// The server's parser gives up at about this depth too; real files nest four.
constexpr size_t kMaxDepth = 10000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsHexDigit(char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
// A setting name is [A-Za-z*][-A-Za-z0-9_*']*, as the servers' reader has it.
bool IsNameStart(char c) { return IsLetter(c) || c == '*'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c) || c == '_' || c == '-' || c == '\''; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != b[i]) return false;
  }
  return true;
}

// Zero-based line numbers of positions, counted as the working text splits
// lines (CR, LF and CR LF each end one). Asked for positions in increasing
// order it counts each byte once.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}

  int LineOf(size_t pos) {
    if (pos < counted_) counted_ = 0, line_ = 0;  // only an error looks back
    for (; counted_ < pos; ++counted_) {
      const char c = text_[counted_];
      if (c == '\r' || (c == '\n' && (counted_ == 0 || text_[counted_ - 1] != '\r'))) ++line_;
    }
    return line_;
  }

 private:
  std::string_view text_;
  size_t counted_ = 0;
  int line_ = 0;
};

// What a setting's value means to the entries.
enum class Field { None, ItemList, MobList, Id, OwnAlias, OtherAlias, Name };

// What an open bracket is to the entries.
enum class Role { Other, EntryList, Entry };

struct Frame {
  char closer;  // '}', ')' or ']'; '\0' for the file itself
  Role role;
  size_t open;  // where the bracket stands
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
  // The keys met so far: the server refuses a file that gives one twice.
  unsigned seen = 0;
};

class ConfReader {
 public:
  explicit ConfReader(std::string_view text) : text_(text), lines_(text) {}

  ParsedDatabase Read() {
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text_.substr(0, kBom.size()) == kBom) pos_ = kBom.size();
    stack_.push_back({'\0', Role::Other, 0});
    for (;;) {
      SkipBlank();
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
    return std::move(result_);
  }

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

  // Passes over blanks and the three kinds of comment.
  void SkipBlank() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
        ++pos_;
      } else if (c == '#' || (c == '/' && At(pos_ + 1) == '/')) {
        const size_t end = text_.find_first_of("\r\n", pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end;
      } else if (c == '/' && At(pos_ + 1) == '*') {
        const size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) Fail(pos_, "Unterminated comment");
        pos_ = end + 2;
      } else {
        return;
      }
    }
  }

  std::string_view ReadName() {
    const size_t begin = pos_;
    if (IsNameStart(At(pos_))) {
      while (IsNameChar(At(++pos_))) {
      }
    }
    return text_.substr(begin, pos_ - begin);
  }

  void ReadSetting() {
    const size_t keyPos = pos_;
    const std::string_view key = ReadName();
    if (key.empty()) FailExpecting("Setting name missing");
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
    const Role parent = stack_.back().role;
    const char c = At(pos_);
    if (parent == Role::EntryList && c != '{') {
      result_.skipped.push_back({lines_.LineOf(pos_), "Entry is not a group { }"});
    }
    if (c == '{' || c == '(' || c == '[') {
      Open(c, field, parent);
      return;  // the value ends where its bracket closes
    }
    if (c == '"' || (c == '<' && At(pos_ + 1) == '"')) {
      ReadTexts(field);
    } else if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
      const Number number = ReadNumber();
      if (field == Field::Id) TakeId(number);
    } else if (IsNameStart(c)) {
      const size_t begin = pos_;
      const std::string_view word = ReadName();
      if (!EqualsIgnoringCase(word, "true") && !EqualsIgnoringCase(word, "false")) {
        pos_ = begin;
        FailExpecting("Value missing");
      }
    } else {
      FailExpecting("Value missing");
    }
    if (field == Field::Id && open_.id == OpenEntry::IdState::Missing) open_.id = OpenEntry::IdState::NotNumeric;
    AfterValue();
  }

  void Open(char bracket, Field field, Role parent) {
    if (stack_.size() > kMaxDepth) Fail(pos_, "Brackets nested too deep");
    Role role = Role::Other;
    if (bracket == '(' && (field == Field::ItemList || field == Field::MobList)) {
      role = Role::EntryList;
      ownAliasKey_ = field == Field::ItemList ? "AegisName" : "SpriteName";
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
        result_.entries.push_back(std::move(open_.entry));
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

  // A number as the servers' reader scans one: an integer (decimal with an
  // optional sign, or 0x hex; either with an optional L or LL) or a float.
  Number ReadNumber() {
    constexpr uint64_t kCeiling = uint64_t{1} << 40;
    Number number;
    const char sign = At(pos_);
    if (sign == '+' || sign == '-') number.negative = sign == '-', ++pos_;
    auto add = [&number](uint64_t base, int digit) {
      number.magnitude = number.magnitude >= kCeiling ? kCeiling : number.magnitude * base + digit;
    };
    size_t digits = 0;
    if (sign != '+' && sign != '-' && At(pos_) == '0' && (At(pos_ + 1) | 0x20) == 'x' && IsHexDigit(At(pos_ + 2))) {
      for (pos_ += 2; IsHexDigit(At(pos_)); ++pos_) add(16, HexValue(text_[pos_]));
      digits = 1;
      number.integer = true;
    } else {
      for (; IsDigit(At(pos_)); ++pos_, ++digits) add(10, text_[pos_] - '0');
      number.integer = true;
      if (At(pos_) == '.') {
        number.integer = false;
        for (++pos_; IsDigit(At(pos_)); ++pos_) ++digits;
        if (digits == 0) digits = 1;  // "." alone is a float to the server's reader
      }
      const size_t exponent = pos_ + ((At(pos_ + 1) == '+' || At(pos_ + 1) == '-') ? 2 : 1);
      if (digits > 0 && (At(pos_) | 0x20) == 'e' && IsDigit(At(exponent))) {
        number.integer = false;
        for (pos_ = exponent; IsDigit(At(pos_)); ++pos_) {
        }
      }
    }
    if (digits == 0) FailExpecting("Value missing");
    if (number.integer && At(pos_) == 'L') pos_ += At(pos_ + 1) == 'L' ? 2 : 1;
    return number;
  }

  // Quoted texts and <" "> blocks, adjacent ones joined into one value. Keeps
  // the text, and where it is written, when the entry needs it.
  void ReadTexts(Field field) {
    const bool wanted = field == Field::Name || field == Field::OwnAlias ||
                        (field == Field::OtherAlias && !open_.aliasFromOwnKey);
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
      const size_t stop = text_.find_first_of("\"\\", pos_);
      if (stop == std::string_view::npos) Fail(open, "Unterminated string");
      if (out) out->append(text_, pos_, stop - pos_);
      pos_ = stop + 1;
      if (text_[stop] == '"') return pos_;
      if (out) AppendEscape(*out);
      else if (!AtEnd()) ++pos_;  // an escaped " or \ never ends the text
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
  LineCounter lines_;
  size_t pos_ = 0;
  std::vector<Frame> stack_;
  OpenEntry open_;
  std::string_view ownAliasKey_;
  ParsedDatabase result_;
};

}  // namespace

ParsedDatabase ParseConfDatabase(std::string_view text) { return ConfReader(text).Read(); }

std::string ConfNameText(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size() + 2);
  out += '"';
  for (const char c : name) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\f': out += "\\f"; break;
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
