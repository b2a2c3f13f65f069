// Long work: the progress bar and Stop, and what a stopped command, load,
// save or lint leaves.
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "WindowFixture.h"

namespace {

using namespace vt::window::test;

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
  Trigger(form->CommandAction("mob-db"));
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
  Trigger(form->CommandAction("mob-db"));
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
  Trigger(form->CommandAction("item-db"));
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
      EXPECT_EQ(form->WorkingText().Path(), loaded  ? NativePath(root + "/npc/town.txt")
                                            : saved ? target
                                                    : work)
          << label;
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
    Trigger(form->CommandAction("item-db"));
    EXPECT_EQ(Lines(*form), (std::vector<std::string>{"501,Red_Potion,Red Potion,0", "-5,BAD,y,0",
                                                      "502,Orange_Potion,Orange Potion,0", "-6,BAD,w,0"}));
    EXPECT_EQ(dialogs.messages.size(), 2) << delay;
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    Trigger(form->exitAction);
    dialogs.unsavedAnswers.push_back(Dialogs::UnsavedWork::Discard);
  }
}

}  // namespace
