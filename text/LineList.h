#pragma once
// The seam between the commands and the text they work on: the working text,
// and the dictionary views, which are line lists too.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextLines.h"
#include "text/WholeText.h"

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
// (a YAML database entry spans lines, and its keys come in any order) takes
// the text whole instead (TakeWhole): one buffer it parses and rewrites by
// byte ranges.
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
  // The text as one buffer, asked before line 0 is visited and in place of
  // visiting lines; the list lives longer than what it gives. A list in
  // memory gives its lines joined, each followed by "\n" (a lone CR where
  // one ended it in the file).
  virtual std::unique_ptr<WholeText> TakeWhole();
  // The line breaks the lines are saved with.
  virtual const LineBreaks& Breaks() const = 0;
  // Whether line i ended with a lone CR in the file: a line break here, but
  // not for a server's script reader. Asked of the current line.
  virtual bool EndsWithLoneCr(int) const { return false; }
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
