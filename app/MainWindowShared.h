#pragma once
// What the main window's files share; nothing else includes it.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/MainWindow.h"

namespace vt::window {

// Texts of the command table, which are ASCII.
inline QString TableText(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The error box's text for the error being handled: the tool's text, then
// the system's reason where it gave one. Called in a catch block only.
QString CaughtErrorText();

// The progress bar's words for a command or a save.
QString LinesText(int64_t done, int64_t total);

// The commands' message boxes. The working text shows what was rewritten so
// far before a box appears.
// A message about a line of the working text says which, and goes to the
// Check Log too, where selecting it leads to that line. See docs/behaviour.md,
// "A message names its line".
class MainWindow::MessagePrompt : public vt::Prompt {
 public:
  enum class Lines { OfTheText, OfAnotherFile };
  MessagePrompt(MainWindow& form, Lines lines) : form_(form), lines_(lines) {}
  void Show(const std::string& text, int line) override {
    if (lines_ == Lines::OfAnotherFile || line == vt::kNoLine) return form_.ShowMessage(text);
    form_.checkLog->Add(text, line, vt::EntryKind::Problem);
    form_.ShowMessage(text + " (line " + std::to_string(line + 1) + ")");
  }

 private:
  MainWindow& form_;
  Lines lines_;
};

}  // namespace vt::window
