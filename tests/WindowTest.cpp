// The real window under the offscreen platform, driven as a user drives it,
// with scripted file dialogs and message boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "BadInput.h"
#include "TestSupport.h"
#include "app/DisplayText.h"
#include "app/JpegImage.h"
#include "app/MainWindow.h"
#include "app/QtDialogs.h"
#include "app/TextEncoding.h"
#include "app/UserGuide.h"
#include "commands/CommandTable.h"
#include "tests/support/ScriptedDialogs.h"
#include "text/AnsiCodePage.h"

// Failures show Qt strings as text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace vt::window;
using vt::test::ReadBytes;
using vt::test::ScriptedDialogs;
using vt::test::TempDir;
using vt::test::WriteBytes;

// Triggers an action as the user can: a disabled one fails the test and is
// left alone.
void Trigger(QAction* action) {
  if (!action->isEnabled()) {
    ADD_FAILURE() << action->objectName().toStdString() << " is disabled";
    return;
  }
  action->trigger();
}

// Clicks a button with the mouse; a disabled one fails the test.
void Click(QAbstractButton* button) {
  EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
  QTest::mouseClick(button, Qt::LeftButton);
}

// Where a control stands in the window's client area, whatever pane holds it.
QRect InClient(const MainWindow& form, const QWidget* control) {
  return {control->mapTo(form.centralWidget(), QPoint(0, 0)), control->size()};
}

// Clicks log entry row with the mouse, as the user selects it.
void ClickLogEntry(const MainWindow& form, int row) {
  const QModelIndex entry = form.checkLog->model()->index(row, 0);
  form.checkLog->scrollTo(entry);
  QTest::mouseClick(form.checkLog->viewport(), Qt::LeftButton, {}, form.checkLog->visualRect(entry).center());
}

// A small server of our own for the Check Log's way to other files: its
// list loads two scripts, each with findings.
std::string WriteJumpServer(const TempDir& dir) {
  const std::string root = dir.File("server");
  std::filesystem::create_directories(root + "/db");
  std::filesystem::create_directories(root + "/npc");
  WriteBytes(root + "/npc/scripts_main.conf", "npc: npc/fields.txt\nnpc: npc/town.txt\n");
  WriteBytes(root + "/npc/fields.txt",
             "harrowmere,0,0,0,0\tmonster\tx\t1002,1,0,0,0\n"
             "harrowmere,0,0,0,0\tmonster\ty\tNOPE,1,0,0,0\n"
             "harrowmere,0,0,0,0\tmonster\tz\t99999,1,0,0,0\n");
  WriteBytes(root + "/npc/town.txt",
             "harrowmere,150,150,4\tscript\tHealer\t4_F_NURSE,{\n"
             "\tmes \"Hello\";\n"
             "\tgetitem 9999,1;\n"
             "\tend;\n"
             "}\n");
  return root;
}

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    std::filesystem::create_directory(dir.File("dic"));
    WriteBytes(dir.File("dic/mob_db.txt"), "// monsters\r\n1002,PORING,Poring\r\n1113,DROPS,Drops\r\n");
    WriteBytes(dir.File("dic/item_db.txt"), "501,Red_Potion,Red Potion\r\n502,Orange_Potion,Orange Potion\r\n");
  }

  std::unique_ptr<MainWindow> Open(const std::string& dic = "") {
    auto form = std::make_unique<MainWindow>(dialogs, settings, dic.empty() ? dir.File("dic") : dic,
                                             QStringLiteral("Vardanetool"), vt::AnsiCodePage(1252));
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
  }

  // Loads bytes into the window through the file dialog.
  std::string Load(MainWindow& form, const std::string& bytes, const std::string& name = "work.txt") {
    const std::string path = dir.File(name);
    WriteBytes(path, bytes);
    dialogs.answers.push_back(QString::fromStdString(path));
    Trigger(form.loadFileAction);
    return path;
  }

  static std::vector<std::string> Lines(const MainWindow& form) {
    std::vector<std::string> lines;
    for (int i = 0; i < form.WorkingText().Count(); ++i) lines.emplace_back(form.WorkingText().Line(i));
    return lines;
  }

  static QString Shown(const QListView* box, int row) { return box->model()->index(row, 0).data().toString(); }

  // Loads a line that Add Comments rewrites and rewrites it: unsaved work.
  std::string LoadAndChange(MainWindow& form, const std::string& name = "work.txt") {
    const std::string path = Load(form, "getitem 501,1;\n", name);
    Click(form.addCommentsButton);
    EXPECT_TRUE(form.isWindowModified());
    return path;
  }

  // Drags a file onto the window and drops it, as a file manager does.
  static bool Drop(MainWindow& form, const QUrl& url) {
    QMimeData data;
    data.setUrls({url});
    const QPoint at = form.textView->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    QApplication::processEvents();  // the file is loaded once the drop is over
    return drop.isAccepted();
  }

  // The recent files as File > Open Recent shows them.
  static QStringList RecentMenu(MainWindow& form) {
    emit form.fileMenu->aboutToShow();
    QStringList items;
    for (QAction* a : form.recentFilesMenu->actions()) {
      if (!a->isSeparator() && a->objectName() != QStringLiteral("clearRecentAction")) items << a->text();
    }
    return items;
  }

  TempDir dir;
  ScriptedDialogs dialogs;
  // Settings of the test's own, never the user's.
  QSettings settings{QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat};
};

TEST_F(WindowTest, OpensAsDesignedWithTheDictionariesLoaded) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), "Vardanetool");
  EXPECT_EQ(form->mobDictionaryView->Count(), 3);
  EXPECT_EQ(form->itemDictionaryView->Count(), 2);
  EXPECT_EQ(form->NameTables().MobNames[1113], "Drops");
  EXPECT_TRUE(dialogs.errors.isEmpty());

  EXPECT_TRUE(form->fileTypeGroup->isEnabled());
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), -1);
  EXPECT_EQ(form->fileTypeGroup->Item(1)->text(), "mob_db.txt, pet_db.txt, ...");
  EXPECT_EQ(form->itemNameGroup->ItemIndex(), 0);
  EXPECT_TRUE(form->goButton->isEnabled());
  EXPECT_FALSE(form->logo->isEnabled());
  EXPECT_EQ(form->logo->toolTip(), "Gotcha! This tool helps in some ways!");
  EXPECT_EQ(form->logo->Image().size(), QSize(99, 100));
  EXPECT_EQ(form->goButton->text(), "&GO GO GO!");
  EXPECT_EQ(form->scriptCheckButton->text(), "Check &Script For Errors");
  EXPECT_EQ(form->addCommentsButton->text(), "&Add Comments");
  EXPECT_EQ(form->fileLabel->FullText(), "File for translation");
  // The designed places of the original layout.
  EXPECT_EQ(InClient(*form, form->textView), QRect(0, 136, 329, 281));
  EXPECT_EQ(InClient(*form, form->checkLog), QRect(336, 136, 185, 129));
  EXPECT_EQ(InClient(*form, form->mobDictionaryView), QRect(336, 288, 185, 49));
  EXPECT_EQ(InClient(*form, form->itemDictionaryView), QRect(336, 360, 185, 57));
  EXPECT_EQ(InClient(*form, form->checkLogLabel).topLeft(), QPoint(336, 120));
  EXPECT_EQ(InClient(*form, form->itemDictionaryLabel).topLeft(), QPoint(336, 344));
  EXPECT_EQ(form->logo->geometry(), QRect(424, 0, 99, 99));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->mobDictionaryView; }));
}

// At the first size the status line shows what it says whole: the start's
// dictionaries of a real size, a load and a command over a database, with a
// fifth to spare for a desktop's wider fonts.
TEST_F(WindowTest, TheStatusLineIsWholeAtTheFirstSize) {
  const std::string dic = dir.File("large");
  std::filesystem::create_directory(dic);
  std::string mobs, items;
  for (int id = 1000; id < 2234; ++id) mobs += std::to_string(id) + ",M" + std::to_string(id) + ",Mob\n";
  for (int id = 500; id < 12845; ++id) items += std::to_string(id) + ",I" + std::to_string(id) + ",Item\n";
  WriteBytes(dic + "/mob_db.txt", mobs);
  WriteBytes(dic + "/item_db.txt", items);
  auto form = Open(dic);
  ASSERT_EQ(form->centralWidget()->size(), QSize(523, 417));
  const auto whole = [&](const char* when) {
    QApplication::processEvents();
    const int needs = form->statusLabel->fontMetrics().horizontalAdvance(form->statusLabel->text());
    EXPECT_LE(needs * 6 / 5, form->statusLabel->contentsRect().width())
        << when << ": " << form->statusLabel->text().toStdString() << ", " << needs << " of "
        << form->statusLabel->contentsRect().width() << " pixels";
    EXPECT_LE(form->encodingLabel->fontMetrics().horizontalAdvance(form->encodingLabel->text()),
              form->encodingLabel->contentsRect().width());
  };
  whole("start");
  EXPECT_EQ(form->statusLabel->text(), "1,234 monsters from mob_db.txt; 12,345 items from item_db.txt");
  std::string many;
  for (int i = 0; i < 100000; ++i) many += "501,Red_Potion,x,0\n";
  Load(*form, many, "item_db.txt");
  whole("load");
  Trigger(form->itemDbAction);
  whole("command");
}

// Long work shows a progress bar and Stop in the status line; Escape stops
// it, and the text, its history and the Check Log stand as before.
TEST_F(WindowTest, EscapeStopsALongCommandAndTakesItBack) {
  auto form = Open();
  std::string many;
  for (int i = 0; i < 400000; ++i) many += "1002,PORING,x,1\n";
  Load(*form, many, "mob_db.txt");
  form->checkLog->Add("kept", vt::kNoLine, vt::EntryKind::Note);
  form->progressDelay = std::chrono::milliseconds(0);  // long at once
  bool barShown = false;
  QString barText;
  // Pressed once the window shows the work's progress.
  QTimer::singleShot(0, form.get(), [&] {
    barShown = form->progressBar->isVisible() && form->stopButton->isVisible();
    barText = form->progressBar->text();
    EXPECT_FALSE(form->menuBar()->isEnabled());
    EXPECT_FALSE(form->goAction->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_Escape);
  });
  Trigger(form->mobDbAction);
  EXPECT_TRUE(barShown);
  EXPECT_TRUE(barText.endsWith(" of 400,000 lines")) << barText.toStdString();
  EXPECT_EQ(form->WorkingText().Line(0), "1002,PORING,x,1");
  EXPECT_EQ(form->WorkingText().Line(399999), "1002,PORING,x,1");
  EXPECT_FALSE(form->undoAction->isEnabled());
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(form->statusLabel->text(), "Translate Mob_DB: stopped, nothing changed");
  ASSERT_EQ(form->checkLog->Entries().size(), 1u);
  EXPECT_EQ(form->checkLog->Entries()[0].text, "kept");
  EXPECT_FALSE(form->progressBar->isVisible());
  EXPECT_TRUE(form->menuBar()->isEnabled());
  EXPECT_TRUE(form->goAction->isEnabled());
  EXPECT_EQ(Shown(form->textView, 0), "1002,PORING,x,1");
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();

  // Not stopped, it runs to its end as one step.
  Trigger(form->mobDbAction);
  EXPECT_EQ(form->WorkingText().Line(399999), "1002,PORING,Poring,1");
  EXPECT_TRUE(form->undoAction->isEnabled());
  EXPECT_TRUE(form->statusLabel->text().startsWith("Translate Mob_DB: 400,000 lines changed"))
      << form->statusLabel->text().toStdString();
  Trigger(form->undoAction);
  EXPECT_EQ(form->WorkingText().Line(399999), "1002,PORING,x,1");
}

