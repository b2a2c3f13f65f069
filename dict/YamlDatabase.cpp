#include "dict/YamlDatabase.h"

#include <yaml.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "dict/YamlBlockEvents.h"
#include "text/CharClass.h"
#include "text/TextOps.h"

namespace vt {
namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }
bool IsAnchorCharacter(char c) {
  return IsWordCharacter(c) || c == '-';
}

// The first byte at or after `from` that is not ASCII, or the text's size;
// eight bytes at a time.
size_t FirstNonAscii(std::string_view text, size_t from) {
  size_t i = from;
  for (uint64_t word; i + sizeof word <= text.size(); i += sizeof word) {
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word & 0x8080808080808080u) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

// Where libyaml's marks fall in the text. A mark counts characters, but the
// ranges we hand out count bytes, and lines are counted as the rest of the
// tool counts them (CR, LF, CR LF), not as YAML does (which adds NEL, LS and
// PS). Marks mostly come in the order of the text, so both cursors only move
// forward and a whole file costs one pass; an earlier position starts over.
// Runs of ASCII, where a character is a byte, are passed in one step, and
// in a text without CR lines are counted by looking for LF alone: per byte,
// both took a few percent of loading a server's dictionaries.
class TextPositions {
 public:
  explicit TextPositions(std::string_view text)
      : text_(text), hasCr_(std::memchr(text.data(), '\r', text.size()) != nullptr) {}

  // The text is UTF-8 up to any mark libyaml gives, so characters are told
  // apart by their first byte.
  size_t ByteOf(size_t charIndex) {
    if (charIndex < char_) char_ = byte_ = asciiEnd_ = 0;
    while (char_ < charIndex && byte_ < text_.size()) {
      if (asciiEnd_ <= byte_ && static_cast<unsigned char>(text_[byte_]) < 0x80) {
        asciiEnd_ = FirstNonAscii(text_, byte_);
      }
      if (asciiEnd_ > byte_) {
        const size_t step = std::min(charIndex - char_, asciiEnd_ - byte_);
        char_ += step;
        byte_ += step;
        continue;
      }
      ++char_;
      ++byte_;
      while (byte_ < text_.size() && (static_cast<unsigned char>(text_[byte_]) & 0xC0) == 0x80) ++byte_;
    }
    return byte_;
  }

  int LineOf(size_t byte) {
    if (byte < lineByte_) lineByte_ = line_ = 0;
    if (!hasCr_) {
      const size_t end = std::min(byte, text_.size());
      while (lineByte_ < end) {
        const void* lf = std::memchr(text_.data() + lineByte_, '\n', end - lineByte_);
        if (!lf) {
          lineByte_ = end;
          break;
        }
        lineByte_ = static_cast<size_t>(static_cast<const char*>(lf) - text_.data()) + 1;
        ++line_;
      }
      return line_;
    }
    for (; lineByte_ < byte && lineByte_ < text_.size(); ++lineByte_) {
      const char c = text_[lineByte_];
      const bool crBeforeLf = c == '\r' && lineByte_ + 1 < text_.size() && text_[lineByte_ + 1] == '\n';
      if (IsBreak(c) && !crBeforeLf) ++line_;
    }
    return line_;
  }

  int LineOf(const yaml_mark_t& mark) { return LineOf(ByteOf(mark.index)); }

 private:
  std::string_view text_;
  bool hasCr_;
  size_t char_ = 0, byte_ = 0;
  size_t asciiEnd_ = 0;  // the first byte from byte_ on that is not ASCII, when above byte_
  size_t lineByte_ = 0;
  int line_ = 0;
};

// The position after the anchor and tag that may stand before a value, and
// the blanks, breaks and comments after them, so that replacing a value keeps
// its anchor (an alias elsewhere may refer to it). An anchor's name is letters,
// digits, "-" and "_"; a tag ends at a blank or a break.
size_t PastProperties(std::string_view text, size_t pos, size_t end) {
  while (pos < end && (text[pos] == '&' || text[pos] == '!')) {
    if (text[pos] == '&') {
      for (++pos; pos < end && IsAnchorCharacter(text[pos]); ++pos) {
      }
    } else {
      while (pos < end && !IsBlank(text[pos]) && !IsBreak(text[pos])) ++pos;
    }
    while (pos < end && (IsBlank(text[pos]) || IsBreak(text[pos]) || text[pos] == '#')) {
      if (text[pos] == '#') {
        while (pos < end && !IsBreak(text[pos])) ++pos;
      } else {
        ++pos;
      }
    }
  }
  return pos;
}

bool IsStart(yaml_event_type_t type) { return type == YAML_SEQUENCE_START_EVENT || type == YAML_MAPPING_START_EVENT; }
bool IsEnd(yaml_event_type_t type) { return type == YAML_SEQUENCE_END_EVENT || type == YAML_MAPPING_END_EVENT; }

// libyaml's events over a text, one at a time. Errors of the text throw
// DatabaseSyntaxError.
class EventReader {
 public:
  explicit EventReader(std::string_view text) : text_(text), positions_(text) {
    if (!yaml_parser_initialize(&parser_)) throw std::bad_alloc();
    // Bytes are taken as UTF-8 whatever they start with: libyaml would read a
    // UTF-16 text as such, and its marks would no longer lead to our bytes.
    yaml_parser_set_encoding(&parser_, YAML_UTF8_ENCODING);
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }
  ~EventReader() {
    if (hasEvent_) yaml_event_delete(&event_);
    yaml_parser_delete(&parser_);
  }
  EventReader(const EventReader&) = delete;
  EventReader& operator=(const EventReader&) = delete;

  // Moves to the next event; the texts of the previous one are gone.
  yaml_event_type_t Next() {
    if (hasEvent_) yaml_event_delete(&event_);
    hasEvent_ = yaml_parser_parse(&parser_, &event_) != 0;
    if (!hasEvent_) Fail();
    if (IsStart(event_.type) && ++depth_ > kMaxDepth) {
      throw DatabaseSyntaxError(Line(), "Nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    if (IsEnd(event_.type)) --depth_;
    return event_.type;
  }

  yaml_event_type_t Type() const { return event_.type; }

  // The current event's scalar text; empty for any other event.
  std::string_view Scalar() const {
    if (event_.type != YAML_SCALAR_EVENT) return {};
    return {reinterpret_cast<const char*>(event_.data.scalar.value), event_.data.scalar.length};
  }

  // An empty plain scalar: what YAML reads where a value is left out.
  bool IsEmptyValue() const {
    return event_.type == YAML_SCALAR_EVENT && event_.data.scalar.style == YAML_PLAIN_SCALAR_STYLE &&
           event_.data.scalar.length == 0;
  }

  int Line() { return positions_.LineOf(event_.start_mark); }

  bool IsFlowMapping() const {
    return event_.type == YAML_MAPPING_START_EVENT && event_.data.mapping_start.style == YAML_FLOW_MAPPING_STYLE;
  }

  // Where the current scalar is written: quotes included, its anchor and tag
  // left out, and for a block scalar ("|", ">") the line breaks and the
  // indentation of the next line after it left out too. Nothing where no
  // bytes can be replaced alone: an empty value, one its anchor runs into
  // ("&a:b", where a quoted text written over ":b" would end the anchor
  // wrongly), or a block scalar whose "|" or ">" stands on a line after its
  // anchor or tag (libyaml takes that line at the key's own indentation,
  // where any other text would read as a key).
  std::optional<ByteRange> ScalarBytes() {
    if (IsEmptyValue()) return std::nullopt;
    const yaml_scalar_style_t style = event_.data.scalar.style;
    const bool block = style == YAML_LITERAL_SCALAR_STYLE || style == YAML_FOLDED_SCALAR_STYLE;
    const size_t start = positions_.ByteOf(event_.start_mark.index);
    size_t end = positions_.ByteOf(event_.end_mark.index);
    if (block) {
      while (end > start && (IsBlank(text_[end - 1]) || IsBreak(text_[end - 1]))) --end;
    }
    const size_t begin = PastProperties(text_, start, end);
    if (begin > start && !IsBlank(text_[begin - 1]) && !IsBreak(text_[begin - 1])) return std::nullopt;
    const std::string_view properties = text_.substr(start, begin - start);
    if (block && properties.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    return ByteRange{begin, end};
  }

  // The byte at pos, or '\0' past the end.
  char ByteAt(size_t pos) const { return pos < text_.size() ? text_[pos] : '\0'; }

 private:
  // libyaml's scanner looks at every open flow level for each token, so a
  // text nested deeper would cost time in the square of its depth. Databases
  // nest a few levels.
  static constexpr size_t kMaxDepth = 1000;

  [[noreturn]] void Fail() {
    if (parser_.error == YAML_MEMORY_ERROR) throw std::bad_alloc();
    // A reader error (bytes that are not UTF-8, control characters) has only
    // a byte offset; the others have a mark.
    const int line = parser_.error == YAML_READER_ERROR ? positions_.LineOf(parser_.problem_offset)
                                                        : positions_.LineOf(parser_.problem_mark);
    std::string message = "Not valid YAML: ";
    message += parser_.problem ? parser_.problem : "unknown error";
    if (parser_.context) message += std::string(" (") + parser_.context + ")";
    throw DatabaseSyntaxError(line, message);
  }

  std::string_view text_;
  TextPositions positions_;
  yaml_parser_t parser_;
  yaml_event_t event_{};
  bool hasEvent_ = false;
  size_t depth_ = 0;  // of the collections open at the current event
};

// The readers below take libyaml's events (EventReader) or our own for the
// block layout (BlockEvents), which answer the same calls.

// Passes over the node that starts at the current event: after it, the
// current event is the node's last.
template <class Events>
void SkipNode(Events& events) {
  for (size_t depth = IsStart(events.Type()) ? 1 : 0; depth > 0;) {
    const yaml_event_type_t type = events.Next();
    if (IsStart(type)) ++depth;
    if (IsEnd(type)) --depth;
  }
}

// The keys the readers look for; every other is passed over. A key is told
// once, as it is read: entries give a few keys each, and a 10 MB file
// hundreds of thousands.
enum class Key { Other, Id, AegisName, Name, Body, Footer, Imports, Path, Mode };

Key KeyOf(std::string_view text) {
  switch (text.size()) {  // by length first: most keys are none of these
    case 2: return text == "Id" ? Key::Id : Key::Other;
    case 4:
      return text == "Name"   ? Key::Name
             : text == "Body" ? Key::Body
             : text == "Path" ? Key::Path
             : text == "Mode" ? Key::Mode
                              : Key::Other;
    case 6: return text == "Footer" ? Key::Footer : Key::Other;
    case 7: return text == "Imports" ? Key::Imports : Key::Other;
    case 9: return text == "AegisName" ? Key::AegisName : Key::Other;
    default: return Key::Other;
  }
}

// Calls onValue(key, events) for each key of the mapping whose start is the
// current event, with the current event at the key's value. What onValue
// leaves of a value is passed over; keys that are no scalars read as "".
template <class Events, class OnValue>
void ForEachValue(Events& events, OnValue onValue) {
  while (events.Next() != YAML_MAPPING_END_EVENT) {
    const Key key = KeyOf(events.Scalar());
    SkipNode(events);
    events.Next();
    onValue(key, events);
    SkipNode(events);
  }
}

// A whole decimal number with an optional sign, as an Id must be.
std::optional<int32_t> WholeNumber(std::string_view text) {
  const bool plus = !text.empty() && text[0] == '+';
  if (plus) text.remove_prefix(1);
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || (plus && text[0] == '-')) return std::nullopt;
  return value;
}

template <class Events>
void ReadEntry(Events& events, ParsedDatabase& db, const OnEntry& onEntry) {
  const int entryLine = events.Line();
  DatabaseEntry entry;
  entry.nameInFlow = events.IsFlowMapping();
  std::optional<std::string> id;  // as written; empty when the Id is no scalar
  ForEachValue(events, [&](Key key, Events& value) {
    if (key == Key::Id) {
      id = std::string(value.Scalar());
      entry.line = value.Line();
    } else if (value.Type() != YAML_SCALAR_EVENT) {
      return;
    } else if (key == Key::AegisName) {
      entry.alias = std::string(value.Scalar());
    } else if (key == Key::Name) {
      entry.name = std::string(value.Scalar());
      entry.nameBytes = value.ScalarBytes();
      entry.nameQuoted = entry.nameBytes && value.ByteAt(entry.nameBytes->end) == '#';
    }
  });
  const std::optional<int32_t> number = id ? WholeNumber(*id) : std::nullopt;
  if (number) {
    entry.id = *number;
    if (onEntry) {
      onEntry(std::move(entry));
    } else {
      db.entries.push_back(std::move(entry));
    }
  } else if (id) {
    db.skipped.push_back({entryLine, "Entry has no numeric Id: its Id is \"" + *id + "\""});
  } else {
    db.skipped.push_back({entryLine, "Entry has no Id"});
  }
}

template <class Events>
void ReadBody(Events& events, ParsedDatabase& db, const OnEntry& onEntry) {
  if (events.Type() != YAML_SEQUENCE_START_EVENT) return;
  while (events.Next() != YAML_SEQUENCE_END_EVENT) {
    if (events.Type() == YAML_MAPPING_START_EVENT) {
      ReadEntry(events, db, onEntry);
    } else {
      db.skipped.push_back({events.Line(), "Entry has no Id"});
      SkipNode(events);
    }
  }
}

// Footer: Imports: a sequence of mappings with Path and an optional Mode.
// An import without a Path names no file and is passed over.
template <class Events>
void ReadFooter(Events& events, ParsedDatabase& db) {
  if (events.Type() != YAML_MAPPING_START_EVENT) return;
  ForEachValue(events, [&db](Key key, Events& imports) {
    if (key != Key::Imports || imports.Type() != YAML_SEQUENCE_START_EVENT) return;
    while (imports.Next() != YAML_SEQUENCE_END_EVENT) {
      if (imports.Type() != YAML_MAPPING_START_EVENT) {
        SkipNode(imports);
        continue;
      }
      std::optional<DatabaseImport> import;
      std::string mode;
      ForEachValue(imports, [&](Key importKey, Events& value) {
        if (value.Type() != YAML_SCALAR_EVENT) return;
        if (importKey == Key::Path) import = DatabaseImport{std::string(value.Scalar()), "", value.Line()};
        if (importKey == Key::Mode) mode = value.Scalar();
      });
      if (import) {
        import->mode = std::move(mode);
        db.imports.push_back(std::move(*import));
      }
    }
  });
}

// The database in a text's events.
template <class Events>
ParsedDatabase ReadDatabase(Events& events, const OnEntry& onEntry) {
  ParsedDatabase db;
  events.Next();                                           // the start of the stream
  if (events.Next() == YAML_STREAM_END_EVENT) return db;  // nothing but comments
  events.Next();                                           // the first document's top node
  if (events.IsEmptyValue()) return db;
  if (events.Type() != YAML_MAPPING_START_EVENT) {
    throw DatabaseSyntaxError(events.Line(), "Not a database: the file's top level is not a mapping of keys");
  }
  // See docs/behaviour.md, "A YAML database gives its Body and Footer once".
  bool seenBody = false, seenFooter = false;
  while (events.Next() != YAML_MAPPING_END_EVENT) {
    const Key key = KeyOf(events.Scalar());
    bool& seen = key == Key::Body ? seenBody : seenFooter;
    if ((key == Key::Body || key == Key::Footer) && std::exchange(seen, true)) {
      throw DatabaseSyntaxError(events.Line(), std::string(events.Scalar()) +
                                                   " given twice at the top level: a server reads only one of them");
    }
    SkipNode(events);
    events.Next();
    if (key == Key::Body) ReadBody(events, db, onEntry);
    if (key == Key::Footer) ReadFooter(events, db);
    SkipNode(events);
  }
  // The end of the document and what follows it: the start of the next
  // (whose content is not read) or the end of the text. Anything else after
  // the mapping is an error.
  events.Next();
  events.Next();
  return db;
}

// The escape a double-quoted YAML scalar needs for a character, or "" for
// one written as it is: control characters, which a YAML reader refuses or
// folds, and the characters YAML takes for line breaks (NEL, LS, PS).
std::string EscapeOf(int32_t code) {
  static const char kHex[] = "0123456789ABCDEF";
  switch (code) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case 0: return "\\0";
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    case 0x1B: return "\\e";
    case 0x85: return "\\N";
    case 0x2028: return "\\L";
    case 0x2029: return "\\P";
    case 0xFFFE: return "\\uFFFE";
    case 0xFFFF: return "\\uFFFF";
    default: break;
  }
  if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return {'\\', 'x', kHex[code >> 4], kHex[code & 0xF]};
  return "";
}

// Whether a plain scalar of this text may read as something other than text
// to a YAML 1.1 or 1.2 reader: a null, a boolean, a merge or value key, or a
// number or time stamp. Numbers of every base and form, sexagesimal ones
// ("1:30") and time stamps all begin with a digit, or with "." and a digit,
// after an optional sign, and use only the characters below; a few names of
// that shape that no reader takes for a number ("100 AD") are quoted too.
bool MayReadAsNonText(std::string_view text) {
  for (std::string_view word : {"~", "null", "y", "n", "yes", "no", "true", "false", "on", "off", "<<", "="}) {
    if (LowerCaseEquals(text, word)) return true;
  }
  std::string_view number = text;
  if (!number.empty() && (number[0] == '+' || number[0] == '-')) number.remove_prefix(1);
  if (LowerCaseEquals(number, ".inf") || LowerCaseEquals(number, ".nan")) return true;
  const bool numberStart =
      !number.empty() && (IsDigit(number[0]) || (number[0] == '.' && number.size() > 1 && IsDigit(number[1])));
  return numberStart && number.find_first_not_of("0123456789abcdefABCDEF_.:+-xXoOtTzZ ") == std::string_view::npos;
}

// Whether a YAML reader reads the text back unchanged as a plain scalar
// after "Name: ", in a block mapping, or in a flow one ("{Id: 1, Name: X}",
// where ",[]{}" would end it and ":?" is an error). In a block mapping a
// plain text may hold ",[]{}" and begin with "-", "?" or ":" before a byte
// that is no blank ("?nfinite", "Travel Brochure [Amatsu]").
bool ReadsBackPlain(std::string_view text, bool inFlow) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.back() == ':') return false;
  const bool indicatorStart = std::string_view("-?:").find(text.front()) != std::string_view::npos;
  if (indicatorStart && (inFlow || text.size() == 1 || text[1] == ' ')) return false;
  if (std::string_view(",[]{}#&*!|>'\"%@`").find(text.front()) != std::string_view::npos) return false;
  for (std::string_view bad : {": ", " #"}) {
    if (text.find(bad) != std::string_view::npos) return false;
  }
  if (inFlow && (text.find(":?") != std::string_view::npos || text.find_first_of(",[]{}") != std::string_view::npos)) {
    return false;
  }
  for (size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8At(text, i);
    if (c.code < 0 || (c.code != '"' && c.code != '\\' && !EscapeOf(c.code).empty())) return false;
    i += c.length;
  }
  return !MayReadAsNonText(text);
}

}  // namespace

