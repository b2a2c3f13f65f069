#pragma once
// The main window: the working text, the log, the dictionary views and the
// two choices, and one handler per command. Each handler hands the window's
// state to the core command that does the work.
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QToolButton>
#include <string>

#include "app/Dialogs.h"
#include "app/LineListBox.h"
#include "app/LogListBox.h"
#include "app/LogoImage.h"
#include "app/RadioGroup.h"
#include "dict/Dictionaries.h"

class QAction;
class QMenu;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // dicFolder holds mob_db.txt and item_db.txt; the dictionaries are loaded
  // before the constructor returns.
  TForm1(Dialogs& dialogs, std::string dicFolder, const QString& title, QWidget* parent = nullptr);

  // Controls, as designed.
  RadioGroup* RGFileType;
  RadioGroup* RGItemName;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;
  LogoImage* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  LineListBox* ListBoxT;
  LineListBox* ListBoxM;
  LineListBox* ListBoxI;
  LogListBox* LBLog;
  QMenu* File;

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

 private:
  using Handler = void (TForm1::*)();
  class MessagePrompt;

  void CreateControls();
  void CreateActions();
  QAction* AddAction(const char* name, const QString& caption, const QKeySequence& shortcut, Handler handler);
  void FormCreate();
  // Runs a handler; an error that ends it is shown in the standard error box.
  void RunCommand(Handler handler);
  void ShowMessage(const std::string& text);
  vt::ItemNaming ItemNaming() const;

  Dialogs& dialogs_;
  const std::string dicFolder_;
  const QString title_;
  vt::NameTables tables_;
  QString openDialogFileName_;  // the dialog starts from the name last chosen in it
};