// Stopped while its message box is open, halfway through the text, a
// command is taken back whole: the lines it rewrote before the box and
// after it, and its step.
TEST_F(WindowTest, ACommandStoppedHalfwayIsTakenBackWhole) {
  auto form = Open();
  std::string many;
  for (int i = 0; i < 50000; ++i) many += i == 20000 ? "-5,BAD,y,0\n" : "501,Red_Potion,x,0\n";
  Load(*form, many, "item_db.txt");
  const std::vector<std::string> before = Lines(*form);
  form->progressDelay = std::chrono::milliseconds(0);
  dialogs.whileMessageShows = [&] { Trigger(form->stopAction); };
  Trigger(form->itemDbAction);
  EXPECT_EQ(dialogs.messages, QStringList{"Index Error - Item_DB (line 20001)"});
  EXPECT_TRUE(Lines(*form) == before);
  EXPECT_FALSE(form->undoAction->isEnabled());
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(form->statusLabel->text(), "Translate Item_DB: stopped, nothing changed");
  EXPECT_EQ(Shown(form->textView, 0), "501,Red_Potion,x,0");
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

// A long load, save or Lint Server Folder shows the bar and Stop like a
// command. Stopped, a load leaves the text as it was, a save the file on
// disk (and no temporary file), a lint the Check Log; not stopped, each does
// its work.
TEST_F(WindowTest, LongLoadsSavesAndLintsShowProgressAndStop) {
  const std::string root = WriteJumpServer(dir);
  struct Case {
    const char* what;
    std::function<void(MainWindow&)> start;
    QString bar;     // how the bar's text ends
    QString status;  // once stopped
  };
  const std::string target = dir.File("saved.txt");
  const Case cases[] = {
      {"load",
       [&](MainWindow& form) {
         dialogs.answers.push_back(QString::fromStdString(root + "/npc/town.txt"));
         Trigger(form.loadFileAction);
       },
       " MB loaded", "Load: stopped, the text is as it was"},
      {"save",
       [&](MainWindow& form) {
         dialogs.answers.push_back(QString::fromStdString(target));
         Trigger(form.saveAsAction);
       },
       " of 1 lines", "Save: stopped, the file is as it was"},
      {"lint",
       [&](MainWindow& form) {
         dialogs.answers.push_back(QString::fromStdString(root));
         Trigger(form.lintServerFolderAction);
       },
       " files", "Lint Server Folder: stopped, the Check Log is as it was"},
  };
  for (const Case& c : cases) {
    for (const bool stop : {true, false}) {
      const std::string label = std::string(c.what) + (stop ? ", stopped" : "");
      dialogs = ScriptedDialogs();
      WriteBytes(target, "old\n");
      auto form = Open();
      const std::string work = LoadAndChange(*form);
      form->checkLog->Clear();
      form->checkLog->Add("kept", vt::kNoLine, vt::EntryKind::Note);
      form->progressDelay = std::chrono::milliseconds(0);  // long at once
      QString bar;
      if (stop) {
        QTimer::singleShot(0, form.get(), [&] {
          EXPECT_TRUE(form->progressBar->isVisible() && form->stopButton->isVisible()) << label;
          bar = form->progressBar->text();
          QTest::keyClick(form.get(), Qt::Key_Escape);
        });
      }
      dialogs.unsavedAnswers.push_back(Dialogs::UnsavedWork::Discard);  // for the load that is not stopped
      c.start(*form);
      EXPECT_TRUE(dialogs.errors.isEmpty()) << label << dialogs.errors.join("; ").toStdString();
      EXPECT_FALSE(form->progressBar->isVisible()) << label;
      EXPECT_TRUE(form->menuBar()->isEnabled()) << label;
      const bool loaded = c.what == std::string("load") && !stop;
      const bool saved = c.what == std::string("save") && !stop;
      const bool linted = c.what == std::string("lint") && !stop;
      EXPECT_EQ(form->WorkingText().Path(), loaded ? root + "/npc/town.txt" : saved ? target : work) << label;
      EXPECT_EQ(form->isWindowModified(), !loaded && !saved) << label;
      EXPECT_EQ(ReadBytes(target), saved ? "getitem 501,1;//Items: Red_Potion,\n" : "old\n") << label;
      EXPECT_EQ(form->checkLog->Entries().size(), loaded ? 0u : linted ? 3u : 1u) << label;
      if (stop) {
        EXPECT_TRUE(bar.endsWith(c.bar)) << label << ": " << bar.toStdString();
        EXPECT_EQ(form->statusLabel->text(), c.status) << label;
        EXPECT_EQ(form->checkLog->Entries()[0].text, "kept") << label;
        EXPECT_EQ(Lines(*form), std::vector<std::string>{"getitem 501,1;//Items: Red_Potion,"}) << label;
      }
      const auto names = dir.Names();
      EXPECT_TRUE(std::none_of(names.begin(), names.end(),
                               [](const std::string& name) { return name.find(".vt-") != std::string::npos; }))
          << label << ": a temporary file is left";
    }
  }
}

// A command's messages and log entries reach the window from the work's
// thread in their order, the progress bar shown or not.
TEST_F(WindowTest, AWatchedCommandShowsItsMessagesAndLogInOrder) {
  for (const int delay : {0, 500}) {
    auto form = Open();
    form->progressDelay = std::chrono::milliseconds(delay);
    Load(*form, "501,Red_Potion,x,0\n-5,BAD,y,0\n502,Orange_Potion,z,0\n-6,BAD,w,0\n", "item_db.txt");
    dialogs.messages.clear();
    Trigger(form->itemDbAction);
    EXPECT_EQ(Lines(*form), (std::vector<std::string>{"501,Red_Potion,Red Potion,0", "-5,BAD,y,0",
                                                      "502,Orange_Potion,Orange Potion,0", "-6,BAD,w,0"}));
    EXPECT_EQ(dialogs.messages.size(), 2) << delay;
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    Trigger(form->exitAction);
    dialogs.unsavedAnswers.push_back(Dialogs::UnsavedWork::Discard);
  }
}

TEST_F(WindowTest, AGrownWindowGivesItsRoomToTheTextTheLogAndTheDictionaries) {
  auto form = Open();
  form->resize(form->width() + 300, form->height() + 200);
  QApplication::processEvents();
  EXPECT_EQ(form->goButton->geometry(), QRect(724, 104, 97, 25));    // the controls keep their corners
  EXPECT_EQ(form->fileTypeGroup->geometry(), QRect(0, 0, 417, 73));  // left, top
  const QRect text = InClient(*form, form->textView);
  const QRect log = InClient(*form, form->checkLog);
  EXPECT_EQ(text.topLeft(), QPoint(0, 136));
  EXPECT_EQ(text.height(), 281 + 200);
  EXPECT_EQ(text.width() + log.width(), 329 + 185 + 300);
  EXPECT_GT(log.width(), 185 + 50);  // the log widens too, less than the text
  EXPECT_GT(text.width(), 329 + 150);
  EXPECT_EQ(log.right(), 820);
  EXPECT_GT(log.height(), 129 + 80);  // and lengthens, more than each dictionary
  for (const LineView* dictionary : {form->mobDictionaryView, form->itemDictionaryView}) {
    EXPECT_GT(dictionary->height(), 57 + 20);
    EXPECT_LT(dictionary->height() - 57, log.height() - 129);
  }
  EXPECT_EQ(InClient(*form, form->itemDictionaryView).bottom(), text.bottom());
}

TEST_F(WindowTest, TheSplittersStayWhereTheUserLeftThem) {
  QList<int> panes, logAndDictionaries;
  {
    auto first = Open();
    first->resize(1000, 700);
    QApplication::processEvents();
    first->panes->setSizes({300, first->panes->width() - 300 - first->panes->handleWidth()});
    const QList<int> sizes = first->logAndDictionaries->sizes();
    first->logAndDictionaries->setSizes({sizes[0] - 100, sizes[1] + 100, sizes[2]});
    panes = first->panes->sizes();
    logAndDictionaries = first->logAndDictionaries->sizes();
    Trigger(first->exitAction);
  }
  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  MainWindow second(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
  second.show();
  QApplication::processEvents();
  EXPECT_EQ(second.size(), QSize(1000, 700));
  EXPECT_EQ(second.panes->sizes(), panes);
  EXPECT_EQ(second.logAndDictionaries->sizes(), logAndDictionaries);
  EXPECT_EQ(second.textView->width(), 300);

  // View > Reset Layout brings back the first size and the designed panes.
  Trigger(second.resetLayoutAction);
  QApplication::processEvents();
  EXPECT_EQ(second.centralWidget()->size(), QSize(523, 417));
  EXPECT_EQ(InClient(second, second.textView), QRect(0, 136, 329, 281));
  EXPECT_EQ(InClient(second, second.checkLog), QRect(336, 136, 185, 129));
  EXPECT_EQ(InClient(second, second.itemDictionaryView), QRect(336, 360, 185, 57));
}

TEST_F(WindowTest, ActionsComeInTheirOrderAndCtrlTBelongsToTheFirst) {
  auto form = Open();
  QStringList names, captions;
  for (QAction* a : form->actionList) {
    names << a->objectName();
    captions << a->text();
  }
  // The actions with a place of their own, four commands among them; then
  // every other command of the table, in its order; then the rest. A new
  // command of the table needs no change here.
  QStringList expectedNames, expectedCaptions;
  const auto add = [&](std::string_view name, std::string_view caption) {
    expectedNames << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    expectedCaptions << QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
  };
  const auto addCommand = [&](std::string_view batchName) {
    const vt::Command& command = *vt::FindCommand(batchName);
    add(command.actionName, command.actionCaption);
  };
  add("reloadDictionariesAction", "Reload E&nglish DB");
  add("loadFileAction", "&Load Txt File");
  add("exitAction", "&Exit");
  addCommand("mob-db");
  add("saveAsAction", "Save &As...");
  addCommand("spawn");
  add("goAction", "&GO GO GO!");
  addCommand("item-db");
  addCommand("item-list");
  for (const vt::Command& command : vt::Commands()) {
    if (!expectedNames.contains(
            QString::fromLatin1(command.actionName.data(), static_cast<qsizetype>(command.actionName.size())))) {
      add(command.actionName, command.actionCaption);
    }
  }
  add("lintServerFolderAction", "Lint Server &Folder...");
  add("chooseDictionariesAction", "&Dictionaries...");
  add("preRenewalAction", "&Pre-renewal Databases");
  add("chooseClientNamesAction", "&Client Item Names...");
  add("forgetClientNamesAction", "&Forget Client Item Names");
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(captions, expectedCaptions);
  EXPECT_EQ(form->mobDbAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  EXPECT_TRUE(form->spawnAction->shortcut().isEmpty());

  auto menu = [](const QMenu* m) {
    QStringList items;
    for (QAction* a : m->actions()) {
      if (!a->isSeparator()) items << a->text() + "|" + a->shortcut().toString();
    }
    return items;
  };
  EXPECT_EQ(menu(form->fileMenu), (QStringList{"&Load Txt File|Ctrl+O", "Open &Recent|", "&Save|", "Save &As...|Ctrl+S",
                                               "&Dictionaries...|", "&Pre-renewal Databases|", "&Client Item Names...|",
                                               "&Forget Client Item Names|", "Reload E&nglish DB|", "&Exit|"}));
  EXPECT_TRUE(form->preRenewalAction->isCheckable());
  EXPECT_EQ(menu(form->editMenu), (QStringList{"&Undo|Ctrl+Z", "&Redo|Ctrl+Y"}));
  EXPECT_EQ(menu(form->toolsMenu), (QStringList{"&Lint Script|Ctrl+L", "Lint Server &Folder...|"}));
  EXPECT_EQ(menu(form->helpMenu), (QStringList{"&User Guide|F1", "&About Vardanetool|"}));
  // Every menu of the bar has a mnemonic, so Alt and a letter opens it.
  QStringList titles;
  for (QAction* a : form->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Commands", "&Tools", "&Help"}));
  EXPECT_EQ(form->redoAction->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
}

// The letter a caption underlines ("&Save" S), or nothing; "&&" is a plain "&".
std::optional<QChar> Mnemonic(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toUpper();
    ++i;
  }
  return std::nullopt;
}

// Every item of every menu, submenus and the recent files too, underlines a
// letter of its own within its menu, so the keyboard reaches each one.
TEST_F(WindowTest, EveryMenuItemHasAMnemonicOfItsOwn) {
  auto form = Open();
  Load(*form, "a\n");  // one recent file
  emit form->fileMenu->aboutToShow();
  int menus = 0;
  std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
    ++menus;
    std::map<QChar, QString> taken;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      const std::optional<QChar> letter = Mnemonic(item->text());
      EXPECT_TRUE(letter) << menu->title().toStdString() << ": " << item->text().toStdString();
      if (letter) {
        const auto [earlier, fresh] = taken.emplace(*letter, item->text());
        EXPECT_TRUE(fresh) << menu->title().toStdString() << ": " << item->text().toStdString() << " and "
                           << earlier->second.toStdString() << " share a letter";
      }
      if (item->menu()) walk(item->menu());
    }
  };
  std::map<QChar, QString> titles;
  for (QAction* title : form->menuBar()->actions()) {
    ASSERT_TRUE(title->menu());
    const std::optional<QChar> letter = Mnemonic(title->text());
    EXPECT_TRUE(letter && titles.emplace(*letter, title->text()).second) << title->text().toStdString();
    walk(title->menu());
  }
  EXPECT_EQ(menus, 8);  // the six of the bar, Open Recent and Encoding
  EXPECT_EQ(form->recentFilesMenu->actions().size(), 3);  // the file, a separator, Clear Recent
}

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

TEST_F(WindowTest, LoadsAndSavesThroughTheOneDialog) {
  auto form = Open();
  const std::string path = Load(*form, "a\rb\r\nc");
  EXPECT_EQ(Lines(*form), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(form->fileLabel->FullText().toStdString(), path);
  EXPECT_EQ(dialogs.titles.back(), "Open a txt file for translation");

  // Cancelling changes nothing.
  form->fileTypeGroup->SetItemIndex(3);
  Trigger(form->loadFileAction);
  EXPECT_EQ(form->textView->Count(), 3);
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 3);

  // Save starts at the loaded file and overwrites it without asking.
  dialogs.answers.push_back(QString::fromStdString(path));
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs.titles.back(), "Save the translated file");
  EXPECT_EQ(dialogs.startNames.back().toStdString(), path);
  EXPECT_EQ(ReadBytes(path), "a\rb\rc");  // the first line's break, and no break after the last line, as loaded
  EXPECT_EQ(form->fileLabel->FullText().toStdString(), path);

  // Another load replaces the text and clears the file type.
  Load(*form, "", "empty.txt");
  EXPECT_EQ(form->textView->Count(), 0);
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), -1);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// An LF file comes back with LF breaks and, like here, without a break
// after its last line when it had none: only the changed lines differ.
TEST_F(WindowTest, SavingKeepsTheLoadedFilesLineBreaks) {
  auto form = Open();
  const std::string path = Load(*form, "// monsters\n1002,PORING,x,1\n1113,DROPS,y,2");
  QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
  dialogs.answers.push_back(QString::fromStdString(path));
  Trigger(form->saveAsAction);
  EXPECT_EQ(ReadBytes(path), "// monsters\n1002,PORING,Poring,1\n1113,DROPS,Drops,2");
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(WindowTest, AFileThatCannotBeOpenedOrCreatedShowsTheErrorBox) {
  auto form = Open();
  const std::string path = Load(*form, "keep\n");
  form->fileTypeGroup->SetItemIndex(2);

  const std::string missing = dir.File("missing.txt");
  dialogs.answers.push_back(QString::fromStdString(missing));
  Trigger(form->loadFileAction);
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot open file " + missing + ".\n\nNo such file or directory");
  EXPECT_EQ(dialogs.captions.back(), "Vardanetool");
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"keep"});
  EXPECT_EQ(form->fileLabel->FullText().toStdString(), path);
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 2);

  const std::string folder = dir.File("no/such/folder.txt");
  dialogs.answers.push_back(QString::fromStdString(folder));
  Trigger(form->saveAsAction);
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot create file " + folder + ".\n\nNo such file or directory");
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

