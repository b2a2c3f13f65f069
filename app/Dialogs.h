#pragma once
// Every file dialog and message box of the window goes through this, so tests
// can answer them without ever blocking.
#include <QString>
#include <optional>

class QWidget;

namespace vt::window {

class Dialogs {
 public:
  enum class UnsavedWork { Save, Discard, Cancel };

  virtual ~Dialogs() = default;
  // The file dialogs start at startName (a file or a folder) with `filter`
  // chosen, and on return `filter` holds the one the user chose. Nothing
  // when the user cancels.
  // Loading: an open dialog, for a file that exists.
  virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& title, const QString& startName,
                                              QString& filter) = 0;
  // Saving: a save dialog that takes new names and asks before replacing a file.
  virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& title, const QString& startName,
                                              QString& filter) = 0;
  // A folder that exists, starting at startFolder. Nothing when the user cancels.
  virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& startFolder) = 0;
  // The question before unsaved work would be lost: save, discard or cancel.
  virtual UnsavedWork AskToSave(QWidget* parent, const QString& title, const QString& documentName) = 0;
  // A question that guards against a mistake: Yes or No, No the default.
  // True for Yes.
  virtual bool Confirm(QWidget* parent, const QString& title, const QString& question) = 0;
  // A modal message: the text, the title as caption, no icon, OK, centred.
  virtual void Message(const QString& title, const QString& text) = 0;
  // The standard error box: stop icon, OK.
  virtual void Error(const QString& title, const QString& text) = 0;
};

}  // namespace vt::window