ParsedDatabase ParseYamlDatabase(std::string_view text, const OnEntry& onEntry) {
  // Entries handed on before the text left the block layout are not handed
  // on again when libyaml reads it from the start. A file that is no
  // database is told as libyaml tells it: its reader checks the bytes ahead
  // of its parser, so a fault it finds further on may come first.
  size_t handed = 0;
  try {
    BlockEvents events(text);
    if (!onEntry) return ReadDatabase(events, nullptr);
    return ReadDatabase(events, [&](DatabaseEntry&& entry) {
      ++handed;
      onEntry(std::move(entry));
    });
  } catch (const OutsideBlockLayout&) {
  } catch (const DatabaseSyntaxError&) {
  }
  if (!onEntry || handed == 0) return ParseYamlDatabaseWithLibyaml(text, onEntry);
  return ParseYamlDatabaseWithLibyaml(text, [&](DatabaseEntry&& entry) {
    if (handed > 0) {
      --handed;
    } else {
      onEntry(std::move(entry));
    }
  });
}

ParsedDatabase ParseYamlDatabaseWithLibyaml(std::string_view text, const OnEntry& onEntry) {
  EventReader events(text);
  return ReadDatabase(events, onEntry);
}

std::string YamlNameText(std::string_view name, bool inFlow, bool quoted) {
  if (!quoted && ReadsBackPlain(name, inFlow)) return std::string(name);
  std::string out = "\"";
  for (size_t i = 0; i < name.size();) {
    const Utf8Char c = DecodeUtf8At(name, i);
    const std::string escape = c.code < 0 ? "" : EscapeOf(c.code);
    if (escape.empty()) {
      out.append(name, i, c.length);  // bytes that are not UTF-8 too: they are never converted
    } else {
      out += escape;
    }
    i += c.length;
  }
  out += '"';
  return out;
}

}  // namespace vt
