#pragma once
// Every file dialog and message box of the window goes through this, so tests
// can answer them without ever blocking.
#include <QString>
#include <optional>

class QWidget;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The file dialog for loading and saving alike, starting at startName;
  // nothing when the user cancels.
  virtual std::optional<QString> ChooseFile(QWidget* parent, const QString& title, const QString& startName) = 0;
  // A modal message: the text, the title as caption, no icon, OK, centred.
  virtual void Message(const QString& title, const QString& text) = 0;
  // The standard error box: stop icon, OK.
  virtual void Error(const QString& title, const QString& text) = 0;
};

// The real dialogs.
class QtDialogs : public Dialogs {
 public:
  std::optional<QString> ChooseFile(QWidget* parent, const QString& title, const QString& startName) override;
  void Message(const QString& title, const QString& text) override;
  void Error(const QString& title, const QString& text) override;
};
