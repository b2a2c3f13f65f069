#pragma once
// The main window's controls, menus and actions, as a form class of Qt
// Designer holds them: built once by the window (MainWindowSetup.cpp), then
// reached by name by its handlers and by the GUI tests, which drive the window
// through them.
#include <QLabel>
#include <QList>
#include <QToolButton>

#include "app/ElidedLabel.h"
#include "app/LineView.h"
#include "app/LogListBox.h"
#include "app/LogoImage.h"
#include "app/RadioGroup.h"

class QAction;
class QMenu;
class QProgressBar;
class QSplitter;

namespace vt::window {

struct MainWindowParts {
  // Controls, in the original layout.
  RadioGroup* fileTypeGroup = nullptr;
  RadioGroup* itemNameGroup = nullptr;
  QToolButton* goButton = nullptr;
  QToolButton* scriptCheckButton = nullptr;
  QToolButton* addCommentsButton = nullptr;
  LogoImage* logo = nullptr;
  ElidedLabel* fileLabel = nullptr;
  // Where each half of the dictionaries came from; the tooltip lists every
  // file read.
  ElidedLabel* mobDictionaryLabel = nullptr;
  ElidedLabel* itemDictionaryLabel = nullptr;
  QLabel* checkLogLabel = nullptr;
  LineView* textView = nullptr;
  LineView* mobDictionaryView = nullptr;
  LineView* itemDictionaryView = nullptr;
  LogListBox* checkLog = nullptr;
  // The text on the left, the log and dictionaries on the right; and those
  // three one over another.
  QSplitter* panes = nullptr;
  QSplitter* logAndDictionaries = nullptr;

  // What a desktop tool has besides: recent files, undo, a status line.
  QMenu* fileMenu = nullptr;
  QMenu* recentFilesMenu = nullptr;
  QMenu* editMenu = nullptr;
  QMenu* commandsMenu = nullptr;  // the commands of the file-type group
  QMenu* toolsMenu = nullptr;     // the commands that are no file type
  QMenu* helpMenu = nullptr;
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;
  QAction* saveAction = nullptr;  // to the file the text belongs to; Save As without one
  QAction* aboutAction = nullptr;
  QAction* resetLayoutAction = nullptr;
  // The items of View > Encoding, in the order of Encodings().
  QList<QAction*> encodingActions;
  QLabel* statusLabel = nullptr;
  QLabel* encodingLabel = nullptr;  // in the status line: the encoding the text is shown in
  // In the status line while long work runs: lines done of all, and Stop
  // (Escape), which takes back what the work did.
  QProgressBar* progressBar = nullptr;
  QToolButton* stopButton = nullptr;
  QAction* stopAction = nullptr;

  // The action list, in its order: a shared shortcut belongs to the first.
  // It holds the action of every command of the command table too
  // (MainWindow::CommandAction).
  QList<QAction*> actionList;
  QAction* reloadDictionariesAction = nullptr;
  QAction* loadFileAction = nullptr;
  QAction* exitAction = nullptr;
  QAction* saveAsAction = nullptr;
  QAction* goAction = nullptr;
  QAction* lintServerFolderAction = nullptr;  // every script a server loads, the working text untouched
  // Where the dictionaries come from: a folder, the server's mode, the
  // client's table of item names.
  QAction* chooseDictionariesAction = nullptr;
  QAction* preRenewalAction = nullptr;
  QAction* chooseClientNamesAction = nullptr;
  QAction* forgetClientNamesAction = nullptr;
};

}  // namespace vt::window