// Lint Script (Ctrl+L) puts the problems of the loaded script into the Check
// Log, each leading to its line, and leaves the text as it is.
TEST_F(WindowTest, LintScriptReportsProblemsThatLeadToTheirLines) {
  auto form = Open();
  const std::string script =
      "prontera,150,150,4\tscript\tHealer\t100,{\n"
      "\tmes \"Hello;\n"
      "\tgetitem 9999,1;\n"
      "\tclose;\n"
      "}\n"
      "}\n";
  Load(*form, script);
  form->checkLog->Add("an entry of an earlier command", 0, vt::EntryKind::Note);
  QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.errors.isEmpty());
  std::vector<std::pair<std::string, int>> entries;
  for (const auto& e : form->checkLog->Entries()) entries.emplace_back(e.text, e.line);
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{
                         {"Unterminated string", 1}, {"Item ID 9999 is not in the item dictionary", 2}, {"Unmatched }", 5}}));
  EXPECT_FALSE(form->undoAction->isEnabled());
  EXPECT_TRUE(form->statusLabel->text().startsWith("Lint Script: 3 problems"))
      << form->statusLabel->text().toStdString();
  ClickLogEntry(*form, 2);
  EXPECT_EQ(form->textView->SelectedLine(), 5);
}

TEST_F(WindowTest, LogEntriesLeadToTheirLines) {
  auto form = Open();
  Load(*form, "a\tscript\tFirst\t1,{\n(\n}\nb script Second 2,{\n");
  Click(form->scriptCheckButton);
  ASSERT_EQ(form->checkLog->Entries().size(), 4u);  // First #1, No TABS, Missing TAB, odd last block
  const auto select = [&](int row) { ClickLogEntry(*form, row); };

  select(0);  // about the first line, index 0
  EXPECT_EQ(form->textView->SelectedLine(), 0);
  select(2);
  EXPECT_EQ(form->textView->SelectedLine(), 3);
  select(3);  // concerns no line: the selection stays
  EXPECT_EQ(form->textView->SelectedLine(), 3);
  EXPECT_EQ(form->checkLog->model()->index(3, 0).data().toString(), QStringLiteral(u"Кол-во{1} (0)"));

  // Another file: the entries were about the previous one, and go.
  Load(*form, "only\n");
  EXPECT_TRUE(form->checkLog->Entries().empty());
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

// The fixer clears the log and reports there; its entries lead to their
// lines like the checker's.
TEST_F(WindowTest, TheFixersEntriesLeadToTheirLines) {
  auto form = Open();
  Load(*form, "getitem 501,1;\ngetitem 503,1;\ngetitem 502; // script\n");
  Click(form->scriptCheckButton);  // "* Missing TAB #3", gone when the fixer starts
  ASSERT_EQ(form->checkLog->Entries().size(), 1u);
  form->fileTypeGroup->Item(5)->click();
  Click(form->goButton);
  EXPECT_EQ(Lines(*form),
            (std::vector<std::string>{"getitem \"Red_Potion\",1;", "getitem 503,1;", "getitem 502; // script"}));
  ASSERT_EQ(form->checkLog->Entries().size(), 2u);
  EXPECT_EQ(form->checkLog->Entries()[0].text, "No name for item 503 #2");
  EXPECT_EQ(form->checkLog->Entries()[1].text, "'502;' is not a valid integer value #3");
  ClickLogEntry(*form, 1);
  EXPECT_EQ(form->textView->SelectedLine(), 2);
  ClickLogEntry(*form, 0);
  EXPECT_EQ(form->textView->SelectedLine(), 1);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// The file type belongs to the working text, which a reload leaves alone.
TEST_F(WindowTest, ReloadingTheDictionariesKeepsTheFileType) {
  auto form = Open();
  Load(*form, "getitem 501,1;\n");
  form->fileTypeGroup->Item(5)->click();
  WriteBytes(dir.File("dic/mob_db.txt"), "1002,PORING,Pink Blob\r\n");
  Trigger(form->reloadDictionariesAction);
  EXPECT_EQ(form->NameTables().MobNames[1002], "Pink Blob");
  EXPECT_EQ(form->NameTables().MobNames[1113], "");
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 5);
  Click(form->goButton);
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("; ").toStdString();
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"getitem \"Red_Potion\",1;"});
}

TEST_F(WindowTest, OpensWithoutADictionaryFolderAfterTheErrorBox) {
  const std::string nowhere = dir.File("nowhere/");
  auto form = Open(nowhere);
  EXPECT_EQ(dialogs.errors, QStringList{QString::fromStdString("Cannot open file " + nowhere +
                                                               "mob_db.txt (nor mob_db.yml, mob_db.conf)")});
  EXPECT_EQ(form->mobDictionaryView->Count(), 0);
  EXPECT_EQ(form->itemDictionaryView->Count(), 0);
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), -1);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(WindowTest, LongLinesAndLogEntriesShowWhole) {
  auto form = Open();
  const std::string line = "harrowmere,150,150,4 script Healer 100,{ // " + std::string(300, 'x');
  Load(*form, line + "\n}\n");
  Click(form->scriptCheckButton);
  EXPECT_EQ(form->textView->model()->index(0, 0).data(Qt::ToolTipRole).toString().toStdString(), line);
  const QString entry = form->checkLog->model()->index(0, 0).data(Qt::DisplayRole).toString();
  EXPECT_EQ(form->checkLog->model()->index(0, 0).data(Qt::ToolTipRole).toString(), entry);
}

TEST_F(WindowTest, LongLinesAndLogEntriesScrollSidewaysAndLinesAreNumbered) {
  auto form = Open();
  std::string text;
  for (int i = 0; i < 1200; ++i) text += "// a comment\n";
  text += "harrowmere,150,150,4 script Healer 100,{ // " + std::string(400, 'x') + "\n";
  Load(*form, text);
  QApplication::processEvents();  // the rows are laid out once the view has drawn
  QScrollBar& sideways = *form->textView->horizontalScrollBar();
  EXPECT_GT(sideways.maximum(), 1000) << "the 445-character line reaches past the view";
  // The margin numbers every line, wide enough for four digits.
  EXPECT_GE(form->textView->LineNumberWidth(), form->textView->fontMetrics().horizontalAdvance("1201"));
  EXPECT_EQ(form->textView->viewport()->x() - form->textView->frameWidth(), form->textView->LineNumberWidth());

  // A log entry about a line shows its number, and one too long scrolls.
  Trigger(form->lintScriptAction);
  ASSERT_FALSE(form->checkLog->Entries().empty());
  const LogEntry& first = form->checkLog->Entries()[0];
  ASSERT_EQ(first.line, 1200);
  EXPECT_EQ(Shown(form->checkLog, 0), "1201: " + QString::fromStdString(first.text));
  // The checker's entries end with their line's number already: shown as they are.
  Click(form->scriptCheckButton);
  EXPECT_EQ(Shown(form->checkLog, 0), QString::fromStdString(form->checkLog->Entries()[0].text));
  EXPECT_TRUE(Shown(form->checkLog, 0).endsWith(" #1201"));
  form->checkLog->Add("a note about no line " + std::string(200, 'y'), vt::kNoLine, vt::EntryKind::Note);
  QApplication::processEvents();
  EXPECT_TRUE(Shown(form->checkLog, form->checkLog->model()->rowCount() - 1).startsWith("a note about no line"));
  EXPECT_GT(form->checkLog->horizontalScrollBar()->maximum(), 200);

  // Loading a short file takes the room back.
  Load(*form, "x\n");
  QApplication::processEvents();
  EXPECT_EQ(sideways.maximum(), 0);
}

TEST_F(WindowTest, AMissingDictionaryNamesEveryFolderSearched) {
  const std::string nowhere = dir.File("nowhere/");
  const std::vector<std::string> searched = {nowhere, dir.File("user/vardanetool/dic/"), dir.File("share/dic/")};
  MainWindow form(dialogs, settings, nowhere, "Vardanetool", vt::AnsiCodePage(1252), searched);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0].toStdString(), "Cannot open file " + nowhere +
                                                 "mob_db.txt (nor mob_db.yml, mob_db.conf)\n\n"
                                                 "No folder searched holds the dictionaries:\n" +
                                                 searched[0] + "\n" + searched[1] + "\n" + searched[2]);
}

const std::string kServers = std::string(VT_SOURCE_DIR) + "/tests/data/servers/";

// The lines of a tooltip.
QStringList TooltipLines(const QWidget* widget) { return widget->toolTip().split(QLatin1Char('\n')); }

