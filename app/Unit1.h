#pragma once
// The main window: the working text, the log, the dictionary views and the
// two choices, and one handler per command. Each handler hands the window's
// state to the core command that does the work.
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QToolButton>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Dialogs.h"
#include "app/ElidedLabel.h"
#include "app/LineListBox.h"
#include "app/LogListBox.h"
#include "app/LogoImage.h"
#include "app/RadioGroup.h"
#include "app/WindowSettings.h"
#include "dict/Dictionaries.h"

class QAction;
class QMenu;
class QSettings;
class QUndoStack;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // dicFolder holds mob_db.txt and item_db.txt; the dictionaries are loaded
  // before the constructor returns. settings: what is remembered between runs.
  TForm1(Dialogs& dialogs, QSettings& settings, std::string dicFolder, const QString& title,
         QWidget* parent = nullptr);

  // Controls, as designed.
  RadioGroup* RGFileType;
  RadioGroup* RGItemName;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;
  LogoImage* Image1;
  ElidedLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  LineListBox* ListBoxT;
  LineListBox* ListBoxM;
  LineListBox* ListBoxI;
  LogListBox* LBLog;
  QMenu* File;
  // What a desktop tool has besides: recent files, undo, a status line.
  QMenu* OpenRecent;
  QMenu* Edit;
  QAction* AUndo;
  QAction* ARedo;
  QUndoStack* UndoStack;
  QLabel* LabelStatus;

  // The action list, in its order: a shared shortcut belongs to the first.
  QList<QAction*> ActionList1;
  QAction* AReloadEngDB;
  QAction* ALoadFile;
  QAction* AExit;
  QAction* ATranslateMDB;
  QAction* ASaveFile;
  QAction* ATranslateMobs;
  QAction* ATranslate;
  QAction* ATranslateIDB;
  QAction* ATranslateIB;
  QAction* ATranslateMBMP;
  QAction* AFixScript;
  QAction* ACheckScriptForErrors;
  QAction* AAddComments;

  const vt::NameTables& NameTables() const { return tables_; }
  const QString& Title() const { return title_; }

  // Command handlers.
  void AReloadEngDBExecute();
  void ALoadFileExecute();
  void AExitExecute();
  void ATranslateMDBExecute();
  void ASaveFileExecute();
  void ATranslateMobsExecute();
  void ATranslateExecute();
  void ATranslateIDBExecute();
  void ATranslateIBExecute();
  void ATranslateMBMPExecute();
  void AFixScriptExecute();
  void ACheckScriptForErrorsExecute();
  void AAddCommentsExecute();
  // Selecting a log entry selects the line it concerns.
  void LBLogClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  using Handler = void (TForm1::*)();
  class MessagePrompt;

  // The commands of the file types, in the order of RGFileType's items.
  static const Handler kFileTypeCommands[];

  void CreateControls();
  void CreateActions();
  void CreateMenus();
  QAction* AddAction(const char* name, const QString& caption, const QKeySequence& shortcut, Handler handler);
  void FormCreate();
  // Runs a command: one undo step when it changed lines, what it did in the
  // status line. False when an error ended it.
  bool RunCommand(Handler handler);
  // Runs work with the wait cursor; an error that ends it is shown in the
  // standard error box. False after an error.
  bool Guarded(const std::function<void()>& work);
  void ShowMessage(const std::string& text);
  void ShowStatus(const QString& text);
  vt::ItemNaming ItemNaming() const;
  QString CommandCaption(Handler handler) const;

  // True when the working text holds no unsaved work, or the user saved it
  // or chose to discard it.
  bool MaySetTextAside();
  // Loads a file dropped on the window or chosen from the recent files.
  void OpenFile(const QString& fileName);
  void LoadFile(const QString& fileName);
  // A name chosen in a file dialog: the next dialog starts from it.
  void RememberChoice(const QString& fileName);
  // The file the working text now belongs to: title and recent files.
  void SetDocument(const QString& fileName);
  void RefreshRecentFiles();

  Dialogs& dialogs_;
  WindowSettings settings_;
  const std::string dicFolder_;
  const QString title_;
  vt::NameTables tables_;
  QString dialogFileName_;  // the dialogs start from the name last chosen
  QString fileFilter_;
  QString documentName_;
  std::vector<std::pair<Handler, QAction*>> commands_;
  Handler running_ = nullptr;  // the command RunCommand reports and records
};
