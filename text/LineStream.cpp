#include "text/LineStream.h"

#include <algorithm>
#include <cstring>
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
  if (Held(i)) return true;
  MoveTo(i);
  return exists_;
}

std::string_view LineStream::OtherLine(int i) const {
  if (const HeldLine* held = Held(i)) return held->text;
  MoveTo(i);
  if (!exists_) throw std::out_of_range("line index");
  return replaced_ ? std::string_view(replacement_) : line_.text;
}

void LineStream::Replace(int i, std::string_view text) {
  if (HeldLine* held = Held(i)) {
    held->text = Keep(text);
    changed_ = true;
    return;
  }
  if (i != current_) throw std::logic_error("only the current line of a stream can be replaced");
  if (!exists_) throw std::out_of_range("line index");
  replacement_.assign(text);
  replaced_ = true;
  changed_ = true;
}

void LineStream::Take(int i, std::string& text) {
  if (Held(i) || i != current_ || !exists_) return LineList::Take(i, text);  // Replace's cases
  replacement_.swap(text);
  text.clear();
  replaced_ = true;
  changed_ = true;
}

void LineStream::Hold() {
  if (holdFrom_ < 0) holdFrom_ = current_ < 0 ? 0 : current_;
}

void LineStream::Release() {
  for (const HeldLine& line : held_) WriteOut(line.text, line.lineBreak);
  held_.clear();
  heldBytes_.clear();
  heldNext_ = nullptr;
  heldFree_ = 0;
  holdFrom_ = -1;
}

std::string_view LineStream::Keep(std::string_view text) const {
  if (text.size() > heldFree_) {
    // A line longer than a block gets a block of its own.
    const size_t size = std::max(text.size(), kFileBlock);
    heldBytes_.push_back(AllocateBytes(size));
    heldNext_ = heldBytes_.back().get();
    heldFree_ = size;
  }
  if (!text.empty()) std::memcpy(heldNext_, text.data(), text.size());
  const std::string_view kept(heldNext_, text.size());
  heldNext_ += text.size();
  heldFree_ -= text.size();
  return kept;
}

LineStream::HeldLine* LineStream::Held(int i) const {
  if (holdFrom_ < 0 || i < holdFrom_ || i >= current_) return nullptr;
  return &held_[static_cast<size_t>(i - holdFrom_)];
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
  Release();
  while (HasLine(current_ + 1)) {
  }
  if (out_) WriteRun();
}

void LineStream::Leave() const {
  const std::string_view text = replaced_ ? std::string_view(replacement_) : line_.text;
  if (holdFrom_ >= 0) return held_.push_back({Keep(text), !line_.lineBreak.empty()});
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
