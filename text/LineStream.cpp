#include "text/LineStream.h"

#include <limits>
#include <stdexcept>

#include "files/Errors.h"
#include "text/TextOps.h"

namespace vt {

namespace {

// Breaks are "\r\n", "\n", "\r" or "": told apart by their size and first
// byte, without a call to memcmp for every line.
bool SameBreak(std::string_view a, std::string_view b) { return a.size() == b.size() && (a.empty() || a[0] == b[0]); }

}  // namespace

int LineStream::Count() const { throw std::logic_error("a streamed text has no line count"); }

bool LineStream::HasOtherLine(int i) const {
  MoveTo(i);
  return exists_;
}

std::string_view LineStream::OtherLine(int i) const {
  MoveTo(i);
  if (!exists_) throw std::out_of_range("line index");
  return replaced_ ? std::string_view(replacement_) : line_.text;
}

void LineStream::Replace(int i, std::string_view text) {
  if (i != current_) throw std::logic_error("only the current line of a stream can be replaced");
  if (!exists_) throw std::out_of_range("line index");
  replacement_.assign(text);
  replaced_ = true;
  changed_ = true;
}

void LineStream::Take(int i, std::string& text) {
  if (i != current_ || !exists_) return LineList::Take(i, text);  // Replace's cases
  replacement_.swap(text);
  text.clear();
  replaced_ = true;
  changed_ = true;
}

LineStream::Start LineStream::Ahead(size_t atLeast) {
  if (current_ >= 0) throw std::logic_error("a streamed text is read ahead only before its first line");
  const std::string_view bytes = in_.Ahead(atLeast);
  return {bytes, in_.AllRead()};
}

// The file's bytes in the reader's one buffer, whose lines the stream then
// hands out as it does any others: the text goes out as the lines go by, in
// runs of unchanged lines, with the breaks of any other text.
class LineStream::Whole final : public WholeText {
 public:
  Whole(LineStream& stream, std::string_view bytes) : stream_(stream), bytes_(bytes) {}
  std::string_view Bytes() const override { return bytes_; }
  void Rewrite(const std::vector<ByteEdit>& edits) override { stream_.Rewrite(bytes_.data(), edits); }

 private:
  LineStream& stream_;
  std::string_view bytes_;
};

std::unique_ptr<WholeText> LineStream::TakeWhole() {
  const Start start = Ahead(std::numeric_limits<size_t>::max());
  return std::make_unique<Whole>(*this, start.bytes);
}

void LineStream::Rewrite(const char* base, const std::vector<ByteEdit>& edits) {
  std::string built;
  auto edit = edits.begin();
  while (edit != edits.end()) {
    // Most lines between two edits are passed in one piece.
    PassLinesBefore(base + edit->begin);
    const int i = current_ + 1;
    if (!HasLine(i)) break;
    const std::string_view line = line_.text;
    const auto lineBegin = static_cast<size_t>(line.data() - base);
    if (edit->begin > lineBegin + line.size()) continue;
    edit = EditLine(line, lineBegin, edit, edits.end(), built);
    if (built != line) Take(i, built);
  }
}

void LineStream::WriteOut(std::string_view text, bool lineBreak) const {
  if (!out_) return;
  WriteRun();
  out_->Append(text);
  if (lineBreak) out_->Append(breaks_.text);
}

void LineStream::WriteRun() const {
  if (runBegin_ == runEnd_) return;
  out_->Append({runBegin_, static_cast<size_t>(runEnd_ - runBegin_)});
  runBegin_ = runEnd_ = nullptr;
}

void LineStream::PassLinesBefore(const char* target) {
  if (current_ < 0 || !exists_ || !in_.AllRead() || breaks_.text != "\n") return;
  const std::string_view rest = in_.Ahead(0);
  if (target <= rest.data() || target > rest.data() + rest.size()) return;
  const std::string_view before(rest.data(), static_cast<size_t>(target - rest.data()));
  const size_t lastBreak = before.rfind('\n');
  if (lastBreak == std::string_view::npos) return;  // the next line holds target
  const std::string_view passed = before.substr(0, lastBreak + 1);
  if (passed.find('\r') != std::string_view::npos) return;
  const size_t lines = CountLineFeeds(passed);
  // Past the last line an int can number, the lines are visited, and fail there.
  if (lines >= static_cast<size_t>(std::numeric_limits<int>::max() - current_)) return;
  Leave();
  const size_t lastLine = lastBreak == 0 ? 0 : passed.rfind('\n', lastBreak - 1) + 1;
  if (out_ && lastLine > 0) {
    if (runEnd_ != passed.data()) {
      WriteRun();
      runBegin_ = passed.data();
    }
    runEnd_ = passed.data() + lastLine;
  }
  current_ += static_cast<int>(lines);
  line_ = {passed.substr(lastLine, lastBreak - lastLine), std::string_view("\n")};
  replaced_ = false;
  breaks_.Note(current_, line_.lineBreak);
  in_.PassTo(passed.data() + passed.size());
}

void LineStream::Finish() {
  if (in_.AllRead()) {
    const std::string_view rest = in_.Ahead(0);
    PassLinesBefore(rest.data() + rest.size());
  }
  while (HasLine(current_ + 1)) {
  }
  if (out_) WriteRun();
}

void LineStream::Leave() const {
  const std::string_view text = replaced_ ? std::string_view(replacement_) : line_.text;
  if (!out_) return;
  if (replaced_ || !SameBreak(line_.lineBreak, breaks_.text)) return WriteOut(text, !line_.lineBreak.empty());
  if (text.data() != runEnd_) {
    WriteRun();
    runBegin_ = text.data();
  }
  runEnd_ = line_.Next();
}

void LineStream::MoveTo(int i) const {
  if (i == current_) return;
  if (i != current_ + 1) throw std::logic_error("a streamed text is read line after line");
  if (exists_ && current_ >= 0) Leave();
  ++current_;
  replaced_ = false;
  if (exists_ && !in_.NextInBlock(line_)) {
    if (out_) WriteRun();  // before the block it lies in is reused
    exists_ = in_.Next(line_);
  }
  // Lines are numbered by int, and the number after this one would not fit.
  if (exists_ && current_ == std::numeric_limits<int>::max()) throw CommandError(kTooManyLines);
  if (exists_) breaks_.Note(current_, line_.lineBreak);
}

}  // namespace vt
