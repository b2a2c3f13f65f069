#pragma once
// The working text of the window, with no Qt: its lines and their breaks, the
// file it belongs to, whether it holds unsaved work, and its undo history.
// Commands work on it as on any line list; the window only shows it.
#include <optional>
#include <string>
#include <vector>

#include "files/FileOps.h"
#include "text/LineList.h"
#include "text/TextLines.h"

namespace vt {

class Progress;

// The first and last line a change touched; first > last when none.
struct LineRange {
  int first = 0;
  int last = -1;
  bool Empty() const { return first > last; }
};

class Document : public LineList {
 public:
  // Reads the file; the history starts again and the text is saved as it
  // stands. Throws FileOpenError, the document unchanged.
  void Load(const std::string& path, FileOps& ops = FileOps::System());
  // Load, with the lines read already (ReadTextFile, on another thread).
  void Load(const std::string& path, TextLines lines);
  // Writes the text to path and takes it as the document's file. Throws
  // FileCreateError, the document unchanged: its work still unsaved; and
  // Cancelled when progress asked to stop, the file as it was.
  void SaveAs(const std::string& path, FileOps& ops = FileOps::System(), Progress* progress = nullptr);
  // The file the text was loaded from or saved to; empty before either.
  const std::string& Path() const { return path_; }
  // Whether the text differs from what was loaded or last saved, undo and
  // redo counted: undoing back to the saved point leaves nothing unsaved.
  bool Modified() const { return !savedAt_ || *savedAt_ != done_; }

  int Count() const override { return lines_.Count(); }
  std::string_view Line(int i) const override;
  void Replace(int i, std::string_view text) override;
  const LineBreaks& Breaks() const override { return lines_.Breaks(); }
  bool EndsWithLoneCr(int i) const override { return lines_.EndsWithLoneCr(i); }

  // The undo history. A step is the lines one command replaced, each with
  // the span of the text it had: the loaded buffer and the arena of
  // replaced lines are kept while the document lives, so a step costs 24
  // bytes a changed line and undo copies no text.
  //
  // Replace records into a step from BeginStep to EndStep. A step that
  // replaced a line goes into the history under `name`, and drops the steps
  // undone before it; one that replaced none is no step. Returns the lines
  // the step replaced (a line replaced twice, not in a row, counts twice).
  void BeginStep();
  int EndStep(const std::string& name);
  // Ends the step by taking back every line it replaced: the text and the
  // history stand as they did at BeginStep (a command the user stopped).
  void AbandonStep();
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The name of the step Undo or Redo would take back or do again.
  const std::string& UndoName() const;
  const std::string& RedoName() const;
  void Undo();
  void Redo();
  // The lines replaced, undone or redone since the last call: what a view
  // must show again.
  LineRange TakeChangedLines();
  // The memory the history holds beyond the text.
  size_t HistoryBytes() const;

 private:
  struct Change {
    int line;
    TextLines::Span span;  // the text the line does not show now
  };
  struct Step {
    std::string name;
    std::vector<Change> changes;
  };

  // Exchanges the step's spans with the lines', last change first, and
  // reverses its order: undo and redo are then the same call.
  void Exchange(Step& step);
  void NoteChanged(int line);

  TextLines lines_;
  std::string path_;
  std::vector<Step> steps_;
  size_t done_ = 0;                    // steps_[0, done_) stand in the text
  std::optional<size_t> savedAt_ = 0;  // done_ when last loaded or saved; none once that step is gone
  bool recording_ = false;
  std::vector<Change> pending_;  // the step being recorded
  LineRange changed_;
};

}  // namespace vt