// A server's root folder chosen in File > Dictionaries..., in either mode:
// its names fill the tables, and the labels and the status line say where
// they came from and how many there are.
TEST_F(WindowTest, TheDictionariesComeFromTheChosenFolderInTheChosenMode) {
  struct Case {
    std::string server;
    bool preRenewal;
    std::string slime;  // the name of monster 1002, which the modes name differently
    QString monsters, items, status;
    qsizetype monsterFiles;
  };
  const Case cases[] = {
      {"yaml", false, "Puddle Slime", "Monsters: mob_db.yml (+2 imports)", "Items: item_db.yml (+5 imports)",
       "6 monsters from mob_db.yml (+2 imports); 8 items from item_db.yml (+5 imports)", 3},
      {"yaml", true, "Bog Slime", "Monsters: mob_db.yml (+2 imports)", "Items: item_db.yml (+2 imports)",
       "5 monsters from mob_db.yml (+2 imports); 4 items from item_db.yml (+2 imports)", 3},
      {"conf", true, "Bog Slime", "Monsters: mob_db.conf, mob_db2.conf", "Items: item_db.conf, item_db2.conf",
       "5 monsters from mob_db.conf, mob_db2.conf; 4 items from item_db.conf, item_db2.conf", 2},
      {"txt", false, "Puddle Slime", "Monsters: mob_db.txt, mob_db2.txt", "Items: item_db.txt, item_db2.txt",
       "6 monsters from mob_db.txt, mob_db2.txt; 8 items from item_db.txt, item_db2.txt", 2},
  };
  auto form = Open();
  EXPECT_EQ(form->mobDictionaryLabel->FullText(), "Monsters: mob_db.txt");
  EXPECT_EQ(form->itemDictionaryLabel->FullText(), "Items: item_db.txt");
  EXPECT_EQ(form->statusLabel->text(), "2 monsters from mob_db.txt; 2 items from item_db.txt");
  for (const Case& c : cases) {
    const std::string root = kServers + c.server;
    dialogs.answers.push_back(QString::fromStdString(root));
    Trigger(form->chooseDictionariesAction);
    if (form->preRenewalAction->isChecked() != c.preRenewal) Trigger(form->preRenewalAction);
    EXPECT_EQ(dialogs.titles.back(), "Choose a dictionary folder or a server's root folder");
    EXPECT_EQ(form->NameTables().MobNames[1002], c.slime) << root;
    EXPECT_EQ(form->NameTables().ItemNames[502], "Orange Tonic+") << root;  // the server's own additions win
    EXPECT_EQ(form->mobDictionaryLabel->FullText(), c.monsters) << root;
    EXPECT_EQ(form->itemDictionaryLabel->FullText(), c.items) << root;
    const QStringList files = TooltipLines(form->mobDictionaryLabel);
    EXPECT_EQ(files.size(), c.monsterFiles) << root;
    EXPECT_TRUE(files.first().startsWith(QString::fromStdString(root))) << files.first().toStdString();
    EXPECT_EQ(form->statusLabel->text(), c.status) << root;
  }
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
  EXPECT_TRUE(form->checkLog->Entries().empty());
}

