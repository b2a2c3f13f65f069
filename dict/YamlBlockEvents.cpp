#include "dict/YamlBlockEvents.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/TextOps.h"

// The rules below are libyaml's own where it matters (what ends a plain text,
// where a block text's lines stop, which marks its events carry); wherever
// they would take more than a few lines to follow, the text leaves the layout
// and libyaml reads it.

namespace vt {
namespace {

// Printable ASCII and TAB: every byte of a line but its break and its UTF-8
// characters. Anything else (control characters, a lone CR) sends the text
// to libyaml.
struct LineBytes {
  bool in[256] = {};
  constexpr LineBytes() {
    for (int c = 0x20; c < 0x7F; ++c) in[c] = true;
    in[static_cast<unsigned char>('\t')] = true;
  }
};
constexpr LineBytes kLineBytes;

// Bytes that may end a plain text on its line, or make it one libyaml reads
// otherwise: a blank before a comment, a ":" before a blank, a tab.
struct PlainStops {
  bool in[256] = {};
  constexpr PlainStops() {
    for (const char c : {' ', ':', '\t'}) in[static_cast<unsigned char>(c)] = true;
  }
};
constexpr PlainStops kPlainStops;

// What begins a flow collection, an anchor, an alias, a tag, a directive or
// a reserved character instead of a plain text.
struct NotPlainStarts {
  bool in[256] = {};
  constexpr NotPlainStarts() {
    for (const char c : {',', '[', ']', '{', '}', '#', '&', '*', '!', '%', '@', '`'})
      in[static_cast<unsigned char>(c)] = true;
  }
};
constexpr NotPlainStarts kNotPlainStarts;

// Whether any of 8 bytes is not printable ASCII: below 0x20 (TAB too) or
// 0x7F and above. Each byte's test stays within its byte (no carries).
bool AnyUnprintable(uint64_t bytes) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu, kHigh = 0x8080808080808080u;
  const uint64_t atLeastSpace = (bytes & kLow7) + 0x6060606060606060u;  // high bit: low 7 bits >= 0x20
  const uint64_t delOrHigh = ((bytes & kLow7) + 0x0101010101010101u) | bytes;
  return ((~atLeastSpace & ~bytes) | delOrHigh) & kHigh;
}

// The length of the UTF-8 character at i when libyaml reads it as a
// printable one and no line break, else 0: bytes that are not UTF-8, C1
// controls, NEL, LS, PS, U+FFFE and U+FFFF, which its reader refuses or its
// scanner breaks lines at, and a BOM, which it passes over at a line's start.
size_t PrintableCharacter(std::string_view text, size_t i) {
  const Utf8Char c = DecodeUtf8At(text, i);
  const bool special =
      c.code < 0xA0 || c.code == 0x2028 || c.code == 0x2029 || c.code == 0xFEFF || c.code == 0xFFFE || c.code == 0xFFFF;
  return special ? 0 : c.length;
}

// Letters, digits and "_": the keys the servers write.
struct KeyChars {
  bool in[256] = {};
  constexpr KeyChars() {
    for (int c = 0; c < 256; ++c) {
      in[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
  }
};
constexpr KeyChars kKeyChars;

// libyaml takes a key on one line for a key only within 1024 characters.
constexpr size_t kLongestKey = 1000;
// Columns grow with each level, so a line nests at most as deep as it is
// long; libyaml's reader stops at 1000 levels, and such a text goes to it.
constexpr size_t kDeepest = 500;

}  // namespace

yaml_event_type_t BlockEvents::Next() {
  while (head_ == queue_.size()) {
    queue_.clear();
    head_ = 0;
    Fill();
  }
  event_ = queue_[head_++];
  return event_.type;
}

std::string_view BlockEvents::Scalar() const {
  if (event_.type != YAML_SCALAR_EVENT) return {};
  if (event_.style == Style::Block) Outside();
  if (event_.style == Style::Quoted) return decoded_;
  return text_.substr(event_.begin, event_.end - event_.begin);
}

std::optional<ByteRange> BlockEvents::ScalarBytes() const {
  if (IsEmptyValue()) return std::nullopt;
  if (event_.style == Style::Block) Outside();
  return ByteRange{event_.begin, event_.end};
}

BlockEvents::TextLine BlockEvents::ReadLine(size_t from) const {
  const size_t size = text_.size();
  TextLine line{from, from, from, from};
  while (line.content < size && text_[line.content] == ' ') ++line.content;
  size_t i = line.content;
  for (;;) {
    for (uint64_t bytes; i + sizeof bytes <= size; i += sizeof bytes) {
      std::memcpy(&bytes, text_.data() + i, sizeof bytes);
      if (AnyUnprintable(bytes)) break;
    }
    while (i < size && kLineBytes.in[static_cast<unsigned char>(text_[i])]) ++i;
    if (i == size || static_cast<unsigned char>(text_[i]) < 0x80) break;
    const size_t length = PrintableCharacter(text_, i);
    if (length == 0) Outside();
    i += length;
  }
  line.end = i;
  if (i == size) {
    line.next = size;
  } else if (text_[i] == '\n') {
    line.next = i + 1;
  } else if (text_[i] == '\r' && i + 1 < size && text_[i + 1] == '\n') {
    line.next = i + 2;
  } else {
    Outside();
  }
  return line;
}

void BlockEvents::Advance(const TextLine& line) {
  pos_ = line.next;
  if (line.next > line.end) ++line_;
}

void BlockEvents::Push(yaml_event_type_t type, size_t begin, size_t end, Style style) {
  Event event;
  event.type = type;
  event.begin = begin;
  event.end = end;
  event.line = eventLine_;
  event.style = style;
  queue_.push_back(event);
}

void BlockEvents::Open(bool mapping, size_t at, size_t column, bool indentless) {
  if (frames_.size() >= kDeepest) Outside();
  Push(mapping ? YAML_MAPPING_START_EVENT : YAML_SEQUENCE_START_EVENT, at, at);
  frames_.push_back({mapping, column, indentless});
}

void BlockEvents::Fill() {
  if (!started_) {
    started_ = true;
    Push(YAML_STREAM_START_EVENT, 0, 0);
    return;
  }
  if (ended_) Outside();
  while (pos_ < text_.size()) {
    const TextLine line = ReadLine(pos_);
    eventLine_ = line_;
    Advance(line);
    if (line.Empty() || text_[line.content] == '#') continue;  // blank, or a comment
    if (text_[line.content] == '\t') Outside();
    if (frames_.empty()) {
      StartDocument(line);
    } else {
      TakeLine(line);
    }
    return;
  }
  // The end of the text closes what is open, as libyaml's marks there say.
  const size_t end = text_.size();
  eventLine_ = line_;
  if (!frames_.empty()) {
    if (awaiting_) EmptyValue();
    for (; !frames_.empty(); frames_.pop_back()) {
      Push(frames_.back().mapping ? YAML_MAPPING_END_EVENT : YAML_SEQUENCE_END_EVENT, end, end);
    }
    Push(YAML_DOCUMENT_END_EVENT, end, end);
  }
  Push(YAML_STREAM_END_EVENT, end, end);
  ended_ = true;
}

// A key left without a value has an empty one, marked just after its ":".
void BlockEvents::EmptyValue() {
  awaiting_ = false;
  const int line = eventLine_;
  eventLine_ = awaitingLine_;
  Push(YAML_SCALAR_EVENT, awaitingMark_, awaitingMark_);
  eventLine_ = line;
}

// The first line of content: the first key of the top-level mapping, in an
// implicit document.
void BlockEvents::StartDocument(const TextLine& line) {
  Push(YAML_DOCUMENT_START_EVENT, line.content, line.content);
  Open(true, line.content, line.Column(), false);
  Key(line, line.content, line.Column());
}

void BlockEvents::TakeLine(const TextLine& line) {
  const size_t column = line.Column(), at = line.content;
  const bool dash = text_[at] == '-' && (at + 1 == line.end || text_[at + 1] == ' ');
  if (awaiting_) {
    awaiting_ = false;
    const size_t keyColumn = frames_.back().column;
    if (column > keyColumn || (column == keyColumn && dash)) {  // the key's value starts here
      Open(!dash, at, column, column == keyColumn);
      if (dash) {
        Item(line);
      } else {
        Key(line, at, column);
      }
      return;
    }
    EmptyValue();
  }
  EndCollections(line, dash);
  const Frame& top = frames_.back();
  if (top.column != column) Outside();
  if (top.mapping) {
    Key(line, at, column);
  } else if (dash) {
    Item(line);
  } else {
    Outside();
  }
}

// Closes the collections a line at a lower column ends; an indentless
// sequence ends at a line of its own column that is no item. Text after the
// top-level mapping is left to libyaml.
void BlockEvents::EndCollections(const TextLine& line, bool dash) {
  const size_t column = line.Column();
  for (;;) {
    const Frame& top = frames_.back();
    const bool ends = column < top.column || (!top.mapping && top.indentless && column == top.column && !dash);
    if (!ends) return;
    if (frames_.size() == 1) Outside();
    Push(top.mapping ? YAML_MAPPING_END_EVENT : YAML_SEQUENCE_END_EVENT, line.content, line.content);
    frames_.pop_back();
  }
}

// "- " and a value on its line: a mapping's first key, or a text.
void BlockEvents::Item(const TextLine& line) {
  const size_t dash = line.content;
  size_t at = dash + 1;
  while (at < line.end && text_[at] == ' ') ++at;
  if (at == line.end || text_[at] == '#') Outside();  // an item on the lines below, or none
  if (KeyEnd(line, at) != std::string_view::npos) {
    const size_t column = line.Column() + (at - dash);
    Open(true, at, column, false);
    Key(line, at, column);
  } else {
    Value(line, at, line.Column(), false);
  }
}

// Where the ":" of a key at `at` stands, or npos when no key of ours is there.
size_t BlockEvents::KeyEnd(const TextLine& line, size_t at) const {
  size_t i = at;
  while (i < line.end && kKeyChars.in[static_cast<unsigned char>(text_[i])]) ++i;
  if (i == at || i - at > kLongestKey || i == line.end || text_[i] != ':') return std::string_view::npos;
  if (i + 1 < line.end && text_[i + 1] != ' ') return std::string_view::npos;
  return i;
}

// A key of the mapping whose keys stand in `column`, and its value when it
// is on the same line.
void BlockEvents::Key(const TextLine& line, size_t at, size_t column) {
  const size_t colon = KeyEnd(line, at);
  if (colon == std::string_view::npos) Outside();
  Push(YAML_SCALAR_EVENT, at, colon);
  size_t value = colon + 1;
  while (value < line.end && text_[value] == ' ') ++value;
  if (value == line.end || text_[value] == '#') {
    awaiting_ = true;
    awaitingMark_ = colon + 1;
    awaitingLine_ = eventLine_;
    return;
  }
  Value(line, value, column, true);
}

// A text at `at`, in a collection whose keys or dashes stand in `column`.
void BlockEvents::Value(const TextLine& line, size_t at, size_t column, bool mayBeBlock) {
  const char first = text_[at];
  if (first == '"' || first == '\'') {
    const size_t end = QuotedEnd(line, at);
    Push(YAML_SCALAR_EVENT, at, end, Style::Quoted);
    RestIsComment(line, end);
    return;
  }
  if (first == '|' || first == '>') {
    if (!mayBeBlock) Outside();
    Push(YAML_SCALAR_EVENT, at, at + 1, Style::Block);
    size_t header = at + 1;
    if (header < line.end && (text_[header] == '+' || text_[header] == '-')) ++header;
    RestIsComment(line, header);
    SkipBlockText(column);
    return;
  }
  if (kNotPlainStarts.in[static_cast<unsigned char>(first)]) Outside();
  // A nested item or key.
  if ((first == '-' || first == '?' || first == ':') && (at + 1 == line.end || text_[at + 1] == ' ')) Outside();
  size_t end = at;
  for (size_t i = at; i < line.end; ++i) {
    const char c = text_[i];
    if (!kPlainStops.in[static_cast<unsigned char>(c)]) {
      end = i + 1;
    } else if (c == '\t' || (c == ':' && (i + 1 == line.end || text_[i + 1] == ' '))) {
      Outside();
    } else if (c == ':') {
      end = i + 1;
    } else if (i + 1 < line.end && text_[i + 1] == '#') {
      break;  // a comment
    }
  }
  Push(YAML_SCALAR_EVENT, at, end);
}

// Where a quoted text that ends on its line ends, past its closing quote,
// its text decoded into decoded_. Escapes other than \" and \\ go to libyaml.
size_t BlockEvents::QuotedEnd(const TextLine& line, size_t at) {
  const char quote = text_[at];
  decoded_.clear();
  for (size_t i = at + 1; i < line.end; ++i) {
    const char c = text_[i];
    const char after = i + 1 < line.end ? text_[i + 1] : '\0';
    if (c == '\t') Outside();
    if (c == quote && quote == '\'' && after == '\'') {
      decoded_ += '\'';
      ++i;
    } else if (c == quote) {
      return i + 1;
    } else if (c == '\\' && quote == '"') {
      if (after != '"' && after != '\\') Outside();
      decoded_ += after;
      ++i;
    } else {
      decoded_ += c;
    }
  }
  Outside();  // it goes on over the next line
}

// After a value, only blanks and a comment may follow on its line.
void BlockEvents::RestIsComment(const TextLine& line, size_t from) const {
  size_t i = from;
  while (i < line.end && text_[i] == ' ') ++i;
  if (i < line.end && (text_[i] != '#' || i == from)) Outside();
}

// The lines of a block text ("|", ">") under a key of `column`: those
// indented as deep as its first line, and empty ones. Its first line sets the
// indentation; a line less indented that is still right of the key, a tab in
// the indentation or leading empty lines deeper than the text would each take
// libyaml's finer rules.
void BlockEvents::SkipBlockText(size_t column) {
  size_t indent = 0, deepestEmpty = 0;
  while (pos_ < text_.size()) {
    const TextLine line = ReadLine(pos_);
    const size_t spaces = line.Column();
    if (!line.Empty()) {
      if (indent == 0) {
        if (spaces <= column || deepestEmpty > spaces) Outside();
        indent = spaces;
      }
      if (spaces < indent) {
        if (text_[line.content] == '\t' || spaces > column) Outside();
        return;  // the line after the block, read as usual
      }
    } else if (indent == 0) {
      deepestEmpty = std::max(deepestEmpty, spaces);
    }
    Advance(line);
  }
  if (indent == 0) Outside();
}

}  // namespace vt
