#include "document/Document.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "text/TextFile.h"
#include "text/TextSave.h"

namespace vt {

void Document::Load(const std::string& path, FileOps& ops) { Load(path, ReadTextFile(path, ops)); }

void Document::Load(const std::string& path, TextLines lines) {
  lines_ = std::move(lines);
  lines_.KeepReplacedBytes();
  path_ = path;
  steps_.clear();
  done_ = 0;
  savedAt_ = 0;
  recording_ = false;
  pending_.clear();
  changed_ = {};
}

void Document::SaveAs(const std::string& path, FileOps& ops, Progress* progress) {
  WriteTextFile(path, *this, ops, progress);
  path_ = path;
  savedAt_ = done_;
}

std::string_view Document::Line(int i) const {
  if (i < 0 || i >= Count()) throw std::out_of_range("line index");
  return lines_[i];
}

void Document::Replace(int i, std::string_view text) {
  if (i < 0 || i >= Count()) throw std::out_of_range("line index");
  // A line replaced again right away keeps the text it had first.
  if (recording_ && (pending_.empty() || pending_.back().line != i)) pending_.push_back({i, lines_.SpanOf(i)});
  lines_.Replace(i, text);
  NoteChanged(i);
}

void Document::NoteChanged(int line) {
  if (changed_.Empty()) changed_ = {line, line};
  changed_.first = std::min(changed_.first, line);
  changed_.last = std::max(changed_.last, line);
}

LineRange Document::TakeChangedLines() { return std::exchange(changed_, LineRange{}); }

void Document::BeginStep() {
  // Room for a change of every line, taken from the system but not touched:
  // a command that changes them all writes its step once, with no copy as it
  // grows, and one that changes a few gives the room back at the end.
  pending_.clear();
  pending_.reserve(static_cast<size_t>(Count()));
  recording_ = true;
}

int Document::EndStep(const std::string& name) {
  if (!recording_) return 0;
  recording_ = false;
  const int count = static_cast<int>(pending_.size());
  if (count == 0) {
    pending_ = {};
    return 0;
  }
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  if (savedAt_ && *savedAt_ > done_) savedAt_.reset();  // the saved text can no longer come back
  pending_.shrink_to_fit();
  steps_.push_back({name, std::move(pending_)});
  pending_ = {};
  ++done_;
  return count;
}

void Document::AbandonStep() {
  if (!recording_) return;
  recording_ = false;
  Step step{{}, std::move(pending_)};
  Exchange(step);
  pending_ = {};
}

const std::string& Document::UndoName() const {
  static const std::string none;
  return CanUndo() ? steps_[done_ - 1].name : none;
}

const std::string& Document::RedoName() const {
  static const std::string none;
  return CanRedo() ? steps_[done_].name : none;
}

void Document::Undo() {
  if (CanUndo()) Exchange(steps_[--done_]);
}

void Document::Redo() {
  if (CanRedo()) Exchange(steps_[done_++]);
}

void Document::Exchange(Step& step) {
  for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
    change->span = lines_.Exchange(change->line, change->span);
    NoteChanged(change->line);
  }
  std::reverse(step.changes.begin(), step.changes.end());
}

size_t Document::HistoryBytes() const {
  size_t bytes = steps_.capacity() * sizeof(Step) + pending_.capacity() * sizeof(Change);
  for (const Step& step : steps_) bytes += step.name.capacity() + step.changes.capacity() * sizeof(Change);
  return bytes;
}

}  // namespace vt
