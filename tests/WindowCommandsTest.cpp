// The commands of the command table: GO and the file-type group, their keys
// and buttons, the questions asked before a command runs, undo and redo, and
// what the status line says of each.
#include <QRegularExpression>
#include <QStatusBar>

#include "WindowFixture.h"
#include "commands/CommandTable.h"

namespace {

using namespace vt::window::test;

TEST_F(WindowTest, CtrlTTranslatesAMonsterDatabaseWhateverIsSelected) {
  auto form = Open();
  Load(*form, "1002,PORING,x,1\n1113,DROPS,y,2\n-2000,BAD,z\n1002,LAST,w\n");
  form->fileTypeGroup->SetItemIndex(0);  // the spawn list type, which carries Ctrl+T too
  form->textView->setFocus();            // a list box that searches as letters are typed
  QTest::keyClick(form->textView, Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(Lines(*form),
            (std::vector<std::string>{"1002,PORING,Poring,1", "1113,DROPS,Drops,2", "-2000,BAD,z", "1002,LAST,w"}));
  EXPECT_EQ(Shown(form->textView, 1), "1113,DROPS,Drops,2");
  // The message names its line, and the Check Log leads to it.
  EXPECT_EQ(dialogs.messages, QStringList{"Index Error - MOB_DB (line 3)"});
  EXPECT_EQ(dialogs.captions, QStringList{"Vardanetool"});
  ASSERT_EQ(form->checkLog->Entries().size(), 1u);
  ClickLogEntry(*form, 0);
  EXPECT_EQ(form->textView->SelectedLine(), 2);

  // The status line's time is the command's, not the time its box stood open.
  dialogs.boxOpenMs = 1500;
  Trigger(form->undoAction);
  QTest::keyClick(form->textView, Qt::Key_T, Qt::ControlModifier);
  const QStringList status = form->statusLabel->text().split(QLatin1Char(' '));
  ASSERT_GE(status.size(), 2);
  EXPECT_LT(status[status.size() - 2].toDouble(), 1.0) << form->statusLabel->text().toStdString();
}

TEST_F(WindowTest, GoChecksForATextAndAFileTypeThenRunsTheChosenCommand) {
  auto form = Open();
  Click(form->goButton);
  EXPECT_EQ(dialogs.messages.back(), "Please, load the file for translation first!");
  Load(*form, "501\n");  // the shape of no file type: none is suggested
  Click(form->goButton);
  EXPECT_EQ(dialogs.messages.back(), "Please, select the file type first!");

  Load(*form, "501,x,1\n-1,y,2\n");
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 1);  // suggested by its shape
  form->fileTypeGroup->Item(4)->click();
  Click(form->goButton);
  EXPECT_EQ(Lines(*form), (std::vector<std::string>{"501,Red Potion,1", "-1,y,2"}));
  EXPECT_EQ(dialogs.messages.back(), "Index Error - Item_DB (line 2)");
}

// One line of each file type, what its GO command makes of it, and the
// command's name.
struct GoCase {
  int fileType;
  std::string input;
  std::string output;
  QString command;
};

std::vector<GoCase> GoCases() {
  return {
      {0, "m,1,1\tmonster\tx\t1002,5", "m,1,1\tmonster\tPoring\t1002,5", "Translate Monsters"},
      {1, "1113,DROPS,x,1", "1113,DROPS,Drops,1", "Translate Mob_DB"},
      {2, "1113,x,5", "1113,Drops,5", "Translate Mob_Branch Mob_Poring"},
      {3, "502,A,x,0", "502,A,Orange Potion,0", "Translate Item_DB"},
      {4, "501,x,1", "501,Red Potion,1", "Translate ItemBox"},
      {5, "getitem 501,1;", "getitem \"Red_Potion\",1;", "Fix Script"},
      {6, "getitem 501,1;", "getitem 501,1;", "Check Script For Errors"},
      {7, "getitem 501,1;", "getitem 501,1;//Items: Red_Potion,", "Add Comments"},
  };
}

TEST_F(WindowTest, EveryFileTypeOfGoReachesItsCommand) {
  auto form = Open();
  for (const auto& c : GoCases()) {
    if (form->isWindowModified()) dialogs.unsavedAnswers.push_back(Dialogs::UnsavedWork::Discard);
    Load(*form, c.input);
    form->fileTypeGroup->Item(c.fileType)->click();
    Click(form->goButton);
    EXPECT_EQ(Lines(*form), std::vector<std::string>{c.output}) << "file type " << c.fileType;
  }
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The file-type group, GO and the command actions all come from the command
// table: item i of the group is command i, GO on it runs command i's action
// (named in the status line and the undo step), each command has its action
// under its own object name and caption, and the commands that are no file
// type are in the Tools menu, in the table's order after the file types.
TEST_F(WindowTest, FileTypesGoAndCommandActionsFollowTheCommandTable) {
  auto form = Open();
  const auto& commands = vt::Commands();
  ASSERT_EQ(form->CommandActions().size(), static_cast<qsizetype>(commands.size()));
  QList<QAction*> tools;
  for (size_t i = 0; i < commands.size(); ++i) {
    const vt::Command& command = commands[i];
    const auto index = static_cast<qsizetype>(i);
    const std::string label(command.batchName);
    QAction* action = form->CommandActions()[index];
    EXPECT_EQ(action->objectName().toStdString(), command.actionName) << label;
    EXPECT_EQ(action->text().toStdString(), command.actionCaption) << label;
    EXPECT_TRUE(form->actionList.contains(action)) << label;
    EXPECT_EQ(vt::FindCommand(command.batchName), &command) << label;
    if (command.fileType.empty()) {
      tools << action;
      EXPECT_EQ(vt::FileTypeCommand(static_cast<int>(i)), nullptr) << label;
      continue;
    }
    ASSERT_TRUE(tools.isEmpty()) << label << ": a file type after a command of the Tools menu";
    EXPECT_EQ(vt::FileTypeCommand(static_cast<int>(i)), &command) << label;
    ASSERT_LT(index, form->fileTypeGroup->Items().size()) << label;
    EXPECT_EQ(form->fileTypeGroup->Item(static_cast<int>(i))->text().toStdString(), command.fileType) << label;

    if (form->isWindowModified()) dialogs.unsavedAnswers.push_back(Dialogs::UnsavedWork::Discard);
    Load(*form, "1002,x,5");
    form->fileTypeGroup->Item(static_cast<int>(i))->click();
    Click(form->goButton);
    const QString caption = action->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(form->statusLabel->text().startsWith(caption + ": "))
        << label << ": " << form->statusLabel->text().toStdString();
    EXPECT_EQ(form->undoAction->isEnabled(),
              command.Rewrites() && Lines(*form) != std::vector<std::string>{"1002,x,5"});
    if (form->undoAction->isEnabled()) {
      EXPECT_EQ(form->undoAction->text(), "&Undo " + caption) << label;
    }
  }
  EXPECT_EQ(form->fileTypeGroup->Items().size(), static_cast<qsizetype>(commands.size()) - tools.size());
  EXPECT_EQ(form->toolsMenu->actions(), tools << form->lintServerFolderAction);  // and the lint of a server's folder
}

TEST_F(WindowTest, ScriptButtonsFillTheLogAndANumberThatDoesNotParseKeepsItsLine) {
  auto form = Open();
  Load(*form, "getitem 501,1;\njobchange 7;\ngetitem 502;\ngetitem 502,1;\n");
  form->itemNameGroup->Item(1)->click();  // "Just Name"
  Click(form->addCommentsButton);
  EXPECT_EQ(Lines(*form),
            (std::vector<std::string>{"getitem 501,1;//Items: Red Potion,", "jobchange 7;// Job: Job_Knight",
                                      "getitem 502;", "getitem 502,1;//Items: Orange Potion,"}));
  EXPECT_TRUE(dialogs.errors.isEmpty());
  ASSERT_EQ(form->checkLog->Entries().size(), 4u);
  EXPECT_EQ(form->checkLog->Entries()[1].text, " Job: Job_Knight");
  EXPECT_EQ(form->checkLog->Entries()[2].text, "'502;' is not a valid integer value #3");
  EXPECT_EQ(Shown(form->textView, 0), "getitem 501,1;//Items: Red Potion,");
}

// A command that reads names asks before it runs with a half of the
// dictionaries empty; No leaves the text as it was.
TEST_F(WindowTest, ACommandAsksBeforeItRunsWithoutNames) {
  const std::string empty = dir.File("empty");
  std::filesystem::create_directory(empty);
  WriteBytes(empty + "/mob_db.txt", "// none yet\n");
  WriteBytes(empty + "/item_db.txt", "501,Red_Potion,Red Potion\n");
  auto form = Open(empty);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
  const std::vector<std::string> spawns = {"m,1,1\tmonster\tx\t1002,5"};
  Load(*form, spawns[0] + "\n");
  ASSERT_EQ(form->fileTypeGroup->ItemIndex(), 0);
  Click(form->goButton);
  EXPECT_EQ(dialogs.confirmations, QStringList{"No monster names are loaded: the monster dictionary is empty. "
                                               "Run Translate Monsters anyway?"});
  EXPECT_EQ(Lines(*form), spawns);
  EXPECT_EQ(form->statusLabel->text(), "Translate Monsters: not run");
  EXPECT_FALSE(form->undoAction->isEnabled());
  EXPECT_TRUE(dialogs.messages.isEmpty());

  dialogs.confirmAnswers.push_back(true);  // the user knows better
  dialogs.boxOpenMs = 1500;                // and thinks it over
  Click(form->goButton);
  dialogs.boxOpenMs = 0;
  EXPECT_EQ(dialogs.confirmations.size(), 2);
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"m,1,1\tmonster\tUnknown\t1002,5"});
  // The status line's time is the command's, not the time the question stood open.
  const QStringList status = form->statusLabel->text().split(QLatin1Char(' '));
  ASSERT_GE(status.size(), 2);
  EXPECT_LT(status[status.size() - 2].toDouble(), 1.0) << form->statusLabel->text().toStdString();

