#pragma once
// One command's changes to the working text as a step of the undo history.
// The step holds one text for each changed line: the old one while the
// command's work stands, the new one once it is undone.
#include <QUndoCommand>

#include "app/LineListBox.h"
#include "text/LineChanges.h"

namespace vt::window {

class LinesStep : public QUndoCommand {
 public:
  // The command has already changed the lines; pushing the step does nothing more.
  LinesStep(const QString& command, vt::LineChanges changes, LineListBox& lines);

  void undo() override { Exchange(); }
  void redo() override;

  const vt::LineChanges& Changes() const { return changes_; }

 private:
  void Exchange();

  vt::LineChanges changes_;
  LineListBox& lines_;
  bool pushed_ = false;
};

}  // namespace vt::window
