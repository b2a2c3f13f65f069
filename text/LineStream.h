#pragma once
// The working text of the batch front end: a file's lines read one at a time
// as a command visits them, and each written out, as replaced or as read,
// once the command goes on to the next. Only the current line is held, so a
// file of any size costs the memory of a block. Lines must be visited in the
// order LineList sets; any other order throws std::logic_error. A text taken
// whole (TakeWhole) is read into one buffer, and its lines are then handed
// out from there.
#include <memory>
#include <string>
#include <vector>

#include "files/BlockWriter.h"
#include "files/LineReader.h"
#include "text/LineList.h"

namespace vt {

// Thrown past the 2,147,483,647th line, which no command can number.
inline constexpr const char* kTooManyLines = "File has more than 2147483647 lines";

class LineStream final : public LineList {
 public:
  // out: where the lines go, each followed by the break that ended the
  // file's first line (and the last only when the file ended with a break);
  // null when the lines are only read.
  LineStream(LineReader& in, BlockWriter* out) : in_(in), out_(out) {}

  // The count is known only at the end: throws std::logic_error.
  int Count() const override;
  // The next line and the current one, which a command asks for on every
  // line, are answered here; the rest in the .cpp.
  bool HasLine(int i) const override {
    if (i != current_ + 1) return HasOtherLine(i);
    MoveTo(i);
    return exists_;
  }
  std::string_view Line(int i) const override {
    if (i != current_ || !exists_) return OtherLine(i);
    return replaced_ ? std::string_view(replacement_) : line_.text;
  }
  void Replace(int i, std::string_view text) override;
  void Take(int i, std::string& text) override;
  // The rest of the file read into one buffer; its Rewrite writes the text
  // out. Throws std::logic_error once a line was visited.
  std::unique_ptr<WholeText> TakeWhole() override;
  // The text's first bytes, lines with their breaks, without passing a line:
  // at least atLeast of them, or the whole text. Before line 0 is visited.
  struct Start {
    std::string_view bytes;
    bool whole;
  };
  Start Ahead(size_t atLeast);
  const LineBreaks& Breaks() const override { return breaks_; }
  bool EndsWithLoneCr(int i) const override { return i == current_ && exists_ && line_.lineBreak == "\r"; }

  // Reads and writes out the lines the command did not reach.
  void Finish();
  // Whether a line was replaced.
  bool Changed() const { return changed_; }

 private:
  bool HasOtherLine(int i) const;
  std::string_view OtherLine(int i) const;
  // Reading moves the stream on, which the const reads of LineList do too.
  void MoveTo(int i) const;
  class Whole;
  // The edits of a whole text at base, each line they change replaced as the
  // lines go by.
  void Rewrite(const char* base, const std::vector<ByteEdit>& edits);
  // In a text read whole: makes the last line that ends before `target`
  // the current one, the lines before it gone out as they were read, in one
  // piece. Only where they all end with the text's break, an LF: else
  // nothing moves, and the lines are visited one by one.
  void PassLinesBefore(const char* target);
  void WriteOut(std::string_view text, bool lineBreak) const;
  // Writes out the run of unchanged lines.
  void WriteRun() const;
  // The current line, as the command left it, joins the run or goes out.
  void Leave() const;

  LineReader& in_;
  BlockWriter* out_;
  mutable int current_ = -1;
  mutable bool exists_ = true;  // whether line current_ is in the file
  mutable ScannedLine line_;
  mutable bool replaced_ = false;
  std::string replacement_;
  mutable LineBreaks breaks_;
  bool changed_ = false;
  // Lines that go out as they were read, with the break they are written
  // with, one after the other in the reader's block: written in one piece
  // once a line breaks the run or the block is about to be reused.
  mutable const char* runBegin_ = nullptr;
  mutable const char* runEnd_ = nullptr;
};

// Calls visit with text as a LineStream where it is one, else as it is: a
// command's loop over a stream then calls the stream's own functions for
// every line, not through LineList's table.
template <typename Visit>
void VisitLines(LineList& text, Visit&& visit) {
  if (auto* stream = dynamic_cast<LineStream*>(&text)) return visit(*stream);
  visit(text);
}

}  // namespace vt
