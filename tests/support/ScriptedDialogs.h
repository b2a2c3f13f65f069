#pragma once
// Dialogs that answer from a script and record every box, so tests and
// benchmarks drive the real window without ever blocking on a modal dialog.
#include <QApplication>
#include <QCursor>
#include <QStringList>
#include <QThread>
#include <deque>
#include <functional>
#include <vector>

#include "app/Dialogs.h"

namespace vt::test {

class ScriptedDialogs : public window::Dialogs {
 public:
  std::optional<QString> OpenFileName(QWidget*, const QString& title, const QString& startName,
                                      QString& filter) override {
    return Choose(title, startName, filter);
  }
  std::optional<QString> SaveFileName(QWidget*, const QString& title, const QString& startName,
                                      QString& filter) override {
    return Choose(title, startName, filter);
  }
  // Answered from `answers` too; its start folder is recorded in startNames.
  std::optional<QString> ChooseFolder(QWidget*, const QString& title, const QString& startFolder) override {
    QString noFilter;
    return Choose(title, startFolder, noFilter);
  }
  UnsavedWork AskToSave(QWidget*, const QString& title, const QString& documentName) override {
    captions.push_back(title);
    questions.push_back(documentName);
    if (unsavedAnswers.empty()) return UnsavedWork::Cancel;
    const UnsavedWork answer = unsavedAnswers.front();
    unsavedAnswers.pop_front();
    return answer;
  }
  bool Confirm(QWidget*, const QString& title, const QString& question) override {
    QThread::msleep(boxOpenMs);
    captions.push_back(title);
    confirmations.push_back(question);
    if (confirmAnswers.empty()) return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
  }
  void Message(const QString& title, const QString& text) override {
    QThread::msleep(boxOpenMs);
    captions.push_back(title);
    messages.push_back(text);
    waitCursorAtMessage.push_back(QApplication::overrideCursor() != nullptr &&
                                  QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    if (whileMessageShows) whileMessageShows();
  }
  void Error(const QString& title, const QString& text) override {
    captions.push_back(title);
    errors.push_back(text);
  }

  std::deque<std::optional<QString>> answers;  // file names; nothing: the user cancels
  std::deque<UnsavedWork> unsavedAnswers;      // none left: the user cancels
  std::deque<bool> confirmAnswers;             // none left: the user says No
  unsigned long boxOpenMs = 0;                 // how long the user takes to read a message or answer a question
  std::function<void()> whileMessageShows;     // what the user does before closing a message
  QString chosenFilter;                        // the filter the user picks, when not empty
  QStringList titles, startNames, startFilters, messages, errors, captions, questions, confirmations;
  std::vector<bool> waitCursorAtMessage;

 private:
  std::optional<QString> Choose(const QString& title, const QString& startName, QString& filter) {
    titles.push_back(title);
    startNames.push_back(startName);
    startFilters.push_back(filter);
    if (answers.empty()) return std::nullopt;
    const std::optional<QString> answer = answers.front();
    answers.pop_front();
    if (answer && !chosenFilter.isEmpty()) filter = chosenFilter;
    return answer;
  }
};

}  // namespace vt::test
