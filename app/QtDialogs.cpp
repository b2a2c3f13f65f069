#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "app/Dialogs.h"

namespace {

void ShowCentred(QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok);
  box.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    box.move(screen->availableGeometry().center() - box.rect().center());
  }
  box.exec();
}

}  // namespace

std::optional<QString> QtDialogs::ChooseFile(QWidget* parent, const QString& title, const QString& startName) {
  // The one dialog of the window opens and saves: its button reads as for
  // opening, and a name that does not exist yet may be typed.
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*.*)")});
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setSizeGripEnabled(true);
  if (!startName.isEmpty()) dialog.selectFile(startName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

void QtDialogs::Message(const QString& title, const QString& text) {
  ShowCentred(QMessageBox::NoIcon, title, text);
}

void QtDialogs::Error(const QString& title, const QString& text) { ShowCentred(QMessageBox::Critical, title, text); }