  // A command that reads no monster names asks nothing.
  dialogs.unsavedAnswers.push_back(Dialogs::UnsavedWork::Discard);
  Load(*form, "getitem 501,1;\n", "script.txt");
  Click(form->goButton);
  Click(form->scriptCheckButton);
  EXPECT_EQ(dialogs.confirmations.size(), 2);
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"getitem \"Red_Potion\",1;"});
}

// The spawn list of the examples holds a warp, a map flag and a script: run as
// suggested, it asks nothing and its monster lines get their names.
TEST_F(WindowTest, TheExampleSpawnListRunsAsSuggestedWithoutAQuestion) {
  auto form = Open();
  const std::string example = std::string(VT_SOURCE_DIR) + "/data/examples/npc_monster.txt";
  dialogs.answers.push_back(QString::fromStdString(example));
  Trigger(form->loadFileAction);
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 0);
  const std::vector<std::string> before = Lines(*form);
  Click(form->goButton);
  EXPECT_TRUE(dialogs.confirmations.isEmpty()) << dialogs.confirmations.join("; ").toStdString();
  EXPECT_NE(Lines(*form), before);
  EXPECT_EQ(form->statusLabel->text().left(28), "Translate Monsters: 6 lines ");
}

TEST_F(WindowTest, UndoAndRedoRestoreTheLinesOfEveryCommandAndLeaveTheLog) {
  auto form = Open();
  for (const auto& c : GoCases()) {
    dialogs.unsavedAnswers.push_back(Dialogs::UnsavedWork::Discard);
    Load(*form, c.input);
    form->checkLog->Clear();
    form->fileTypeGroup->Item(c.fileType)->click();
    Click(form->goButton);
    const size_t logEntries = form->checkLog->Entries().size();
    const QString label = QString("file type %1").arg(c.fileType);
    if (c.input == c.output) {  // the checker changes nothing: nothing to undo
      EXPECT_FALSE(form->undoAction->isEnabled()) << label.toStdString();
      continue;
    }
    EXPECT_EQ(form->undoAction->text(), "&Undo " + c.command);
    EXPECT_TRUE(QRegularExpression("^" + c.command + ": 1 line changed, \\d+\\.\\d\\d s$")
                    .match(form->statusLabel->text())
                    .hasMatch())
        << form->statusLabel->text().toStdString();
    form->textView->setFocus();
    QTest::keyClick(form->textView, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(*form), std::vector<std::string>{c.input}) << label.toStdString();
    EXPECT_EQ(Shown(form->textView, 0).toStdString(), c.input) << label.toStdString();
    EXPECT_EQ(form->checkLog->Entries().size(), logEntries);
    EXPECT_FALSE(form->isWindowModified());
    QTest::keyClick(form->textView, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Lines(*form), std::vector<std::string>{c.output}) << label.toStdString();
    Trigger(form->undoAction);
    QTest::keyClick(form->textView, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Lines(*form), std::vector<std::string>{c.output}) << label.toStdString();
    EXPECT_EQ(Shown(form->textView, 0).toStdString(), c.output) << label.toStdString();
  }
}

