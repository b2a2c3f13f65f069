#pragma once
// The main window: the working text, the log, the dictionary views and the
// two choices, and one handler per command. Each handler hands the window's
// state to the core command that does the work.
//
// Its code, by concern: MainWindowSetup.cpp builds the controls, actions and
// menus and keeps the layout; MainWindow.cpp runs commands and work, with
// undo and the Check Log; MainWindowFiles.cpp loads and saves the working
// text (recent files, dropped files, encodings); MainWindowDictionaries.cpp
// loads the dictionaries the user chose.
#include <QList>
#include <QMainWindow>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Dialogs.h"
#include "app/MainWindowParts.h"
#include "app/WindowSettings.h"
#include "commands/CommandTable.h"
#include "dict/Dictionaries.h"
#include "document/Document.h"

class QSettings;

namespace vt::window {

// The parts are public, as a form's are, for the handlers and the GUI tests.
class MainWindow : public QMainWindow, public MainWindowParts {
  Q_OBJECT

 public:
  // dicFolder holds the dictionaries, unless the settings remember another
  // folder; the dictionaries are loaded before the constructor returns.
  // settings: what is remembered between runs.
  // codePage: the one the commands lower keywords in.
  // searchedFolders: where dicFolder was looked for, named when none of them
  // holds the dictionaries.
  MainWindow(Dialogs& dialogs, QSettings& settings, const std::string& dicFolder, const QString& title,
             const vt::AnsiCodePageTable& codePage, std::vector<std::string> searchedFolders = {},
             QWidget* parent = nullptr);

  // How long work runs before the progress bar shows and the window takes
  // nothing but Stop; 0 shows it at once.
  std::chrono::milliseconds progressDelay{500};

  const vt::NameTables& NameTables() const { return tables_; }
  // The working text, its file and its undo history.
  const vt::Document& WorkingText() const { return document_; }
  const QString& Title() const { return title_; }

  // The action of each command of the command table, in the table's order.
  const QList<QAction*>& CommandActions() const { return commandActions_; }
  // The action of the command of the table with that batch name, or null.
  QAction* CommandAction(std::string_view batchName) const;

  // Handlers of the actions that are no command of the table.
  void ReloadDictionaries();
  void ChooseAndLoadFile();
  void Exit();
  void SaveAs();
  void Save();
  void ShowAbout();
  void ShowUserGuide();
  // The window at its first size, each pane at its designed size.
  void ResetLayout();
  // Shows the working text's bytes in an encoding of Encodings(), and
  // remembers it for the text's file.
  void ChooseEncoding(int codePage);
  void ChooseDictionaries();
  void TogglePreRenewal();
  void ChooseClientNames();
  void ForgetClientNames();
  void LintServerFolder();
  void Undo();
  void Redo();
  // Loads a file given on the command line, dropped on the window or chosen
  // from the recent files, after asking about unsaved work.
  void OpenFile(const QString& fileName);
  // GO: the command of the chosen file type.
  void Go();
  // Selecting a log entry selects the line it concerns.
  void CheckLogEntryChosen();
  // Clicking one does too; an entry about another file loads that file first
  // (asking about unsaved work), and the Check Log stays.
  void CheckLogEntryClicked();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  using Handler = void (MainWindow::*)();
  class MessagePrompt;

  // Set-up and layout (MainWindowSetup.cpp). The parts, built in this order
  // by the constructor.
  void CreateControls();
  void CreateActions();
  void CreateMenus();
  void CreateStatusLine();
  QAction* AddAction(const char* name, const QString& caption, const QKeySequence& shortcut, Handler handler);
  QAction* AddAction(const QString& name, const QString& caption, const QKeySequence& shortcut,
                     const std::function<void()>& work);
  // The command's action, named, worded and with the key the table gives it.
  void AddCommandAction(const vt::Command& command);
  void SetDesignedPaneSizes();
  // The window's first size: the designed client area, the menu bar and the
  // status line.
  QSize FirstSize() const;

