// The main window's work: commands and other long work run with progress
// and Stop, as undo steps; undo and redo; messages and the error box; the
// Check Log's way to the lines and files it names; Help.
#include "app/MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QProgressBar>
#include <algorithm>
#include <exception>
#include <optional>

#include "app/DisplayText.h"
#include "app/MainWindowShared.h"
#include "app/UserGuide.h"
#include "app/WaitCursor.h"
#include "commands/BackgroundRun.h"
#include "commands/CommandSummary.h"
#include "commands/FileShape.h"
#include "commands/MissingNames.h"
#include "commands/ServerRun.h"
#include "dict/DictionaryFiles.h"
#include "files/Errors.h"

namespace vt::window {

namespace {

// A dictionary file that does not parse, for the error box.
std::string DictionaryErrorText(const vt::DictionaryError& error) {
  return error.File() + ", line " + std::to_string(error.Line() + 1) + ": " + error.what();
}

// The findings of a lint of a server's scripts, as Check Log entries: they
// are about other files than the working text, and lead to their own.
struct ServerFindings : vt::ServerRunReport {
  void Finding(const std::string& file, int line, const vt::EntryText& text, vt::EntryKind kind) override {
    // Shown in the automatic encoding, beside its file's name.
    entries.push_back({vt::FileLineText(file, line, vt::PrintedBytes(text)), line, kind, file});
  }
  void FileError(const std::string& file, const std::string& message) override {
    Finding(file, vt::kNoLine, message, vt::EntryKind::Problem);
  }
  std::vector<LogEntry> entries;
};

// How often the window shows how far long work has come, in milliseconds.
constexpr int kProgressPaceMs = 50;

// The progress bar's words for a lint.
QString ScriptsText(int64_t done, int64_t total) {
  return QStringLiteral("%1 of %2 files").arg(QLocale().toString(done), QLocale().toString(total));
}

}  // namespace

QString CaughtErrorText() {
  try {
    throw;
  } catch (const vt::DictionaryError& e) {
    return ErrorBoxText(DictionaryErrorText(e));
  } catch (const vt::CommandError& e) {
    QString text = ErrorBoxText(e.what());
    if (!e.Reason().empty()) text += QStringLiteral("\n\n") + DisplayText(e.Reason());
    return text;
  } catch (const std::exception& e) {
    return ErrorBoxText(e.what());
  } catch (...) {
    return {};
  }
}

QString LinesText(int64_t done, int64_t total) {
  return QStringLiteral("%1 of %2 lines").arg(QLocale().toString(done), QLocale().toString(total));
}

bool MainWindow::RunAction(QAction* action, const std::function<void()>& work) {
  running_ = nullptr;
  cancelled_ = false;
  runEnd_ = vt::CommandEnd::Done;
  boxSeconds_ = 0;
  document_.BeginStep();
  const int problemsBefore = checkLog->ProblemsAdded();
  QElapsedTimer timer;
  timer.start();
  const bool completed = Guarded(work);

  const QString caption = running_ ? CommandCaption(*running_) : QString(action->text()).remove(QLatin1Char('&'));
  // Lines changed before an error make a step too: nothing is undone by itself.
  const int linesChanged = document_.EndStep(caption.toStdString());
  if (running_ && cancelled_) {
    ShowStatus(caption + QStringLiteral(": stopped, nothing changed"));
  } else if (running_) {
    vt::CommandOutcome outcome;
    outcome.rewrites = running_->Rewrites();
    outcome.linesChanged = linesChanged;
    outcome.problems = checkLog->ProblemsAdded() - problemsBefore;
    outcome.stopped = !completed || runEnd_ == vt::CommandEnd::Stopped;
    outcome.seconds = static_cast<double>(timer.elapsed()) / 1000.0 - boxSeconds_;
    ShowStatus(QString::fromStdString(vt::CommandSummary(caption.toStdString(), outcome)));
  }
  ShowHistory();
  return completed;
}

bool MainWindow::MayRun(const vt::Command& command) {
  const QString caption = CommandCaption(command);
  std::vector<std::string> questions;
  // See docs/behaviour.md, "A command asks before it runs without names".
  if (auto missing = vt::MissingNamesQuestion(command, tables_, caption.toStdString())) {
    questions.push_back(std::move(*missing));
  }
  // See docs/behaviour.md, "A command asks before it runs over a file of another shape".
  if (command.Rewrites()) {
    const vt::ShapeFit fit = vt::MeasureShape(command, document_);
    if (fit.Poor()) questions.push_back(vt::MismatchQuestion(command, fit, caption.toStdString()));
  }
  for (const std::string& question : questions) {
    if (!Answered([&] { return dialogs_.Confirm(this, title_, QString::fromStdString(question)); })) {
      ShowStatus(caption + QStringLiteral(": not run"));
      return false;
    }
  }
  return true;
}

void MainWindow::Execute(const vt::Command& command) {
  if (!MayRun(command)) return;
  running_ = &command;  // reported and undone under its own name, when GO runs it too
  MessagePrompt prompt(*this, MessagePrompt::Lines::OfTheText);
  // A server's root folder tells the linter every function its scripts define.
  const vt::DictionarySource source = ChosenSource();
  const vt::CallScope scope{vt::IsServerRoot(source.folder) ? source.folder : std::string(), source.mode, {}};
  const std::unique_ptr<vt::CommandCall> call = vt::StartCall(command, tables_, scope);
  const std::string file = LocalPath(documentName_);
  const vt::ItemNameStyle style = ItemStyle();  // the work's thread reads no widget
  // See docs/behaviour.md, "Long work shows progress and can be stopped".
  const bool ended = RunWatched(
      [&](vt::Log& log, vt::Prompt& workPrompt, vt::Progress& progress) {
        vt::CommandContext context{document_, tables_, log, workPrompt, style, codePage_, file, call.get()};
        context.progress = &progress;
        runEnd_ = vt::RunCommand(command, context);
      },
      *checkLog, prompt, {LinesText, document_.Count(), LateStop::Keep});
  if (ended) return;
  document_.AbandonStep();
  // The lines are the ones the view showed before: repainted, not measured again.
  document_.TakeChangedLines();
}

bool MainWindow::RunWatched(const std::function<void(vt::Log&, vt::Prompt&, vt::Progress&)>& work, vt::Log& log,
                            vt::Prompt& prompt, const Watch& watch) {
  vt::SharedProgress progress;
  progress.Report(0, watch.total);
  progress_ = &progress;
  const auto showProgress = [&] {
    // In thousandths: a file's bytes overflow the bar's int.
    const int64_t total = progress.Total();
    progressBar->setValue(total > 0 ? static_cast<int>(std::min<int64_t>(progress.Done() * 1000 / total, 1000)) : 0);
    progressBar->setFormat(watch.text(progress.Done(), total));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  // Shown at once, the bar and Stop are up before the work starts: a Stop
  // pressed then ends it before it begins.
  bool shown = progressDelay.count() == 0;
  if (shown) {
    ShowLongWork(true);
    showProgress();
  }
  vt::BackgroundRun run(log, prompt);
  run.Start([&] { work(run.WorkLog(), run.WorkPrompt(), progress); });
  QElapsedTimer waited;
  waited.start();
  try {
    // Until the delay is up the window only waits: a short command neither
    // flickers nor lets the user start another. Then it wakes a few times
    // a second: more often would take the work's time.
    for (bool ended = false; !ended;) {
      if (!shown && waited.elapsed() >= progressDelay.count()) {
        shown = true;
        ShowLongWork(true);
      }
      if (shown) showProgress();
      ended = run.Wait(std::chrono::milliseconds(shown ? kProgressPaceMs : 10));
    }
  } catch (...) {
    progress.Cancel();  // a message box that failed: the work is taken back
    while (!run.Wait(std::chrono::milliseconds(20))) {
    }
  }
  progress_ = nullptr;
  if (shown) ShowLongWork(false);
  try {
    run.Finish();
  } catch (const vt::Cancelled&) {
    cancelled_ = true;
    return false;
  }
  if (watch.late == LateStop::Drop && progress.CancelRequested()) {
    cancelled_ = true;
    return false;
  }
  return true;
}

bool MainWindow::RunWatched(const std::function<void(vt::Progress&)>& work, const Watch& watch) {
  vt::SilentLog log;
  vt::SilentPrompt prompt;
  return RunWatched([&](vt::Log&, vt::Prompt&, vt::Progress& progress) { work(progress); }, log, prompt, watch);
}

void MainWindow::ShowStopped(const QString& caption, const QString& outcome) {
  ShowStatus(caption + QStringLiteral(": stopped, ") + outcome);
}

void MainWindow::ShowLongWork(bool running) {
  // The text is not read while the work rewrites it; it shows again after.
  textView->Model().SetPaused(running);
  menuBar()->setEnabled(!running);
  centralWidget()->setEnabled(!running);
  if (running) {
    pausedActions_.clear();
    for (QAction* action : findChildren<QAction*>()) {
      if (action != stopAction && action->isEnabled()) pausedActions_ << action;
    }
    for (QAction* action : pausedActions_) action->setEnabled(false);
  } else {
    for (QAction* action : pausedActions_) action->setEnabled(true);
    pausedActions_.clear();
    textView->viewport()->update();
  }
  progressBar->setVisible(running);
  stopButton->setVisible(running);
  stopAction->setEnabled(running);
}

void MainWindow::ShowChangedLines() { textView->Model().RowsChanged(document_.TakeChangedLines()); }

void MainWindow::ShowHistory() {
  const auto caption = [](const QString& verb, const std::string& step) {
    return step.empty() ? verb : verb + QLatin1Char(' ') + QString::fromStdString(step);
  };
  undoAction->setText(caption(QStringLiteral("&Undo"), document_.UndoName()));
  undoAction->setEnabled(document_.CanUndo());
  redoAction->setText(caption(QStringLiteral("&Redo"), document_.RedoName()));
  redoAction->setEnabled(document_.CanRedo());
  setWindowModified(document_.Modified());
}

void MainWindow::Undo() {
  if (!document_.CanUndo()) return;
  MoveInHistory(QStringLiteral("Undone: ") + QString::fromStdString(document_.UndoName()),
                [this] { document_.Undo(); });
}

void MainWindow::Redo() {
  if (!document_.CanRedo()) return;
  MoveInHistory(QStringLiteral("Redone: ") + QString::fromStdString(document_.RedoName()),
                [this] { document_.Redo(); });
}

void MainWindow::MoveInHistory(const QString& status, const std::function<void()>& move) {
  {
    WaitCursor wait;
    move();
  }
  ShowChangedLines();
  ShowHistory();
  ShowStatus(status);
}

bool MainWindow::Guarded(const std::function<void()>& work) {
  WaitCursor wait;
  std::optional<QString> error;
  try {
    work();
  } catch (...) {
    error = CaughtErrorText();
  }
  // The lines rewritten before an error are shown behind its box.
  ShowChangedLines();
  if (error) dialogs_.Error(title_, *error);
  return !error;
}

void MainWindow::ShowMessage(const std::string& text) {
  ShowChangedLines();
  Answered([&] {
    dialogs_.Message(title_, DisplayText(text));
    return true;
  });
}

bool MainWindow::Answered(const std::function<bool()>& box) {
  QElapsedTimer open;
  open.start();
  const bool answer = box();
  boxSeconds_ += static_cast<double>(open.elapsed()) / 1000.0;  // the user's time, not the command's
  return answer;
}

void MainWindow::ShowStatus(const QString& text) { statusLabel->setText(text); }

QString MainWindow::CommandCaption(const vt::Command& command) const {
  return TableText(command.actionCaption).remove(QLatin1Char('&'));
}

vt::ItemNameStyle MainWindow::ItemStyle() const {
  return itemNameGroup->ItemIndex() == 0 ? vt::ItemNameStyle::Alias : vt::ItemNameStyle::Name;
}

void MainWindow::Go() {
  if (document_.Count() == 0) return ShowMessage("Please, load the file for translation first!");
  const vt::Command* command = vt::FileTypeCommand(fileTypeGroup->ItemIndex());
  if (!command) return ShowMessage("Please, select the file type first!");
  Execute(*command);
}

void MainWindow::CheckLogEntryChosen() {
  // See docs/behaviour.md, "Log entries lead to their line, the first line too".
  const LogEntry* entry = checkLog->SelectedEntry();
  if (entry == nullptr || entry->line == vt::kNoLine || !IsOfWorkingText(*entry)) return;
  textView->SelectLine(entry->line);  // past the end of the text: nothing
}

void MainWindow::CheckLogEntryClicked() {
  const LogEntry* entry = checkLog->SelectedEntry();
  if (entry == nullptr) return;
  if (IsOfWorkingText(*entry)) return CheckLogEntryChosen();
  // See docs/behaviour.md, "Log entries lead to their line, the first line too".
  // Copied: the entry is the log's, and the question about unsaved work
  // lets other events run.
  const QString file = QtPath(entry->file);
  const int line = entry->line;
  Guarded([&] {
    if (!MaySetTextAside()) return;
    LoadFile(file, LogAfterLoad::Keep);
    if (line != vt::kNoLine) textView->SelectLine(line);
  });
}

bool MainWindow::IsOfWorkingText(const LogEntry& entry) const {
  return entry.file.empty() ||
         (!document_.Path().empty() && QFileInfo(QtPath(entry.file)) == QFileInfo(QtPath(document_.Path())));
}

void MainWindow::LintServerFolder() {
  const vt::DictionarySource source = ChosenSource();
  const auto chosen = dialogs_.ChooseFolder(this, QStringLiteral("Choose the root folder of the server to lint"),
                                            vt::IsServerRoot(source.folder) ? dicFolder_ : QString());
  if (!chosen) return;
  // Kept until the lint ends: a folder the lint cannot start in, or a Stop,
  // leaves the Check Log as it was.
  ServerFindings findings;
  vt::ServerRunCount count;
  const std::string root = LocalPath(QDir::toNativeSeparators(*chosen));
  // The window's dictionaries name the items and monsters, even when they
  // come from another folder than the server's: the user chose them.
  const bool ended = RunWatched(
      [&](vt::Progress& progress) {
        count =
            vt::RunOverServerScripts(*vt::FindCommand("lint-script"), tables_, root, source.mode, findings, &progress);
      },
      {ScriptsText, 0, LateStop::Drop});
  if (!ended) return ShowStopped(QStringLiteral("Lint Server Folder"), QStringLiteral("the Check Log is as it was"));
  checkLog->Clear();
  for (LogEntry& entry : findings.entries) checkLog->Add(std::move(entry));
  ShowStatus(QString::fromStdString(vt::ServerRunSummary("Lint Server Folder", count)));
}

void MainWindow::ShowAbout() {
  // The servers' own licence: the tool reads their files and ships beside them.
  dialogs_.Message(title_, QStringLiteral("Vardanetool %1\nTranslates and checks the data files and NPC scripts "
                                          "of a Vardane game server.\n\nLicence: GNU General Public License, "
                                          "version 3 or later (GPL-3.0-or-later); no warranty.\n\n"
                                          "Dictionaries: %2\nQt %3")
                               .arg(QStringLiteral(VT_VERSION), QDir::toNativeSeparators(dicFolder_),
                                    QString::fromLatin1(qVersion())));
}

void MainWindow::ShowUserGuide() {
  const QStringList places = UserGuidePlaces(QCoreApplication::applicationDirPath());
  const auto found = std::find_if(places.begin(), places.end(), [](const QString& f) { return QFileInfo(f).isFile(); });
  if (found == places.end()) {
    return dialogs_.Error(title_, QStringLiteral("The user guide is not installed. Looked for:\n") +
                                      QDir::toNativeSeparators(places.join(QLatin1Char('\n'))));
  }
  auto* guide = findChild<UserGuideWindow*>();
  // Opened at what the window does: the top of the guide is about building it.
  if (!guide) guide = new UserGuideWindow(*found, QStringLiteral("What it does"), this);
  guide->show();
  guide->raise();
  guide->activateWindow();
}

void MainWindow::Exit() { close(); }

}  // namespace vt::window
