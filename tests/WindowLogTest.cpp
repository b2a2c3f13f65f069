// The Check Log: its entries lead to their lines, and those of Lint Server
// Folder to their files.
#include <sstream>
#include <utility>

#include "WindowFixture.h"

namespace {

using namespace vt::window::test;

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
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, int>>{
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

// What the Check Log holds.
std::vector<std::pair<std::string, int>> LogEntries(const MainWindow& form) {
  std::vector<std::pair<std::string, int>> entries;
  for (const auto& e : form.checkLog->Entries()) entries.emplace_back(e.text, e.line);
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
    EXPECT_EQ(dialogs.startNames.back().toStdString(), NativePath(root)) << "starts at the dictionaries' server";
    std::vector<std::pair<std::string, int>> golden;
    std::istringstream expected(ReadBytes(kServers + "../lint-server/" + server + "/expected.txt"));
    for (std::string line; std::getline(expected, line);) {
      const size_t number = line.find(':') + 1;  // "FILE:LINE: TEXT"
      // The file in the system's separators, the list's own text as it is.
      golden.emplace_back(NativePath(root + "/" + line.substr(0, number - 1)) + line.substr(number - 1),
                          std::stoi(line.substr(number)) - 1);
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
    const std::string town = NativePath(root + "/npc/town.txt");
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
    ASSERT_EQ(dialogs.errors.size(), c.missing ? 1 : 0) << c.label;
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
  const std::string fields = NativePath(root + "/npc/fields.txt");
  const std::string town = NativePath(root + "/npc/town.txt");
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
  Trigger(form->CommandAction("spawn"));   // names the Poring of line 1: unsaved work, the log kept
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
    for (const std::string& script : c.scripts) expected.push_back(NativePath(root + "/npc/" + script));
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
      {unlisted,
       "Cannot open file " + NativePath(unlisted + "/npc/re/scripts_main.conf") + " (nor npc/scripts_main.conf)"},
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

}  // namespace
