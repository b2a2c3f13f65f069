#pragma once
// The real dialogs: QFileDialog and QMessageBox.
#include <QFileDialog>
#include <memory>

#include "app/Dialogs.h"

namespace vt::window {

class QtDialogs : public Dialogs {
 public:
  std::optional<QString> OpenFileName(QWidget* parent, const QString& title, const QString& startName,
                                      QString& filter) override;
  std::optional<QString> SaveFileName(QWidget* parent, const QString& title, const QString& startName,
                                      QString& filter) override;
  std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
  UnsavedWork AskToSave(QWidget* parent, const QString& title, const QString& documentName) override;
  bool Confirm(QWidget* parent, const QString& title, const QString& question) override;
  void Message(const QString& title, const QString& text) override;
  void Error(const QString& title, const QString& text) override;
};

// The file filters: first every form the tool reads (txt, YAML and libconfig
// databases, scripts), then each form alone, then all files.
inline const QString kServerFilesFilter = QStringLiteral("Server Files (*.txt *.yml *.conf)");
inline const QString kTextFilesFilter = QStringLiteral("Text Files (*.txt)");
inline const QString kYamlFilesFilter = QStringLiteral("YAML Databases (*.yml)");
inline const QString kConfFilesFilter = QStringLiteral("libconfig Databases (*.conf)");
inline const QString kAllFilesFilter = QStringLiteral("All Files (*)");

// The file dialog as Load (AcceptOpen) and Save As (AcceptSave) show it, set
// up but not shown.
std::unique_ptr<QFileDialog> NewFileDialog(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode,
                                           const QString& startName, const QString& filter);

}  // namespace vt::window