// The folder and the mode are remembered; a remembered folder that is gone
// is reported and the default folder's names are shown instead.
TEST_F(WindowTest, TheChosenFolderAndModeSurviveANewWindow) {
  const std::string server = dir.File("server");
  std::filesystem::copy(kServers + "yaml", server, std::filesystem::copy_options::recursive);
  {
    auto first = Open();
    dialogs.answers.push_back(QString::fromStdString(server));
    Trigger(first->chooseDictionariesAction);
    Trigger(first->preRenewalAction);
    EXPECT_EQ(first->NameTables().MobNames[1002], "Bog Slime");
  }
  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  {
    MainWindow second(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
    EXPECT_TRUE(second.preRenewalAction->isChecked());
    EXPECT_EQ(second.NameTables().MobNames[1002], "Bog Slime");
    EXPECT_EQ(second.mobDictionaryLabel->FullText(), "Monsters: mob_db.yml (+2 imports)");
    Trigger(second.chooseDictionariesAction);  // cancelled: it started at the remembered folder
    EXPECT_EQ(dialogs.startNames.back().toStdString(), server);
    EXPECT_EQ(second.NameTables().MobNames[1002], "Bog Slime");
  }
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();

  std::filesystem::remove_all(server);
  MainWindow third(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
  ASSERT_EQ(third.checkLog->Entries().size(), 1);
  const std::string note = third.checkLog->Entries()[0].text;
  const std::string expected =
      "The dictionary folder " + server + " did not load, the default one is used: Cannot open file " + server;
  EXPECT_EQ(note.substr(0, expected.size()), expected);
  EXPECT_EQ(third.NameTables().MobNames[1113], "Drops");
  EXPECT_EQ(third.mobDictionaryLabel->FullText(), "Monsters: mob_db.txt");
}

// A folder chosen that does not load is not remembered: the window goes on
// with the dictionaries it had, and the next start does too. A mode that does
// not load is taken back the same way.
TEST_F(WindowTest, ADictionaryFolderThatDoesNotLoadIsNotKept) {
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string error;  // how the error box begins, after the folder
  };
  const Case cases[] = {
      {"its monsters do not parse",
       {{"mob_db.yml", "Body: [\n"}, {"item_db.txt", "501,Red_Tonic,Red Tonic\n"}},
       "/mob_db.yml, line 2: "},
      {"its items do not parse",
       {{"mob_db.txt", "1002,PORING,Pink Blob\n"}, {"item_db.yml", "Body:\n  - Id: 909\n    Name: [Moss\n"}},
       "/item_db.yml, line 4: "},
      {"it holds no dictionary", {}, "Cannot open file "},
  };
  auto form = Open();
  for (const Case& c : cases) {
    const std::string folder = dir.File("refused");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    for (const auto& [name, bytes] : c.files) WriteBytes(folder + "/" + name, bytes);
    dialogs.errors.clear();
    dialogs.answers.push_back(QString::fromStdString(folder));
    Trigger(form->chooseDictionariesAction);
    ASSERT_EQ(dialogs.errors.size(), 1) << c.what;
    EXPECT_TRUE(dialogs.errors[0].contains(QString::fromStdString(c.error))) << dialogs.errors[0].toStdString();
    EXPECT_EQ(form->NameTables().MobNames[1002], "Poring") << c.what;
    EXPECT_EQ(form->NameTables().MobNames[1113], "Drops") << c.what;
    EXPECT_EQ(form->NameTables().ItemNames[501], "Red Potion") << c.what;
    EXPECT_EQ(form->mobDictionaryLabel->FullText(), "Monsters: mob_db.txt") << c.what;
    EXPECT_EQ(form->itemDictionaryLabel->FullText(), "Items: item_db.txt") << c.what;
    EXPECT_EQ(form->statusLabel->text(), "2 monsters from mob_db.txt; 2 items from item_db.txt");
    EXPECT_FALSE(settings.contains("dictionaries/folder")) << c.what;
    Trigger(form->chooseDictionariesAction);  // cancelled: it starts at the folder in use
    EXPECT_EQ(dialogs.startNames.back().toStdString(), dir.File("dic")) << c.what;
  }

  // A mode whose databases do not parse is taken back as well.
  const std::string server = dir.File("server");
  std::filesystem::copy(kServers + "conf", server, std::filesystem::copy_options::recursive);
  WriteBytes(server + "/db/pre-re/mob_db.conf", "mob_db: (\n{\n\tId: 1002\n\tName: \"Unclosed\n");
  dialogs.answers.push_back(QString::fromStdString(server));
  Trigger(form->chooseDictionariesAction);
  const std::string renewal(form->NameTables().MobNames[1002]);
  dialogs.errors.clear();
  Trigger(form->preRenewalAction);
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_FALSE(form->preRenewalAction->isChecked());
  EXPECT_EQ(form->NameTables().MobNames[1002], renewal);
  EXPECT_EQ(settings.value("dictionaries/folder").toString().toStdString(), server);
  EXPECT_FALSE(settings.value("dictionaries/preRenewal").toBool());

  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  dialogs.errors.clear();
  MainWindow next(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
  EXPECT_FALSE(next.preRenewalAction->isChecked());
  EXPECT_EQ(next.NameTables().MobNames[1002], renewal);
}

// A remembered folder that no longer loads is named once, in the Check Log
// and the status line, and the default dictionaries are used; it stays
// remembered for the start after.
TEST_F(WindowTest, AStartWithAFolderThatNoLongerLoadsSaysSoAndUsesTheDefault) {
  const std::string folder = dir.File("mine");
  std::filesystem::create_directory(folder);
  WriteBytes(folder + "/mob_db.yml", "Body:\n  - Id: 1002\n    AegisName: PORING\n    Name: Pink Blob\n");
  WriteBytes(folder + "/item_db.txt", "501,Red_Tonic,Red Tonic\n");
  {
    auto first = Open();
    dialogs.answers.push_back(QString::fromStdString(folder));
    Trigger(first->chooseDictionariesAction);
    EXPECT_EQ(first->NameTables().MobNames[1002], "Pink Blob");
  }
  WriteBytes(folder + "/mob_db.yml", "Body: [\n");
  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  MainWindow form(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
  ASSERT_EQ(form.checkLog->Entries().size(), 1);
  const LogEntry& note = form.checkLog->Entries()[0];
  const std::string expected =
      "The dictionary folder " + folder + " did not load, the default one is used: " + folder + "/mob_db.yml, line 2: ";
  EXPECT_EQ(note.text.substr(0, expected.size()), expected);
  EXPECT_EQ(note.line, vt::kNoLine);
  EXPECT_EQ(form.statusLabel->text().toStdString(),
            "The default dictionaries are used: " + folder + " did not load (see the Check Log)");
  EXPECT_EQ(form.NameTables().MobNames[1002], "Poring");
  EXPECT_EQ(form.NameTables().ItemNames[501], "Red Potion");
  EXPECT_EQ(form.mobDictionaryLabel->FullText(), "Monsters: mob_db.txt");
  EXPECT_EQ(again.value("dictionaries/folder").toString().toStdString(), folder);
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

// A database that does not parse names its file and line in the error box,
// and the half it belongs to stays as it was.
TEST_F(WindowTest, ADictionaryFileThatDoesNotParseKeepsItsHalf) {
  const std::string server = dir.File("server");
  std::filesystem::copy(kServers + "yaml", server, std::filesystem::copy_options::recursive);
  auto form = Open();
  dialogs.answers.push_back(QString::fromStdString(server));
  Trigger(form->chooseDictionariesAction);
  const QString items = form->itemDictionaryLabel->FullText();
  const QString files = form->itemDictionaryLabel->toolTip();
  const int itemLines = form->itemDictionaryView->Count();

  const std::string broken = server + "/db/re/item_db_etc.yml";
  WriteBytes(broken, "Body:\n  - Id: 909\n    Name: [Moss\n  - Id: 7126\n");
  WriteBytes(server + "/db/re/mob_db.yml", "Body:\n  - Id: 1002\n    AegisName: PUDDLE_SLIME\n    Name: Wet Slime\n");
  Trigger(form->reloadDictionariesAction);
  ASSERT_EQ(dialogs.errors.size(), 1);
  // The reader stops at the entry after the unclosed "[": line 4.
  EXPECT_TRUE(dialogs.errors[0].startsWith(QString::fromStdString(broken + ", line 4: Not valid YAML: ")))
      << dialogs.errors[0].toStdString();
  EXPECT_EQ(form->NameTables().ItemNames[909], "Moss Tuft");
  EXPECT_EQ(form->NameTables().ItemNames[12172], "Lucky Box: \"Rare\"");
  EXPECT_EQ(form->itemDictionaryView->Count(), itemLines);
  EXPECT_EQ(form->itemDictionaryLabel->FullText(), items);
  EXPECT_EQ(form->itemDictionaryLabel->toolTip(), files);
  EXPECT_EQ(form->NameTables().MobNames[1002], "Wet Slime");  // the monsters' files were fine

  // A monster file that does not parse keeps the monsters too.
  WriteBytes(server + "/db/mob_db.yml", "Body: [\n");
  Trigger(form->reloadDictionariesAction);
  ASSERT_EQ(dialogs.errors.size(), 2);
  EXPECT_TRUE(dialogs.errors[1].startsWith(QString::fromStdString(server + "/db/mob_db.yml, line 2: ")))
      << dialogs.errors[1].toStdString();
  EXPECT_EQ(form->NameTables().MobNames[1002], "Wet Slime");
  EXPECT_GT(form->mobDictionaryView->Count(), 0);
}

// What a load passes over goes to the Check Log, after what was there: each
// note names its file, and its line when it has one.
TEST_F(WindowTest, TheNotesOfALoadGoToTheCheckLog) {
  const std::string folder = dir.File("notes");
  std::filesystem::create_directory(folder);
  WriteBytes(folder + "/mob_db.yml",
             "Body:\n"
             "  - AegisName: NO_ID\n"
             "  - Id: 1002\n"
             "    Name: Puddle Slime\n"
             "Footer:\n"
             "  Imports:\n"
             "  - Path: db/nowhere.yml\n");
  WriteBytes(folder + "/item_db.txt", "501,Red_Tonic,Red Tonic\n");
  WriteBytes(folder + "/idnum2itemdisplaynametable.txt", "501#Crimson Draught#\n");
  auto form = Open();
  form->checkLog->Add("an entry of an earlier command", 0, vt::EntryKind::Note);
  dialogs.answers.push_back(QString::fromStdString(folder));
  Trigger(form->chooseDictionariesAction);
  std::vector<std::pair<std::string, int>> entries;
  for (const auto& e : form->checkLog->Entries()) entries.emplace_back(e.text, e.line);
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, int>>{
                {folder + "/mob_db.yml:2: Entry has no Id", vt::kNoLine},
                {folder + "/mob_db.yml:7: Import db/nowhere.yml not found: passed over", vt::kNoLine},
                {folder + "/idnum2itemdisplaynametable.txt: 1 item name taken from the client's table", vt::kNoLine}}));
  EXPECT_EQ(form->statusLabel->text(),
            "1 monster from mob_db.yml; 1 item from item_db.txt, client names; 3 notes in the "
            "Check Log");
  EXPECT_EQ(form->itemDictionaryLabel->FullText(), "Items: item_db.txt, client names");
  EXPECT_EQ(form->NameTables().ItemNames[501], "Crimson Draught");
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

// What the Check Log holds, with every path written with "/".
std::vector<std::pair<std::string, int>> LogEntries(const MainWindow& form) {
  std::vector<std::pair<std::string, int>> entries;
  for (const auto& e : form.checkLog->Entries()) {
    entries.emplace_back(e.text, e.line);
    std::replace(entries.back().first.begin(), entries.back().first.end(), '\\', '/');
  }
  return entries;
}

// Tools > Lint Server Folder... lints every script the chosen server loads,
// as the batch front end does (its goldens in tests/data/lint-server/): the
// findings go to the Check Log in place of what was there, each naming its
// file and the line of that file it concerns; the working text stays as it
// was.
TEST_F(WindowTest, LintServerFolderPutsTheFindingsOfTheServersScriptsInTheCheckLog) {
  auto form = Open();
  Load(*form, "a line of my own\n");
  const int selected = form->textView->SelectedLine();
  for (const std::string server : {"txt", "yaml"}) {
    const std::string root = kServers + server;
    dialogs.answers.push_back(QString::fromStdString(root));
    Trigger(form->chooseDictionariesAction);  // the server's own names, so the findings are the golden ones
    form->checkLog->Add("an entry of an earlier command", 0, vt::EntryKind::Note);
    dialogs.answers.push_back(QString::fromStdString(root));
    Trigger(form->lintServerFolderAction);
    EXPECT_EQ(dialogs.titles.back(), "Choose the root folder of the server to lint");
    EXPECT_EQ(dialogs.startNames.back().toStdString(), root) << "starts at the dictionaries' server";
    std::vector<std::pair<std::string, int>> golden;
    std::istringstream expected(ReadBytes(kServers + "../lint-server/" + server + "/expected.txt"));
    for (std::string line; std::getline(expected, line);) {
      const size_t number = line.find(':') + 1;  // "FILE:LINE: TEXT"
      golden.emplace_back(root + "/" + line, std::stoi(line.substr(number)) - 1);
    }
    EXPECT_EQ(LogEntries(*form), golden) << server;
    EXPECT_EQ(form->statusLabel->text(), "Lint Server Folder: 7 problems in 2 files, 3 files read") << server;
  }
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"a line of my own"});
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_FALSE(form->undoAction->isEnabled());
  EXPECT_EQ(form->textView->SelectedLine(), selected);
}

// The row of the Check Log whose text begins with start.
int LogRow(const MainWindow& form, const std::string& start) {
  const auto& entries = form.checkLog->Entries();
  for (size_t row = 0; row < entries.size(); ++row) {
    if (entries[row].text.rfind(start, 0) == 0) return static_cast<int>(row);
  }
  ADD_FAILURE() << "no entry begins with " << start;
  return 0;
}

// A click on a Lint Server Folder entry about another file loads that file
// at the entry's line, after the question about unsaved work; the Check Log
// and the status line stay, so the user goes on through the list. Cancelled,
// or a file that cannot be read, and the window stays as it was.
TEST_F(WindowTest, ALintServerFolderEntryLoadsItsFileAtItsLine) {
  using Answer = Dialogs::UnsavedWork;
  struct Case {
    const char* label;
    bool unsaved;
    Answer answer;  // to the question about unsaved work
    bool missing;   // the script is gone since the lint
    bool loads;
  };
  const Case cases[] = {
      {"nothing unsaved", false, Answer::Cancel, false, true},
      {"unsaved, discarded", true, Answer::Discard, false, true},
      {"unsaved, cancelled", true, Answer::Cancel, false, false},
      {"missing", false, Answer::Cancel, true, false},
  };
  for (const Case& c : cases) {
    dialogs = ScriptedDialogs();
    const std::string root = WriteJumpServer(dir);
    auto form = Open();
    const std::string work = c.unsaved ? LoadAndChange(*form) : Load(*form, "a line of my own\n");
    dialogs.answers.push_back(QString::fromStdString(root));
    Trigger(form->lintServerFolderAction);
    const auto findings = LogEntries(*form);
    const QString status = form->statusLabel->text();
    ASSERT_EQ(status, "Lint Server Folder: 3 problems in 2 files, 2 files read") << c.label;
    const std::string town = root + "/npc/town.txt";
    if (c.missing) std::filesystem::remove(town);
    dialogs.unsavedAnswers.push_back(c.answer);

    ClickLogEntry(*form, LogRow(*form, town + ":3: "));
    EXPECT_EQ(form->WorkingText().Path(), c.loads ? town : work) << c.label;
    if (c.loads) {
      EXPECT_EQ(Lines(*form)[2], "\tgetitem 9999,1;") << c.label;
      EXPECT_EQ(form->textView->SelectedLine(), 2) << c.label;
      EXPECT_EQ(form->fileLabel->FullText().toStdString(), town) << c.label;
    }
    EXPECT_EQ(form->isWindowModified(), c.unsaved && !c.loads) << c.label;
    EXPECT_EQ(dialogs.questions, c.unsaved ? QStringList{"work.txt"} : QStringList()) << c.label;
    EXPECT_EQ(dialogs.errors.size(), c.missing ? 1 : 0) << c.label;
    if (c.missing) {
      EXPECT_TRUE(dialogs.errors[0].startsWith("Cannot open file")) << dialogs.errors[0].toStdString();
    }
    EXPECT_EQ(LogEntries(*form), findings) << c.label;
    EXPECT_EQ(form->statusLabel->text(), status) << c.label;
  }
}

// Through the list: an entry of another file loads it, an entry of the file
// now loaded only moves to its line, even over unsaved work.
TEST_F(WindowTest, TheCheckLogLeadsFromFileToFile) {
  const std::string root = WriteJumpServer(dir);
  auto form = Open();
  Load(*form, "a line of my own\n");
  dialogs.answers.push_back(QString::fromStdString(root));
  Trigger(form->lintServerFolderAction);
  const std::string fields = root + "/npc/fields.txt";
  const std::string town = root + "/npc/town.txt";
  struct Step {
    std::string entry;  // the start of the entry clicked
    std::string file;   // then loaded
    int line;           // and selected
  };
  const Step steps[] = {{fields + ":3: ", fields, 2}, {town + ":3: ", town, 2}, {fields + ":2: ", fields, 1}};
  for (const Step& step : steps) {
    ClickLogEntry(*form, LogRow(*form, step.entry));
    EXPECT_EQ(form->WorkingText().Path(), step.file) << step.entry;
    EXPECT_EQ(form->textView->SelectedLine(), step.line) << step.entry;
  }
  EXPECT_EQ(form->checkLog->Entries().size(), 3u);

  // The arrow keys move through the loaded file's lines; Enter loads another.
  form->checkLog->setFocus();
  QTest::keyClick(form->checkLog, Qt::Key_Down);  // from line 2 of fields.txt to line 3
  EXPECT_EQ(form->textView->SelectedLine(), 2);
  QTest::keyClick(form->checkLog, Qt::Key_Down);  // town.txt's entry
  EXPECT_EQ(form->WorkingText().Path(), fields);
  QTest::keyClick(form->checkLog, Qt::Key_Return);
  EXPECT_EQ(form->WorkingText().Path(), town);
  EXPECT_EQ(form->textView->SelectedLine(), 2);
  ClickLogEntry(*form, LogRow(*form, fields + ":2: "));

  dialogs.confirmAnswers.push_back(true);  // a script's lines, should the shape ask
  Trigger(form->spawnAction);              // names the Poring of line 1: unsaved work, the log kept
  ASSERT_TRUE(form->isWindowModified());
  ClickLogEntry(*form, LogRow(*form, fields + ":3: "));
  EXPECT_EQ(form->textView->SelectedLine(), 2);
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_TRUE(form->isWindowModified());
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

// The lint reads the lists of the window's mode: the conf server's renewal
// list loads its arena and removes its closed shop, its pre-renewal list
// loads the shop and no arena; neither loads the fair a list cleared.
TEST_F(WindowTest, LintServerFolderReadsTheListsOfTheChosenMode) {
  const std::string root = kServers + "conf";
  struct Case {
    bool preRenewal;
    QString status;
    std::vector<std::string> scripts;  // the scripts with findings, in their order
  };
  const Case cases[] = {
      {false, "Lint Server Folder: 6 problems in 3 files, 2 files read", {"common/inn.txt", "re/arena.txt"}},
      {true, "Lint Server Folder: 5 problems in 3 files, 2 files read", {"common/inn.txt", "common/closed.txt"}},
  };
  auto form = Open();
  dialogs.answers.push_back(QString::fromStdString(root));
  Trigger(form->chooseDictionariesAction);
  for (const Case& c : cases) {
    if (form->preRenewalAction->isChecked() != c.preRenewal) Trigger(form->preRenewalAction);
    dialogs.answers.push_back(QString::fromStdString(root));
    Trigger(form->lintServerFolderAction);
    EXPECT_EQ(form->statusLabel->text(), c.status) << c.preRenewal;
    std::vector<std::string> scripts;
    for (const auto& [text, line] : LogEntries(*form)) {
      const size_t end = text.find(".txt:");
      if (end == std::string::npos) continue;  // a list's finding
      const std::string script = text.substr(0, end + 4);
      if (scripts.empty() || scripts.back() != script) scripts.push_back(script);
    }
    std::vector<std::string> expected;
    for (const std::string& script : c.scripts) expected.push_back(root + "/npc/" + script);
    EXPECT_EQ(scripts, expected) << c.preRenewal;
  }
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

// A folder the lint cannot start in shows the core's message in the error
// box and leaves the Check Log as it was; cancelling the dialog does nothing.
TEST_F(WindowTest, LintServerFolderNeedsAServerWithScriptLists) {
  const std::string dic = dir.File("dic");
  const std::string unlisted = kServers + "documented";
  struct Case {
    std::string folder;
    std::string error;
  };
  const Case cases[] = {
      {dic, dic + " is no server's root folder: it holds no db/ folder."},
      {unlisted, "Cannot open file " + unlisted + "/npc/re/scripts_main.conf (nor npc/scripts_main.conf)"},
  };
  auto form = Open();
  form->checkLog->Add("an entry of an earlier command", 0, vt::EntryKind::Note);
  const QString status = form->statusLabel->text();
  for (const Case& c : cases) {
    dialogs.answers.push_back(QString::fromStdString(c.folder));
    Trigger(form->lintServerFolderAction);
    EXPECT_EQ(dialogs.startNames.back(), QString()) << "the dictionaries come from no server";
    ASSERT_FALSE(dialogs.errors.isEmpty()) << c.folder;
    EXPECT_EQ(dialogs.errors.back().toStdString(), c.error);
    EXPECT_EQ(LogEntries(*form), (std::vector<std::pair<std::string, int>>{{"an entry of an earlier command", 0}}));
    EXPECT_EQ(form->statusLabel->text(), status);
  }
  Trigger(form->lintServerFolderAction);  // cancelled
  EXPECT_EQ(dialogs.errors.size(), 2);
  EXPECT_EQ(LogEntries(*form).size(), 1u);
}

// File > Client Item Names... chooses the client's table, whose names
// replace the item names; it is remembered until it is forgotten.
TEST_F(WindowTest, TheClientsItemNamesAreChosenRememberedAndForgotten) {
  const std::string table = dir.File("client/names.txt");
  std::filesystem::create_directory(dir.File("client"));
  WriteBytes(table, "// the client's names\r\n501#Crimson Draught#\r\n");
  {
    auto first = Open();
    EXPECT_FALSE(first->forgetClientNamesAction->isEnabled());
    dialogs.answers.push_back(QString::fromStdString(table));
    Trigger(first->chooseClientNamesAction);
    EXPECT_EQ(dialogs.startNames.back().toStdString(), dir.File("dic"));
    EXPECT_EQ(first->NameTables().ItemNames[501], "Crimson Draught");
    EXPECT_EQ(first->NameTables().ItemAliases[501], "Red_Potion");
    EXPECT_EQ(first->NameTables().ItemNames[502], "Orange Potion");
    EXPECT_EQ(first->itemDictionaryLabel->FullText(), "Items: item_db.txt, client names");
    EXPECT_EQ(TooltipLines(first->itemDictionaryLabel),
              (QStringList{QString::fromStdString(dir.File("dic/item_db.txt")), QString::fromStdString(table)}));
    ASSERT_EQ(first->checkLog->Entries().size(), 1u);
    EXPECT_EQ(first->checkLog->Entries()[0].text, table + ": 1 item name taken from the client's table");
    EXPECT_EQ(first->statusLabel->text(),
              "2 monsters from mob_db.txt; 2 items from item_db.txt, client names; 1 note "
              "in the Check Log");
    EXPECT_TRUE(first->forgetClientNamesAction->isEnabled());
  }
  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  MainWindow second(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
  EXPECT_EQ(second.NameTables().ItemNames[501], "Crimson Draught");
  Trigger(second.chooseClientNamesAction);  // cancelled: the table stays
  EXPECT_EQ(dialogs.startNames.back().toStdString(), table);
  EXPECT_EQ(second.NameTables().ItemNames[501], "Crimson Draught");

  Trigger(second.forgetClientNamesAction);
  EXPECT_EQ(second.NameTables().ItemNames[501], "Red Potion");
  EXPECT_EQ(second.itemDictionaryLabel->FullText(), "Items: item_db.txt");
  EXPECT_TRUE(second.checkLog->Entries().empty());
  EXPECT_FALSE(second.forgetClientNamesAction->isEnabled());
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(WindowTest, ExitClosesTheWindow) {
  auto form = Open();
  Trigger(form->exitAction);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(WindowTest, TabVisitsTheControlsInTheDesignedOrder) {
  auto form = Open();
  form->fileTypeGroup->SetItemIndex(5);
  // The control a focused widget belongs to: a radio group for its items.
  auto control = [](QWidget* w) {
    return qobject_cast<RadioGroup*>(w->parentWidget()) ? w->parentWidget()->objectName() : w->objectName();
  };
  const QStringList order = {"mobDictionaryView", "textView",      "itemDictionaryView", "fileTypeGroup",
                             "checkLog",          "itemNameGroup", "mobDictionaryView"};
  const QStringList reversed(order.rbegin(), order.rend());
  for (const auto& [key, expected] : {std::pair{Qt::Key_Tab, order}, std::pair{Qt::Key_Backtab, reversed}}) {
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
      visited << control(QApplication::focusWidget());
      // The group is entered at its selected item.
      if (visited.last() == "fileTypeGroup") {
        EXPECT_EQ(QApplication::focusWidget(), form->fileTypeGroup->Item(5));
      }
      if (i + 1 < order.size()) QTest::keyClick(QApplication::focusWidget(), key);
    }
    EXPECT_EQ(visited, expected);
  }
}

TEST_F(WindowTest, ArrowKeysSelectTheFileTypeTheyMoveTo) {
  auto form = Open();
  for (int load = 0; load < 2; ++load) {
    Load(*form, "1002\n");  // no file type suggested
    ASSERT_EQ(form->fileTypeGroup->ItemIndex(), -1);
    form->itemDictionaryView->setFocus();
    QTest::keyClick(form->itemDictionaryView, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->fileTypeGroup->Item(0));  // none selected: the first
    EXPECT_EQ(form->fileTypeGroup->ItemIndex(), -1);                       // entering the group selects nothing
    // Items 0 to 3 in the first column, 4 to 7 in the second.
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Down, 1}, {Qt::Key_Right, 5}, {Qt::Key_Down, 6}, {Qt::Key_Up, 5}, {Qt::Key_Left, 1}};
    for (const auto& [key, selected] : moves) {
      QTest::keyClick(QApplication::focusWidget(), key);
      EXPECT_EQ(form->fileTypeGroup->ItemIndex(), selected) << "load " << load << ", key " << key;
      EXPECT_EQ(QApplication::focusWidget(), form->fileTypeGroup->Item(selected));
    }
  }
}

TEST(FileDialogs, OpenAndSaveAsAsAUserExpectsThem) {
  TempDir dir;
  WriteBytes(dir.File("README"), "no extension\n");
  WriteBytes(dir.File("mob_db.txt"), "1002,PORING,x\n");
  const QString folder = QString::fromStdString(dir.Path().string());
  const QString existing = QString::fromStdString(dir.File("mob_db.txt"));
  for (const bool native : {false, true}) {
    const auto open =
        NewFileDialog(nullptr, "Open a txt file for translation", QFileDialog::AcceptOpen, existing, kAllFilesFilter);
    const auto save = NewFileDialog(nullptr, "Save the translated file", QFileDialog::AcceptSave, existing, {});
    for (QFileDialog* d : {open.get(), save.get()}) {
      d->setOption(QFileDialog::DontUseNativeDialog, !native);
      EXPECT_EQ(d->nameFilters(),
                (QStringList{"Server Files (*.txt *.yml *.conf)", "Text Files (*.txt)", "YAML Databases (*.yml)",
                             "libconfig Databases (*.conf)", "All Files (*)"}));
      EXPECT_EQ(d->selectedFiles(), QStringList{existing});  // starts from the last chosen name
      EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite));
    }
    EXPECT_EQ(open->windowTitle(), "Open a txt file for translation");
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(open->selectedNameFilter(), kAllFilesFilter);
    EXPECT_EQ(save->windowTitle(), "Save the translated file");
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);  // a GTK dialog then takes new names
    EXPECT_EQ(save->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(save->defaultSuffix(), "txt");
    EXPECT_EQ(save->selectedNameFilter(), kServerFilesFilter);
  }
  // The databases of the newer forms show under the first filter, as text files do.
  WriteBytes(dir.File("item_db.yml"), "Body:\n");
  WriteBytes(dir.File("item_db.conf"), "item_db: ()\n");
  for (const QString& filter : {kServerFilesFilter, kYamlFilesFilter, kConfFilesFilter, kTextFilesFilter}) {
    const auto d = NewFileDialog(nullptr, "t", QFileDialog::AcceptOpen, folder, filter);
    d->setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(d->selectedNameFilter(), filter);
    QStringList shown;
    for (const char* name : {"item_db.yml", "item_db.conf", "mob_db.txt", "README"}) {
      if (QDir::match(filter.section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(' ')), name)) shown << name;
    }
    const QStringList expected =
        filter == kServerFilesFilter ? QStringList{"item_db.yml", "item_db.conf", "mob_db.txt"}
        : filter == kYamlFilesFilter ? QStringList{"item_db.yml"}
        : filter == kConfFilesFilter ? QStringList{"item_db.conf"}
                                     : QStringList{"mob_db.txt"};
    EXPECT_EQ(shown, expected) << filter.toStdString();
  }

  // Qt's own dialog, driven by keys: what a name typed and Enter give.
  auto type = [&](QFileDialog::AcceptMode mode, const QString& name, QString* question) -> QStringList {
    const auto d = NewFileDialog(nullptr, "t", mode, folder, kAllFilesFilter);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
    edit->setText(name);
    // A question the dialog asks is answered No, and recorded.
    QTimer::singleShot(0, d.get(), [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        *question = box->text();
        box->button(QMessageBox::No)->click();
      }
    });
    QTest::keyClick(edit, Qt::Key_Return);
    return d->result() == QDialog::Accepted ? d->selectedFiles() : QStringList();
  };
  QString question;
  // All Files shows and opens a file without an extension.
  EXPECT_EQ(type(QFileDialog::AcceptOpen, "README", &question), QStringList{folder + "/README"});
  // Save As takes a new name and gives it the default suffix...
  EXPECT_EQ(type(QFileDialog::AcceptSave, "new_file", &question), QStringList{folder + "/new_file.txt"});
  EXPECT_TRUE(question.isEmpty());
  // ... and asks before it replaces a file; No keeps the dialog open.
  EXPECT_EQ(type(QFileDialog::AcceptSave, "mob_db", &question), QStringList());
  EXPECT_TRUE(question.contains("mob_db.txt already exists")) << question.toStdString();
}