// See docs/behaviour.md, "A command asks before it runs over a file of another shape".
TEST_F(WindowTest, ACommandOverAFileOfAnotherShapeAsksFirst) {
  auto form = Open();
  const std::vector<std::string> script = {"harrowmere,160,150,4\tscript\tGuard\t100,{", "\tmes \"1002,5\";", "}"};
  Load(*form, script[0] + "\n" + script[1] + "\n" + script[2] + "\n");
  form->textView->setFocus();
  QTest::keyClick(form->textView, Qt::Key_T, Qt::ControlModifier);  // Translate Mob_DB
  EXPECT_EQ(dialogs.confirmations,
            QStringList{"This file does not look like a monster database: 0 of 3 lines have its shape. "
                        "Run Translate Mob_DB anyway?"});
  EXPECT_EQ(Lines(*form), script);
  EXPECT_EQ(form->statusLabel->text(), "Translate Mob_DB: not run");
  EXPECT_FALSE(form->undoAction->isEnabled());

  dialogs.confirmAnswers.push_back(true);  // the user knows better
  Trigger(form->CommandAction("spawn"));
  EXPECT_EQ(dialogs.confirmations.size(), 2);
  EXPECT_EQ(form->statusLabel->text().left(32), "Translate Monsters: no line chan");

  // Commands that only report, and a file of the command's shape, ask nothing.
  Click(form->scriptCheckButton);
  Load(*form, "1002,PORING,x\n", "mob_db.txt");
  Trigger(form->CommandAction("mob-db"));
  EXPECT_EQ(dialogs.confirmations.size(), 2);
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"1002,PORING,Poring"});
}

