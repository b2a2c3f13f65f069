#pragma once
// The seams between the commands and whatever shows their work: the working
// text (and the dictionary views, which are line lists too), the log and the
// message box.
#include <string>
#include <string_view>
#include <vector>

#include "text/TextLines.h"

namespace vt {

// Ordered lines addressed by zero-based index. Commands replace lines in
// place and never insert, delete or reorder them.
//
// A command visits the lines in order, each once: it asks HasLine(i), reads
// line i, may replace line i, then goes on to line i + 1. It never goes back
// to an earlier line, never reads ahead, and finds the end with HasLine, not
// Count. So the batch front end can hand it a file of any size one line at a
// time (LineStream), which refuses any other order.
//
// A command that must read later lines before it can rewrite an earlier one
// (a YAML database entry spans lines, and its keys come in any order) holds
// the text: from Hold() on, every line it has read stays readable and
// replaceable, in any order, until Release(). A list held in memory holds
// every line anyway.
class LineList {
 public:
  virtual ~LineList() = default;
  virtual int Count() const = 0;
  // Whether there is a line i: the loop bound of a command.
  virtual bool HasLine(int i) const { return i >= 0 && i < Count(); }
  // Valid until the next Replace.
  virtual std::string_view Line(int i) const = 0;
  // The line keeps its index.
  virtual void Replace(int i, std::string_view text) = 0;
  // Replace, taking text's bytes where the list can (a stream takes the
  // string itself, not a copy); text is left empty.
  virtual void Take(int i, std::string& text) {
    Replace(i, text);
    text.clear();
  }
  // The current line and every line read after it stay readable and
  // replaceable until Release.
  virtual void Hold() {}
  virtual void Release() {}
  // The line breaks the lines are saved with.
  virtual const LineBreaks& Breaks() const = 0;
  // Whether line i ended with a lone CR in the file: a line break here, but
  // not for a server's script reader. Asked of the current line.
  virtual bool EndsWithLoneCr(int) const { return false; }
};

// A log entry either concerns a line of the working text or none.
inline constexpr int kNoLine = -1;

// What an entry tells: something found (a script, a comment written), or a
// problem in the text. OddLastBlock is the problem of a script whose last
// block does not balance: its text begins with a Cyrillic word as
// Windows-1251 bytes, which the front ends show as Cyrillic whatever the
// code page.
enum class EntryKind { Note, Problem, OddLastBlock };

inline bool IsProblem(EntryKind kind) { return kind != EntryKind::Note; }

class Log {
 public:
  virtual ~Log() = default;
  virtual void Clear() = 0;
  virtual void Add(std::string text, int line, EntryKind kind) = 0;
};

// A modal message with an OK button; returns once it is dismissed. line is
// the line the message is about, or kNoLine: the window does not show it,
// the batch front end prints it.
class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual void Show(const std::string& text, int line) = 0;
};

// A log and a prompt that drop what they are given: for a run whose
// messages go nowhere.
class SilentLog : public Log {
 public:
  void Clear() override {}
  void Add(std::string, int, EntryKind) override {}
};

class SilentPrompt : public Prompt {
 public:
  void Show(const std::string&, int) override {}
};

// A line list in memory: for the dictionary views of the batch front end,
// tests and benchmarks.
class LineBuffer : public LineList {
 public:
  LineBuffer() = default;
  explicit LineBuffer(TextLines lines) : lines_(std::move(lines)) {}
  explicit LineBuffer(const std::vector<std::string>& lines) : lines_(TextLines::FromStrings(lines)) {}

  int Count() const override { return lines_.Count(); }
  std::string_view Line(int i) const override;
  void Replace(int i, std::string_view text) override;
  const LineBreaks& Breaks() const override { return lines_.Breaks(); }
  bool EndsWithLoneCr(int i) const override { return lines_.EndsWithLoneCr(i); }

  void Assign(TextLines lines);
  std::vector<std::string> Lines() const { return lines_.ToStrings(); }

 private:
  TextLines lines_;
};

}  // namespace vt
