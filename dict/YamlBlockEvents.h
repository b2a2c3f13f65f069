#pragma once
// YAML events of our own for the block layout the servers' databases are
// written in, a line at a time, many times faster than libyaml's parser:
//
//   Body:
//     - Id: 501            # keys of letters, digits and "_"
//       Name: Red Tonic    # plain, 'single' or "double" quoted on one line
//       Script: |
//         itemheal 45,0;   # block texts, kept as they are
//
// Anything else (flow collections, anchors, tags, texts over several lines,
// control characters, NEL, LS and PS, a tab outside a comment or a block
// text) throws OutsideBlockLayout, and the text is read with libyaml instead.
// Where it does not throw, it gives the events, texts and marks libyaml gives
// (fuzz-yaml-database checks that the two readings agree).
#include <yaml.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dict/DatabaseEntries.h"

namespace vt {

struct OutsideBlockLayout {};

class BlockEvents {
 public:
  explicit BlockEvents(std::string_view text) : text_(text) {}

  // Moves to the next event; the texts of the previous one are gone.
  yaml_event_type_t Next();
  yaml_event_type_t Type() const { return event_.type; }
  // The current scalar's text, empty for any other event; a block text's
  // throws OutsideBlockLayout: it is only passed over here.
  std::string_view Scalar() const;
  bool IsEmptyValue() const {
    return event_.type == YAML_SCALAR_EVENT && event_.style == Style::Plain && event_.begin == event_.end;
  }
  int Line() const { return event_.line; }
  bool IsFlowMapping() const { return false; }
  // Where the current scalar is written, quotes included; nothing for an
  // empty value.
  std::optional<ByteRange> ScalarBytes() const;
  char ByteAt(size_t pos) const { return pos < text_.size() ? text_[pos] : '\0'; }

 private:
  enum class Style { Plain, Quoted, Block };
  struct Event {
    yaml_event_type_t type = YAML_NO_EVENT;
    size_t begin = 0, end = 0;  // a scalar's bytes as written; otherwise where it starts
    int line = 0;
    Style style = Style::Plain;
  };
  // An open block collection and the column of its keys or dashes. An
  // indentless sequence's dashes stand in the column of its mapping's keys.
  struct Frame {
    bool mapping;
    size_t column;
    bool indentless;
  };
  // One line: where its content starts and ends (before its break), and
  // where the next begins.
  struct TextLine {
    size_t start, content, end, next;
    size_t Column() const { return content - start; }
    bool Empty() const { return content == end; }
  };

  TextLine ReadLine(size_t from) const;
  void Advance(const TextLine& line);
  void Push(yaml_event_type_t type, size_t begin, size_t end, Style style = Style::Plain);
  void Open(bool mapping, size_t at, size_t column, bool indentless);
  void Fill();
  void EmptyValue();
  void StartDocument(const TextLine& line);
  void TakeLine(const TextLine& line);
  void EndCollections(const TextLine& line, bool dash);
  void Item(const TextLine& line);
  size_t KeyEnd(const TextLine& line, size_t at) const;
  void Key(const TextLine& line, size_t at, size_t column);
  void Value(const TextLine& line, size_t at, size_t column, bool mayBeBlock);
  size_t QuotedEnd(const TextLine& line, size_t at);
  void RestIsComment(const TextLine& line, size_t from) const;
  void SkipBlockText(size_t column);
  [[noreturn]] static void Outside() { throw OutsideBlockLayout(); }

  std::string_view text_;
  size_t pos_ = 0;     // where the next line to read begins
  int line_ = 0;       // its number
  int eventLine_ = 0;  // the line of the events being queued
  bool started_ = false, ended_ = false;
  bool awaiting_ = false;    // the last key of the innermost mapping has no value yet
  size_t awaitingMark_ = 0;  // just after that key's ":"
  int awaitingLine_ = 0;
  std::vector<Frame> frames_;
  std::vector<Event> queue_;
  size_t head_ = 0;
  Event event_;
  std::string decoded_;  // the text of the line's quoted scalar, if any
};

}  // namespace vt