TEST_F(WindowTest, TheStatusLineSaysWhatEachCommandDid) {
  auto form = Open();
  const int clientBottom = form->centralWidget()->geometry().bottom();
  EXPECT_GT(form->statusBar()->geometry().top(), clientBottom);  // below the designed controls
  EXPECT_EQ(InClient(*form, form->textView), QRect(0, 136, 329, 281));

  Load(*form, "a\tscript\tFirst\t1,{\n(\n}\nb script Second 2,{\ngetitem 501,1;\n");
  EXPECT_EQ(form->statusLabel->text(), "Loaded work.txt: 5 lines");
  auto matches = [&](const QString& pattern) {
    return QRegularExpression("^" + pattern + ", \\d+\\.\\d\\d s$").match(form->statusLabel->text()).hasMatch();
  };
  Click(form->scriptCheckButton);
  EXPECT_TRUE(matches("Check Script For Errors: 3 problems")) << form->statusLabel->text().toStdString();
  Click(form->addCommentsButton);
  EXPECT_TRUE(matches("Add Comments: 1 line changed")) << form->statusLabel->text().toStdString();
  Click(form->addCommentsButton);
  EXPECT_TRUE(matches("Add Comments: no line changed")) << form->statusLabel->text().toStdString();
  dialogs.unsavedAnswers.push_back(Dialogs::UnsavedWork::Discard);
  Load(*form, "getitem 12172 + .@Grade, 1;\n", "computed.txt");
  Click(form->addCommentsButton);
  EXPECT_TRUE(matches("Add Comments: no line changed, 1 kept")) << form->statusLabel->text().toStdString();
}

TEST_F(WindowTest, AWaitCursorShowsWhileACommandRuns) {
  auto form = Open();
  Load(*form, "1002,PORING,x\n-5,BAD,y\n");
  QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(dialogs.messages, QStringList{"Index Error - MOB_DB (line 2)"});
  EXPECT_EQ(dialogs.waitCursorAtMessage, std::vector<bool>{true});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
