/*
 * An undo step that swaps the recorded line texts on undo and on each redo after the first.
 */
#include "app/LinesStep.h"

#include "app/WaitCursor.h"

namespace vt::window {

LinesStep::LinesStep(const QString& command, vt::LineChanges changes, LineListBox& lines)
    : QUndoCommand(command), changes_(std::move(changes)), lines_(lines) {
  changes_.Seal();
}

void LinesStep::redo() {
  // push calls redo at once, when the changes already stand.
  if (!pushed_) {
    pushed_ = true;
    return;
  }
  Exchange();
}

void LinesStep::Exchange() {
  WaitCursor wait;
  changes_.Exchange(lines_);
  lines_.FlushChanges();
}

}  // namespace vt::window
