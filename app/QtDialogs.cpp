/*
 * Shows the window's modal dialogs through Qt: open and save file pickers, a folder picker, the
 * save, discard or cancel question, a yes or no question, and centred message and error boxes.
 * Every entry point holds a NormalCursor while its dialog is open, so a wait cursor set by a
 * running command turns into an arrow and comes back when the dialog closes. Open and save both go
 * through ChooseFile, which builds its dialog with NewFileDialog and writes the chosen name filter
 * back into the caller's filter, so the next dialog starts on that filter.
 */
#include "app/QtDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace vt::window {

namespace {

// A dialog shown while a command runs gets the normal cursor, not the
// command's wait cursor.
class NormalCursor {
 public:
  // active_ records whether an override cursor was already set; only then is an arrow pushed, so
  // the destructor pops just the cursor it pushed and leaves a window with no override cursor
  // alone.
  NormalCursor() : active_(QApplication::overrideCursor() != nullptr) {
    if (active_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~NormalCursor() {
    if (active_) QApplication::restoreOverrideCursor();
  }
  // A copy would restore the override cursor a second time for a single push.
  NormalCursor(const NormalCursor&) = delete;
  NormalCursor& operator=(const NormalCursor&) = delete;

 private:
  bool active_;
};

void ShowCentred(QMessageBox::Icon icon, const QString& title, const QString& text) {
  NormalCursor cursor;
  QMessageBox box(icon, title, text, QMessageBox::Ok);
  box.adjustSize();
  // The box is centred on the primary screen's free area, not on a parent. For example, a free
  // area of 1920x1040 has its centre at (960,520); a 300x120 box has its centre at (150,60), so it
  // moves to (810,460). With no primary screen, Qt places the box itself.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    box.move(screen->availableGeometry().center() - box.rect().center());
  }
  box.exec();
}

std::optional<QString> ChooseFile(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode,
                                  const QString& startName, QString& filter) {
  NormalCursor cursor;
  const auto dialog = NewFileDialog(parent, title, mode, startName, filter);
  // A cancelled dialog, or one with nothing selected, returns nullopt and leaves filter as it was.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  filter = dialog->selectedNameFilter();
  return dialog->selectedFiles().first();
}

}  // namespace

std::unique_ptr<QFileDialog> NewFileDialog(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode,
                                           const QString& startName, const QString& filter) {
  auto dialog = std::make_unique<QFileDialog>(parent, title);
  dialog->setAcceptMode(mode);
  dialog->setNameFilters({kServerFilesFilter, kTextFilesFilter, kYamlFilesFilter, kConfFilesFilter, kAllFilesFilter});
  // An empty filter leaves the dialog on the first filter in the list, Server Files.
  if (!filter.isEmpty()) dialog->selectNameFilter(filter);
  if (mode == QFileDialog::AcceptOpen) {
    // A file that exists, and no default suffix: it would turn "README"
    // into "README.txt" and refuse the file.
    dialog->setFileMode(QFileDialog::ExistingFile);
  } else {
    // New names too; a name typed without an extension gets ".txt"; the
    // dialog asks before it replaces a file.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("txt"));
  }
  dialog->setSizeGripEnabled(true);
  // A folder as startName opens the dialog in that folder, and a file name is preselected; an
  // empty name keeps Qt's starting folder.
  if (QFileInfo(startName).isDir()) {
    dialog->setDirectory(startName);
  } else if (!startName.isEmpty()) {
    dialog->selectFile(startName);
  }
  return dialog;
}

std::optional<QString> QtDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& startName,
                                               QString& filter) {
  return ChooseFile(parent, title, QFileDialog::AcceptOpen, startName, filter);
}

std::optional<QString> QtDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& startName,
                                               QString& filter) {
  return ChooseFile(parent, title, QFileDialog::AcceptSave, startName, filter);
}

std::optional<QString> QtDialogs::ChooseFolder(QWidget* parent, const QString& title, const QString& startFolder) {
  NormalCursor cursor;
  const QString folder = QFileDialog::getExistingDirectory(parent, title, startFolder);
  // getExistingDirectory returns an empty string when the user cancels.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

Dialogs::UnsavedWork QtDialogs::AskToSave(QWidget* parent, const QString& title, const QString& documentName) {
  NormalCursor cursor;
  QMessageBox box(QMessageBox::Warning, title,
                  QStringLiteral("Do you want to save the changes to %1?").arg(documentName),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setInformativeText(QStringLiteral("Your changes will be lost if you don't save them."));
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return UnsavedWork::Save;
    case QMessageBox::Discard:
      return UnsavedWork::Discard;
    // Any other result, Cancel included, keeps the unsaved work and stops what asked.
    default:
      return UnsavedWork::Cancel;
  }
}

bool QtDialogs::Confirm(QWidget* parent, const QString& title, const QString& question) {
  NormalCursor cursor;
  QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
  // No is the default button, so pressing Enter does not confirm.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtDialogs::Message(const QString& title, const QString& text) { ShowCentred(QMessageBox::NoIcon, title, text); }

void QtDialogs::Error(const QString& title, const QString& text) { ShowCentred(QMessageBox::Critical, title, text); }

}  // namespace vt::window