TEST_F(WindowTest, ALongPathIsElidedInTheMiddleWithTheWholePathInItsTooltip) {
  auto form = Open();
  std::string folder = "";
  for (int i = 0; i < 6; ++i) folder += "/a_rather_long_folder_name_" + std::to_string(i);
  std::filesystem::create_directories(dir.File(folder.substr(1)));
  const QString path = QString::fromStdString(Load(*form, "x\n", folder.substr(1) + "/npc_script.txt"));
  EXPECT_EQ(form->fileLabel->FullText(), path);
  EXPECT_EQ(form->fileLabel->toolTip(), path);
  const QString shown = form->fileLabel->text();
  EXPECT_TRUE(shown.contains(QChar(u'\u2026'))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("npc_script.txt")) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(path.left(5))) << shown.toStdString();
  EXPECT_LT(InClient(*form, form->fileLabel).right(), InClient(*form, form->checkLogLabel).left());
  EXPECT_LE(form->fileLabel->fontMetrics().horizontalAdvance(shown), form->fileLabel->width());

  // A wider window shows more of it.
  form->resize(form->width() + 300, form->height());
  QApplication::processEvents();
  EXPECT_GT(form->fileLabel->text().size(), shown.size());
  EXPECT_LT(InClient(*form, form->fileLabel).right(), InClient(*form, form->checkLogLabel).left());
}

TEST_F(WindowTest, TheWindowDoesNotShrinkBelowItsDesign) {
  auto form = Open();
  form->resize(200, 150);
  QApplication::processEvents();
  EXPECT_EQ(form->centralWidget()->size(), QSize(523, 417));
  EXPECT_EQ(InClient(*form, form->textView), QRect(0, 136, 329, 281));
  EXPECT_EQ(InClient(*form, form->checkLog), QRect(336, 136, 185, 129));
  EXPECT_EQ(InClient(*form, form->itemDictionaryView), QRect(336, 360, 185, 57));
}

TEST(DecodeJpeg, RefusesAnImageTooLargeToAllocate) {
  QFile file(":/logo.jpg");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray jpeg = file.readAll();
  EXPECT_EQ(DecodeJpeg(jpeg).size(), QSize(99, 100));
  // The frame header claims 10000 by 10000 pixels: 300 MB.
  const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2)) >= 0 ? jpeg.indexOf(QByteArray("\xFF\xC0", 2))
                                                                       : jpeg.indexOf(QByteArray("\xFF\xC2", 2));
  ASSERT_GT(frame, 0);
  for (int at : {5, 7}) {  // height, then width, big-endian
    jpeg[frame + at] = static_cast<char>(10000 >> 8);
    jpeg[frame + at + 1] = static_cast<char>(10000 & 0xFF);
  }
  EXPECT_TRUE(DecodeJpeg(jpeg).isNull());
}

// How the user sets unsaved work aside.
enum class SetAside { LoadDialog, Drop, RecentFile, Exit, CloseWindow };

