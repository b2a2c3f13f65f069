#pragma once
// Dialogs that answer from a script and record every box, so tests and
// benchmarks drive the real window without ever blocking on a modal dialog.
#include <QStringList>
#include <deque>

#include "app/Dialogs.h"

class ScriptedDialogs : public Dialogs {
 public:
  std::optional<QString> ChooseFile(QWidget*, const QString& title, const QString& startName) override {
    titles.push_back(title);
    startNames.push_back(startName);
    if (answers.empty()) return std::nullopt;
    const bool cancelled = !answers.front().has_value();
    const QString name = cancelled ? QString() : *answers.front();
    answers.pop_front();
    if (cancelled) return std::nullopt;
    return name;
  }
  void Message(const QString& title, const QString& text) override {
    captions.push_back(title);
    messages.push_back(text);
  }
  void Error(const QString& title, const QString& text) override {
    captions.push_back(title);
    errors.push_back(text);
  }

  std::deque<std::optional<QString>> answers;  // nothing: the user cancels
  QStringList titles, startNames, messages, errors, captions;
};
