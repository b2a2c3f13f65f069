#include "text/LineStream.h"

#include <limits>
#include <stdexcept>

#include "text/Errors.h"

namespace vt {

int LineStream::Count() const { throw std::logic_error("a streamed text has no line count"); }

bool LineStream::HasLine(int i) const {
  MoveTo(i);
  return exists_;
}

std::string_view LineStream::Line(int i) const {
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

void LineStream::Assign(TextLines) { throw std::logic_error("a streamed text cannot be assigned"); }

void LineStream::Finish() {
  while (HasLine(current_ + 1)) {
  }
}

void LineStream::MoveTo(int i) const {
  if (i == current_) return;
  if (i != current_ + 1) throw std::logic_error("a streamed text is read line after line");
  if (exists_ && current_ >= 0 && out_) {
    out_->Append(replaced_ ? std::string_view(replacement_) : line_.text);
    if (!line_.lineBreak.empty()) out_->Append(breaks_.text);
  }
  ++current_;
  replaced_ = false;
  exists_ = exists_ && in_.Next(line_);
  // Lines are numbered by int, and the number after this one would not fit.
  if (exists_ && current_ == std::numeric_limits<int>::max()) throw CommandError(kTooManyLines);
  if (exists_) breaks_.Note(current_, line_.lineBreak);
}

}  // namespace vt