TEST_F(WindowTest, UnsavedWorkIsNeverLostSilently) {
  using Answer = Dialogs::UnsavedWork;
  for (SetAside how :
       {SetAside::LoadDialog, SetAside::Drop, SetAside::RecentFile, SetAside::Exit, SetAside::CloseWindow}) {
    for (Answer answer : {Answer::Save, Answer::Discard, Answer::Cancel}) {
      const std::string label =
          "way " + std::to_string(static_cast<int>(how)) + ", answer " + std::to_string(static_cast<int>(answer));
      dialogs = ScriptedDialogs();
      auto form = Open();
      const std::string other = Load(*form, "other\n", "other.txt");
      const std::string work = LoadAndChange(*form);
      const std::string changed = "getitem 501,1;//Items: Red_Potion,\n";  // saved with the loaded break

      if (answer == Answer::Save) dialogs.answers.push_back(QString::fromStdString(work));  // Save As
      dialogs.unsavedAnswers.push_back(answer);
      switch (how) {
        case SetAside::LoadDialog:
          dialogs.answers.push_back(QString::fromStdString(other));
          Trigger(form->loadFileAction);
          break;
        case SetAside::Drop:
          EXPECT_TRUE(Drop(*form, QUrl::fromLocalFile(QString::fromStdString(other)))) << label;
          break;
        case SetAside::RecentFile:
          ASSERT_EQ(RecentMenu(*form).size(), 2) << label;
          Trigger(form->recentFilesMenu->actions()[1]);
          break;
        case SetAside::Exit:
          Trigger(form->exitAction);
          break;
        case SetAside::CloseWindow:
          form->close();
          break;
      }
      EXPECT_EQ(dialogs.questions, QStringList{"work.txt"}) << label;
      EXPECT_EQ(ReadBytes(work), answer == Answer::Save ? changed : "getitem 501,1;\n") << label;
      const bool setAside = answer != Answer::Cancel;
      if (how == SetAside::Exit || how == SetAside::CloseWindow) {
        EXPECT_EQ(form->isVisible(), !setAside) << label;
      } else {
        EXPECT_EQ(Lines(*form), std::vector<std::string>{setAside ? "other" : "getitem 501,1;//Items: Red_Potion,"})
            << label;
        EXPECT_EQ(form->isWindowModified(), !setAside) << label;
      }
      EXPECT_TRUE(dialogs.answers.empty() || !setAside) << label;  // the open dialog showed when it should
      EXPECT_TRUE(dialogs.errors.isEmpty()) << label;
    }
  }
}

TEST_F(WindowTest, SaveCancelledOrFailedInTheQuestionKeepsTheWork) {
  auto form = Open();
  LoadAndChange(*form);
  dialogs.unsavedAnswers = {Dialogs::UnsavedWork::Save, Dialogs::UnsavedWork::Save};
  dialogs.answers = {std::nullopt, QString::fromStdString(dir.File("no/such/folder.txt"))};
  Trigger(form->exitAction);  // Save As cancelled
  EXPECT_TRUE(form->isVisible());
  Trigger(form->exitAction);  // Save As fails
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(form->isWindowModified());

  dialogs.unsavedAnswers = {Dialogs::UnsavedWork::Discard};
  Load(*form, "x\n", "clean.txt");
  EXPECT_EQ(dialogs.questions.size(), 3);
  Trigger(form->exitAction);  // nothing unsaved: no question
  EXPECT_EQ(dialogs.questions.size(), 3);
  EXPECT_FALSE(form->isVisible());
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

TEST_F(WindowTest, TheTitleShowsTheFileAndWhetherItsWorkIsSaved) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), "Vardanetool");
  const std::string work = Load(*form, "getitem 501,1;\ngetitem 502,1;\n");
  EXPECT_EQ(form->windowTitle(), "work.txt[*] - Vardanetool");
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_FALSE(form->undoAction->isEnabled());

  Click(form->addCommentsButton);  // Add Comments
  EXPECT_TRUE(form->isWindowModified());
  dialogs.answers.push_back(QString::fromStdString(work));
  Trigger(form->saveAsAction);
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(form->statusLabel->text(), "Saved work.txt");

  form->itemNameGroup->Item(1)->click();
  form->fileTypeGroup->Item(5)->click();
  Click(form->goButton);  // Fix Script: a second step after the saved state
  EXPECT_TRUE(form->isWindowModified());
  Trigger(form->undoAction);  // back to what was saved
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(form->statusLabel->text(), "Undone: Fix Script");
  Trigger(form->undoAction);  // before it
  EXPECT_TRUE(form->isWindowModified());
  EXPECT_EQ(Lines(*form), (std::vector<std::string>{"getitem 501,1;", "getitem 502,1;"}));
  Trigger(form->redoAction);
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(form->statusLabel->text(), "Redone: Add Comments");

  // Save As gives the text a new name.
  dialogs.answers.push_back(QString::fromStdString(dir.File("npc_script.txt")));
  Trigger(form->saveAsAction);
  EXPECT_EQ(form->windowTitle(), "npc_script.txt[*] - Vardanetool");
  EXPECT_EQ(form->fileLabel->FullText().toStdString(), dir.File("npc_script.txt"));  // the label follows

  // Undo never goes back past a load.
  form->fileTypeGroup->Item(5)->click();
  Click(form->goButton);
  dialogs.unsavedAnswers.push_back(Dialogs::UnsavedWork::Discard);
  Load(*form, "getitem 501,1;\n", "next.txt");
  EXPECT_FALSE(form->undoAction->isEnabled());
  EXPECT_FALSE(form->WorkingText().CanUndo());
  form->textView->setFocus();
  QTest::keyClick(form->textView, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"getitem 501,1;"});
  EXPECT_EQ(form->windowTitle(), "next.txt[*] - Vardanetool");
  EXPECT_FALSE(form->isWindowModified());
}

TEST_F(WindowTest, DroppingAFileLoadsItAsLoadDoes) {
  auto form = Open();
  form->fileTypeGroup->SetItemIndex(3);
  const std::string path = dir.File("dropped.txt");
  WriteBytes(path, "a\r\nb\r\n");
  EXPECT_FALSE(Drop(*form, QUrl("https://example.org/dropped.txt")));  // no local file: refused
  EXPECT_TRUE(Drop(*form, QUrl::fromLocalFile(QString::fromStdString(path))));
  EXPECT_EQ(Lines(*form), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(form->fileLabel->FullText().toStdString(), path);
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 5);  // suggested as Load does: script lines
  EXPECT_EQ(form->windowTitle(), "dropped.txt[*] - Vardanetool");
  Trigger(form->saveAsAction);  // the save dialog starts at the dropped file
  EXPECT_EQ(dialogs.startNames.back().toStdString(), path);

  // A folder, or a file that is gone, is refused at the drop.
  EXPECT_FALSE(Drop(*form, QUrl::fromLocalFile(QString::fromStdString(dir.File("gone.txt")))));
  EXPECT_FALSE(Drop(*form, QUrl::fromLocalFile(QString::fromStdString(dir.File("dic")))));
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_EQ(Lines(*form), (std::vector<std::string>{"a", "b"}));
}

// See docs/behaviour.md, "The file type is suggested on load".
TEST_F(WindowTest, LoadingSuggestsTheFileTypeOfEachExampleFile) {
  auto form = Open();
  const std::pair<const char*, int> examples[] = {
      {"npc_monster.txt", 0}, {"mob_db.txt", 1},         {"mob_branch.txt", 2}, {"item_db.txt", 3},
      {"item_box.txt", 4},    {"item_box_group.txt", 4}, {"npc_script.txt", 5},
  };
  for (const auto& [name, type] : examples) {
    dialogs.answers.push_back(QString::fromStdString(std::string(VT_SOURCE_DIR) + "/data/examples/" + name));
    Trigger(form->loadFileAction);
    EXPECT_EQ(form->fileTypeGroup->ItemIndex(), type) << name;
  }
  // Without a telling name, by the shape of the lines.
  Load(*form, "\tmes \"Hello\";\n", "loaded.txt");
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 5);
  Load(*form, "harrowmere,1,1\tmonster\tSlime\t1002,5\n// note\n", "loaded.txt");
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 0);
  Load(*form, "1002,PORING,x\n", "loaded.txt");
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 1);  // a database and a list fit: the first in the group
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
  Trigger(form->spawnAction);
  EXPECT_EQ(dialogs.confirmations.size(), 2);
  EXPECT_EQ(form->statusLabel->text().left(32), "Translate Monsters: no line chan");

  // Commands that only report, and a file of the command's shape, ask nothing.
  Click(form->scriptCheckButton);
  Load(*form, "1002,PORING,x\n", "mob_db.txt");
  Trigger(form->mobDbAction);
  EXPECT_EQ(dialogs.confirmations.size(), 2);
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"1002,PORING,Poring"});
}

TEST_F(WindowTest, TheCommandsMenuShowsGoAndTheFileTypesWithTheirShortcuts) {
  auto form = Open();
  QStringList items;
  for (QAction* a : form->commandsMenu->actions()) {
    if (!a->isSeparator()) items << a->text() + "|" + a->shortcut().toString();
  }
  EXPECT_EQ(items, (QStringList{"&GO GO GO!|", "Translate &Monsters|", "&Translate Mob_DB|Ctrl+T",
                                "Translate Mob_&Branch Mob_Poring|", "Translate Item_&DB|", "Translate &ItemBox|",
                                "&Fix Script|", "Check &Script For Errors|", "&Add Comments|"}));
}

TEST_F(WindowTest, ALoadedFileStartsAtItsFirstLineWithAnEmptyLog) {
  auto form = Open();
  std::string many;
  for (int i = 0; i < 2000; ++i) many += "getitem 501,1;\n";
  Load(*form, many);
  Click(form->scriptCheckButton);
  form->textView->scrollToBottom();
  ASSERT_GT(form->textView->verticalScrollBar()->value(), 0);
  Load(*form, many, "second.txt");
  EXPECT_EQ(form->textView->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(form->checkLog->Entries().empty());
}

// The program itself: --help and --version print and end, as a desktop
// program's do, without a display too (over SSH); a FILE given is loaded as a
// dropped one is.
TEST(WindowProgram, HelpAndVersionPrintAndEndWithoutADisplay) {
  QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) noDisplay.remove(QLatin1String(name));
  noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  const std::pair<QString, QString> cases[] = {{"--version", "vardanetool " VT_VERSION "\n"},
                                               {"-v", "vardanetool " VT_VERSION "\n"},
                                               {"--help", "Usage: vardanetool [options] [FILE]\n"},
                                               {"-h", "Usage: vardanetool [options] [FILE]\n"}};
  for (const auto& [option, expected] : cases) {
    QProcess program;
    program.setProcessEnvironment(noDisplay);
    program.start(QStringLiteral(VT_WINDOW_PROGRAM), {option});
    ASSERT_TRUE(program.waitForFinished(30000)) << option.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << option.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << option.toStdString();
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(printed.startsWith(expected)) << option.toStdString() << ": " << printed.toStdString();
  }
}

TEST_F(WindowTest, SaveWritesToTheTextsOwnFileAndAboutNamesTheVersionAndLicence) {
  auto form = Open();
  Trigger(form->saveAction);  // no file yet: Save As asks for one (cancelled here)
  EXPECT_EQ(dialogs.titles.size(), 1);
  const std::string path = Load(*form, "1002,PORING,x\r\n", "mob_db.txt");
  Trigger(form->mobDbAction);
  Trigger(form->saveAction);
  EXPECT_EQ(ReadBytes(path), "1002,PORING,Poring\r\n");
  EXPECT_EQ(dialogs.titles.size(), 2);  // no dialog for Save
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(form->statusLabel->text(), "Saved mob_db.txt");

  Trigger(form->aboutAction);
  EXPECT_TRUE(dialogs.messages.back().startsWith("Vardanetool " VT_VERSION "\n"))
      << dialogs.messages.back().toStdString();
  EXPECT_TRUE(dialogs.messages.back().contains(QDir::toNativeSeparators(QString::fromStdString(dir.File("dic")))));
  EXPECT_TRUE(dialogs.messages.back().contains("GPL-3.0-or-later")) << dialogs.messages.back().toStdString();
}

TEST_F(WindowTest, AFileGivenToTheProgramIsLoaded) {
  auto form = Open();
  const std::string path = dir.File("given.txt");
  WriteBytes(path, "1002,PORING,x\n");
  form->OpenFile(QString::fromStdString(path));
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"1002,PORING,x"});
  EXPECT_EQ(form->windowTitle(), "given.txt[*] - Vardanetool");
}

TEST_F(WindowTest, ARecentFileThatCannotBeOpenedIsNoLongerOffered) {
  auto form = Open();
  const std::string kept = Load(*form, "x\n", "kept.txt");
  const std::string gone = Load(*form, "y\n", "gone.txt");
  std::filesystem::remove(gone);
  ASSERT_EQ(RecentMenu(*form).size(), 2);
  form->recentFilesMenu->actions().front()->trigger();  // gone.txt, the newest
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(RecentMenu(*form), QStringList{"&1 " + QString::fromStdString(kept)});

  // Clear Recent forgets them all.
  form->recentFilesMenu->findChild<QAction*>(QStringLiteral("clearRecentAction"))->trigger();
  EXPECT_TRUE(RecentMenu(*form).isEmpty());
  EXPECT_FALSE(form->recentFilesMenu->isEnabled());
}

