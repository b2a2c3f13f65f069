#include "text/LineStream.h"

#include <limits>
#include <stdexcept>

#include "files/Errors.h"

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
  for (int i = current_ + 1; edit != edits.end() && HasLine(i); ++i) {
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

void LineStream::Finish() {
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
