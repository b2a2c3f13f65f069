// The working text's file: load and save through the one dialog, the
// question about unsaved work, the title, dropped files, recent files and
// the program's own arguments.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <utility>

#include "WindowFixture.h"
#include "app/QtDialogs.h"

namespace {

using namespace vt::window::test;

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
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot open file " + missing + ".\n\n" + ReadFailureReason(missing));
  EXPECT_EQ(dialogs.captions.back(), "Vardanetool");
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"keep"});
  EXPECT_EQ(form->fileLabel->FullText().toStdString(), path);
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 2);

  const std::string folder = dir.File("no/such/folder.txt");
  dialogs.answers.push_back(QString::fromStdString(folder));
  Trigger(form->saveAsAction);
  EXPECT_EQ(dialogs.errors.back().toStdString(),
            "Cannot create file " + NativePath(folder) + ".\n\n" + ReadFailureReason(folder));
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
      // starts from the last chosen name (Qt's own separators)
      EXPECT_EQ(d->selectedFiles(), QStringList{QDir::fromNativeSeparators(existing)});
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
    const QStringList expected = filter == kServerFilesFilter ? QStringList{"item_db.yml", "item_db.conf", "mob_db.txt"}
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
  // All Files shows and opens a file without an extension (named with Qt's
  // own separators).
  const QString qtFolder = QDir::fromNativeSeparators(folder);
  EXPECT_EQ(type(QFileDialog::AcceptOpen, "README", &question), QStringList{qtFolder + "/README"});
  // Save As takes a new name and gives it the default suffix...
  EXPECT_EQ(type(QFileDialog::AcceptSave, "new_file", &question), QStringList{qtFolder + "/new_file.txt"});
  EXPECT_TRUE(question.isEmpty());
  // ... and asks before it replaces a file; No keeps the dialog open.
  EXPECT_EQ(type(QFileDialog::AcceptSave, "mob_db", &question), QStringList());
  EXPECT_TRUE(question.contains("mob_db.txt already exists")) << question.toStdString();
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
  // The usage names the program's file: vardanetool.exe on Windows.
  const QString usage = "Usage: " + QFileInfo(QStringLiteral(VT_WINDOW_PROGRAM)).fileName() + " [options] [FILE]\n";
  const std::pair<QString, QString> cases[] = {{"--version", "vardanetool " VT_VERSION "\n"},
                                               {"-v", "vardanetool " VT_VERSION "\n"},
                                               {"--help", usage},
                                               {"-h", usage}};
  for (const auto& [option, expected] : cases) {
    QProcess program;
    program.setProcessEnvironment(noDisplay);
    program.start(QStringLiteral(VT_WINDOW_PROGRAM), {option});
    ASSERT_TRUE(program.waitForFinished(30000)) << option.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << option.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << option.toStdString();
    // Windows ends a console's lines with CR LF.
    const QString printed = QString::fromUtf8(program.readAllStandardOutput()).replace("\r\n", "\n");
    EXPECT_TRUE(printed.startsWith(expected)) << option.toStdString() << ": " << printed.toStdString();
  }
}

TEST_F(WindowTest, SaveWritesToTheTextsOwnFileAndAboutNamesTheVersionAndLicence) {
  auto form = Open();
  Trigger(form->saveAction);  // no file yet: Save As asks for one (cancelled here)
  EXPECT_EQ(dialogs.titles.size(), 1);
  const std::string path = Load(*form, "1002,PORING,x\r\n", "mob_db.txt");
  Trigger(form->CommandAction("mob-db"));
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

// Paths kept with / (as Qt writes them on Windows too) read as the window
// shows paths: one recent file, whose encoding is remembered.
TEST_F(WindowTest, RecentFilesKeptWithSlashesReadAsShown) {
  const std::string path = dir.File("kept.txt");
  WriteBytes(path, "x\n");
  {
    QSettings kept(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
    const QString slashed = QDir::fromNativeSeparators(QString::fromStdString(path));
    kept.setValue("recentFiles", QStringList{slashed, QString::fromStdString(path)});
    kept.setValue("encodings", QVariantMap{{slashed, 1251}});
  }
  auto form = Open();
  ASSERT_EQ(RecentMenu(*form), QStringList{"&1 " + QString::fromStdString(path)});
  form->recentFilesMenu->actions().front()->trigger();
  EXPECT_EQ(form->WorkingText().Path(), path);
  EXPECT_EQ(form->textView->Model().Decoder().CodePage(), 1251);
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

TEST_F(WindowTest, AFolderIsNeitherLoadedNorOverwritten) {
  auto form = Open();
  Load(*form, "keep\n");
  const std::string folder = dir.File("dic");
  dialogs.answers.push_back(QString::fromStdString(folder));
  Trigger(form->loadFileAction);
  // The tool's text, then the system's reason.
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot open file " + folder + ".\n\n" + ReadFailureReason(folder));
  dialogs.answers.push_back(QString::fromStdString(folder));
  Trigger(form->saveAsAction);
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot create file " + folder + ".\n\n" + ReadFailureReason(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"keep"});
}

}  // namespace