TEST_F(WindowTest, RecentFilesFolderFilterAndGeometryAreRemembered) {
  std::vector<std::string> files;
  {
    auto first = Open();
    for (int i = 0; i < 10; ++i) files.push_back(Load(*first, "x\n", "file" + std::to_string(i) + ".txt"));
    dialogs.chosenFilter = kAllFilesFilter;
    Load(*first, "x\n", "file3.txt");  // again: it moves to the top, once
    first->resize(700, 520);
    Trigger(first->exitAction);
  }
  // A second window, with its own settings object on the same file, as the
  // next run of the tool has.
  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  MainWindow second(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
  second.show();
  QStringList expected = {"&1 " + QString::fromStdString(files[3])};
  for (int i : {9, 8, 7, 6, 5, 4, 2})
    expected << QString("&%1 ").arg(expected.size() + 1) + QString::fromStdString(files[i]);
  EXPECT_EQ(RecentMenu(second), expected);
  EXPECT_EQ(second.size(), QSize(700, 520));

  Trigger(second.loadFileAction);  // cancelled; it started where the first window left off
  EXPECT_EQ(dialogs.startNames.back().toStdString(), dir.Path().string());
  EXPECT_EQ(dialogs.startFilters.back(), kAllFilesFilter);

  // Both windows at once: a file one of them opens is in the other's menu.
  auto third = Open();
  Trigger(second.recentFilesMenu->actions()[4]);  // file6.txt
  EXPECT_EQ(second.fileLabel->FullText().toStdString(), files[6]);
  EXPECT_EQ(RecentMenu(*third).first(), "&1 " + QString::fromStdString(files[6]));
  EXPECT_EQ(RecentMenu(*third).size(), 8);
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

TEST(DisplayText, ShowsBytesWithoutChangingThem) {
  const vt::AnsiCodePageTable& cp1251 = vt::AnsiCodePage(1251);
  EXPECT_EQ(DisplayText("plain", cp1251), "plain");
  EXPECT_EQ(DisplayText("\xD0\x9A\xD0\xBE\xD0\xBB", cp1251), QStringLiteral(u"Кол"));  // valid UTF-8
  EXPECT_EQ(DisplayText("\xCA\xEE\xEB", cp1251), QStringLiteral(u"Кол"));              // Windows-1251
  EXPECT_EQ(DisplayText(std::string("a\0b", 3), cp1251), QStringLiteral(u"a\u2400b"));
  EXPECT_EQ(DisplayText("caf\xE9", vt::AnsiCodePage(1252)), QStringLiteral(u"café"));

  // A line of megabytes shows its start; a UTF-8 one is not cut inside a character.
  std::string cyrillic;
  for (int i = 0; i < 3000; ++i) cyrillic += "\xD0\x9A";
  const QString shown = DisplayLine(cyrillic);
  EXPECT_EQ(shown.size(), 2049);
  EXPECT_TRUE(shown.startsWith(QStringLiteral(u"ККК")));
  EXPECT_TRUE(shown.endsWith(QChar(u'\u2026')));
  EXPECT_EQ(DisplayLine(std::string(10 << 20, 'q')).size(), 4097);
}

TEST(ErrorBoxText, AppendsAPeriodAfterALetterOrDigit) {
  EXPECT_EQ(ErrorBoxText("Cannot open file x.txt"), "Cannot open file x.txt.");
  EXPECT_EQ(ErrorBoxText("'12 ' is not a valid integer value"), "'12 ' is not a valid integer value.");
  EXPECT_EQ(ErrorBoxText("ends with 7"), "ends with 7.");
  EXPECT_EQ(ErrorBoxText("ends with (x)"), "ends with (x)");
  EXPECT_EQ(ErrorBoxText("ends with ."), "ends with .");
  EXPECT_EQ(ErrorBoxText("ends with -"), "ends with -");
  EXPECT_EQ(ErrorBoxText(""), "");
}

TEST(ApplicationTitle, IsTheExecutableNameCapitalised) {
  EXPECT_EQ(ApplicationTitle("/opt/tool/bin/vardanetool"), "Vardanetool");
  EXPECT_EQ(ApplicationTitle("C:/Tools/VARDANETOOL.exe"), "Vardanetool");
}

TEST_F(WindowTest, BadInputLoadsShowsAndSavesByteForByte) {
  auto form = Open();
  for (const auto& input : vt::test::BadInputs()) {
    const std::string path = Load(*form, input.bytes, "bad.txt");
    for (int row = 0; row < std::min(form->textView->Count(), 3); ++row) {
      EXPECT_FALSE(Shown(form->textView, row).contains(QChar(u'\0'))) << input.name;
    }
    Click(form->addCommentsButton);  // Add Comments: nothing to comment in these
    dialogs.answers.push_back(QString::fromStdString(dir.File("saved.txt")));
    Trigger(form->saveAsAction);
    EXPECT_TRUE(ReadBytes(dir.File("saved.txt")) == vt::test::AsSaved(input.bytes)) << input.name;
  }
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

// Shift-JIS and Korean (949) text, as files of older servers hold it.
TEST_F(WindowTest, TheChosenEncodingShowsTheTextAndSavesTheSameBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    int item;  // of View > Encoding
    QString shown;
  };
  const Case cases[] = {
      {"japanese.txt", "// \x93\xFA\x96\x7B\x8C\xEA\r\nprontera,150,150,4\tscript\t\x88\xC4\x93\xE0\t100,{\r\n", 2,
       QStringLiteral(u"// 日本語")},
      {"korean.txt", "// \xC7\xD1\xB1\xB9\xBE\xEE \xC0\xCC\xB8\xA7\n501,Red_Potion,\xBB\xA1\xB0\xA3\n", 3,
       QStringLiteral(u"// 한국어 이름")},
  };
  for (const Case& c : cases) {
    std::string path;
    {
      auto form = Open();
      path = Load(*form, c.bytes, c.name);
      EXPECT_TRUE(form->encodingActions[0]->isChecked()) << c.name;  // automatic: not UTF-8, so 1252
      EXPECT_NE(Shown(form->textView, 0), c.shown) << c.name;
      Trigger(form->encodingActions[c.item]);
      EXPECT_EQ(Shown(form->textView, 0), c.shown) << c.name;
      EXPECT_EQ(form->encodingLabel->text(), QString(form->encodingActions[c.item]->text()).remove('&'));
      const std::string saved = dir.File(std::string("saved_") + c.name);
      dialogs.answers.push_back(QString::fromStdString(saved));
      Trigger(form->saveAsAction);
      EXPECT_TRUE(ReadBytes(saved) == c.bytes) << c.name;
      dialogs.answers.push_back(QString::fromStdString(saved));  // the saved copy is shown as its source was
      Trigger(form->loadFileAction);
      EXPECT_EQ(Shown(form->textView, 0), c.shown) << c.name;
      // Another file starts automatic; the first keeps its encoding.
      Load(*form, "x\n", "other.txt");
      EXPECT_TRUE(form->encodingActions[0]->isChecked()) << c.name;
      EXPECT_TRUE(form->encodingLabel->text().startsWith("Automatic")) << c.name;
      Trigger(form->exitAction);
    }
    auto next = Open();  // a later run
    dialogs.answers.push_back(QString::fromStdString(path));
    Trigger(next->loadFileAction);
    EXPECT_TRUE(next->encodingActions[c.item]->isChecked()) << c.name;
    EXPECT_EQ(Shown(next->textView, 0), c.shown) << c.name;
  }
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

// Every row of the text is as wide as its line needs, in every encoding:
// lines indented by TABs and lines of Korean are wider than their bytes say,
// and the longest line by bytes is neither.
TEST_F(WindowTest, EveryLineShowsWholeInItsEncoding) {
  auto form = Open();
  const std::string korean = "\xB0\xA1\xC0\xCC\xBE\xC6\xBD\xBA\xC4\xAB\xB5\xE5";  // 가이아스카드
  Load(*form,
       "// " + std::string(60, 'x') + "\n\t\t\tcutin \"" + korean + "\",4;\n\t\tmes \"" + korean + korean +
           "\";\t\t// " + korean + "\n",
       "korean.txt");
  for (const int item : {0, 1, 3}) {  // Automatic, UTF-8, Korean (949)
    Trigger(form->encodingActions[item]);
    QTRY_VERIFY(form->textView->sizeHintForIndex(form->textView->model()->index(0, 0)).width() > 1);
    const int rowWidth = form->textView->sizeHintForIndex(form->textView->model()->index(0, 0)).width();
    for (int row = 0; row < form->textView->Count(); ++row) {
      const QString shown = Shown(form->textView, row);
      const int needs = form->textView->fontMetrics().horizontalAdvance(shown) + 6;  // the text's margins
      EXPECT_LE(needs, rowWidth) << "encoding item " << item << ", row " << row << ": " << shown.toStdString();
    }
  }
  EXPECT_TRUE(Shown(form->textView, 1).endsWith(QStringLiteral(u"가이아스카드\",4;"))) << Shown(form->textView, 1).toStdString();
}

TEST(TextDecoder, ShowsBytesInEachEncoding) {
  struct Case {
    int codePage;
    std::string bytes;
    QString shown;
  };
  const Case cases[] = {
      {kAutomaticEncoding, "caf\xC3\xA9", QStringLiteral(u"café")},
      {kUtf8Encoding, "caf\xE9!", QStringLiteral(u"caf\uFFFD!")},  // not UTF-8: marked, not guessed
      {1251, "\xCA\xEE\xEB", QStringLiteral(u"Кол")},
      {932, "\x83\x7C\x81\x5B\x83\x56\x83\x87\x83\x93", QStringLiteral(u"ポーション")},
      {932, "a\x83", QStringLiteral(u"a\uFFFD")},  // a lead byte without its second
      {949, "\xB9\xB0\xBE\xE0", QStringLiteral(u"물약")},
      {949, std::string("\0\xB9\xB0", 3), QStringLiteral(u"\u2400물")},
      {936, "\xD6\xD0\xCE\xC4", QStringLiteral(u"中文")},
      {950, "\xA4\xA4\xA4\xE5", QStringLiteral(u"中文")},
  };
  for (const Case& c : cases) EXPECT_EQ(TextDecoder(c.codePage)(c.bytes), c.shown) << c.codePage;
  for (const Encoding& encoding : Encodings()) EXPECT_NO_THROW(TextDecoder{encoding.codePage}) << encoding.codePage;
}

TEST_F(WindowTest, F1OpensTheUserGuide) {
  auto form = Open();
  QTest::keyClick(form.get(), Qt::Key_F1);
  const auto* guide = form->findChild<QTextBrowser*>("userGuide");
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isVisible());
  EXPECT_TRUE(guide->toPlainText().contains("GO GO GO")) << guide->toPlainText().left(200).toStdString();
  // It opens at what the window does, not at how to build it.
  EXPECT_EQ(guide->cursorForPosition(QPoint(4, 4)).block().text(), "What it does");
  EXPECT_FALSE(guide->textCursor().hasSelection());
  // The page it links to is beside it.
  auto* browser = form->findChild<QTextBrowser*>("userGuide");
  browser->setSource(QUrl(QStringLiteral("docs/behaviour.md")));
  EXPECT_TRUE(browser->toPlainText().contains("Bytes are never converted"))
      << browser->toPlainText().left(100).toStdString();
  // Back and Forward, as a help browser has them.
  auto* window = form->findChild<UserGuideWindow*>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->backAction->isEnabled());
  EXPECT_FALSE(window->forwardAction->isEnabled());
  Trigger(window->backAction);
  EXPECT_TRUE(browser->toPlainText().contains("GO GO GO"));
  EXPECT_FALSE(window->backAction->isEnabled());
  Trigger(window->forwardAction);
  EXPECT_TRUE(browser->toPlainText().contains("Bytes are never converted"));
  EXPECT_FALSE(window->forwardAction->isEnabled());
  for (QAction* action : {window->backAction, window->forwardAction}) {
    const auto* button = qobject_cast<QToolButton*>(window->findChild<QToolBar*>()->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
  }
  ASSERT_TRUE(QTest::qWaitForWindowActive(browser));
  QTest::keyClick(browser, Qt::Key_Escape);
  EXPECT_FALSE(guide->isVisible());
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(WindowTest, AFolderIsNeitherLoadedNorOverwritten) {
  auto form = Open();
  Load(*form, "keep\n");
  const std::string folder = dir.File("dic");
  dialogs.answers.push_back(QString::fromStdString(folder));
  Trigger(form->loadFileAction);
  // The tool's text, then the system's reason.
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot open file " + folder + ".\n\nIs a directory");
  dialogs.answers.push_back(QString::fromStdString(folder));
  Trigger(form->saveAsAction);
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot create file " + folder + ".\n\nIs a directory");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"keep"});
}

}  // namespace