  // Commands and work (MainWindow.cpp).
  // Runs an action: one undo step when it changed lines; for a command of
  // the table, what it did in the status line. False when an error ended it.
  bool RunAction(QAction* action, const std::function<void()>& work);
  // Runs a command of the table over the working text.
  void Execute(const vt::Command& command);
  // Whether command may run: the user said Yes to every question the
  // dictionaries and the working text's shape raise. No stops it, and the
  // status line says so.
  bool MayRun(const vt::Command& command);
  QString CommandCaption(const vt::Command& command) const;
  vt::ItemNameStyle ItemStyle() const;
  // Shows the lines the last change of the working text touched.
  void ShowChangedLines();
  // Undo or redo (move), then what it changed and the status line's text.
  void MoveInHistory(const QString& status, const std::function<void()>& move);
  // The undo and redo items, and the title's mark of unsaved work, as the
  // history stands.
  void ShowHistory();
  // Runs work with the wait cursor; an error that ends it is shown in the
  // standard error box. False after an error.
  bool Guarded(const std::function<void()>& work);
  void ShowMessage(const std::string& text);
  // Shows a box that waits for the user and returns its answer; the time it
  // stands open is not the command's. See docs/behaviour.md, "A message names
  // its line".
  bool Answered(const std::function<bool()>& box);
  // How the progress bar words what long work has done of its total.
  using ProgressText = std::function<QString(int64_t done, int64_t total)>;
  // What becomes of work that ended although the user had asked it to stop:
  // a command's lines are kept (it ran to its end), the text read by a load
  // or the findings of a lint are dropped (nothing of them is used yet).
  enum class LateStop { Keep, Drop };
  struct Watch {
    ProgressText text;
    int64_t total;  // what the bar shows before the work's first report
    LateStop late;
  };
  // Runs work off the interface thread, with the progress bar and Stop once
  // it takes longer than progressDelay; log and prompt are the ones the
  // work reports to. An error that ended it is thrown here. True when it
  // ran to its end, false when the user stopped it (nothing of it stays).
  bool RunWatched(const std::function<void(vt::Log&, vt::Prompt&, vt::Progress&)>& work, vt::Log& log,
                  vt::Prompt& prompt, const Watch& watch);
  // RunWatched for work that has no log or messages.
  bool RunWatched(const std::function<void(vt::Progress&)>& work, const Watch& watch);
  // The status line after work the user stopped.
  void ShowStopped(const QString& caption, const QString& outcome);
  // The window while long work runs: a progress bar and Stop, everything
  // else disabled; and back.
  void ShowLongWork(bool running);
  void ShowStatus(const QString& text);
  // Whether entry concerns the working text (also as the file it names).
  bool IsOfWorkingText(const LogEntry& entry) const;

  // The working text's file (MainWindowFiles.cpp).
  // True when the working text holds no unsaved work, or the user saved it
  // or chose to discard it.
  bool MaySetTextAside();
  // Keep: the Check Log and the status line stay, for a file an entry leads to.
  enum class LogAfterLoad { Clear, Keep };
  void LoadFile(const QString& fileName, LogAfterLoad log = LogAfterLoad::Clear);
  // Saves the working text to path; false when the user stopped it.
  bool SaveTo(const std::string& path);
  // A name chosen in a file dialog: the next dialog starts from it.
  void RememberChoice(const QString& fileName);
  // The file the working text now belongs to: title and recent files.
  void SetDocument(const QString& fileName);
  void RefreshRecentFiles();
  // Shows the working text in codePage, with its item of View > Encoding
  // checked.
  void ShowInEncoding(int codePage);

  // The dictionaries (MainWindowDictionaries.cpp).
  void LoadDictionariesAtStart();
  // The folder, mode and client's table the window's choices name.
  vt::DictionarySource ChosenSource() const;
  // A half's source in its label and its notes in the Check Log; the status
  // line's words for it.
  // names: how many the half's table holds.
  QString ShowLoad(ElidedLabel& label, const QString& half, const vt::DictionaryLoad& load, size_t names);
  void SetClientItemNames(const QString& fileName);
  // Loads the dictionaries a changed choice (folder, mode, client's names)
  // names; remember keeps it for the next start once they load. When they do
  // not, takeBack restores the choice before and its dictionaries are loaded
  // again, and the error goes on to the error box.
  void ReloadChosen(const std::function<void()>& remember, const std::function<void()>& takeBack);

  Dialogs& dialogs_;
  WindowSettings settings_;
  const QString defaultDicFolder_;
  const std::vector<std::string> searchedFolders_;
  QString dicFolder_;        // the one the dictionaries are loaded from
  QString clientItemNames_;  // empty: the folder's own table, when it has one
  const QString title_;
  const vt::AnsiCodePageTable& codePage_;
  vt::NameTables tables_;
  // What the views show.
  vt::Document document_;
  vt::LineBuffer mobDictionaryLines_;
  vt::LineBuffer itemDictionaryLines_;
  QString dialogFileName_;  // the dialogs start from the name last chosen
  QString fileFilter_;
  QString documentName_;
  QList<QAction*> commandActions_;
  const vt::Command* running_ = nullptr;          // the command RunAction reports and records
  vt::CommandEnd runEnd_ = vt::CommandEnd::Done;  // how it ended
  bool cancelled_ = false;                        // the user stopped it
  vt::SharedProgress* progress_ = nullptr;        // of the work running, while it runs
  QList<QAction*> pausedActions_;                 // disabled while long work runs
  double boxSeconds_ = 0;                         // its message and question boxes stood open, not its time
  bool shown_ = false;                            // the splitters are put where they were left on first show
  bool resetPending_ = false;                     // Reset Layout waits for the window to reach its first size
};

}  // namespace vt::window
