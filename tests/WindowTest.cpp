// The real window under the offscreen platform, driven as a user drives it,
// with scripted file dialogs and message boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "TestSupport.h"
#include "app/DisplayText.h"
#include "app/ScriptedDialogs.h"
#include "app/Unit1.h"
#include "text/AnsiCodePage.h"

namespace {

using vt::test::ReadBytes;
using vt::test::TempDir;
using vt::test::WriteBytes;

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    vt::SetAnsiCodePage(1252);
    std::filesystem::create_directory(dir.File("dic"));
    WriteBytes(dir.File("dic/mob_db.txt"), "// monsters\r\n1002,PORING,Poring\r\n1113,DROPS,Drops\r\n");
    WriteBytes(dir.File("dic/item_db.txt"), "501,Red_Potion,Red Potion\r\n502,Orange_Potion,Orange Potion\r\n");
  }

  std::unique_ptr<TForm1> Open(const std::string& dic = "") {
    auto form = std::make_unique<TForm1>(dialogs, dic.empty() ? dir.File("dic") : dic, QStringLiteral("Vardanetool"));
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
  }

  // Loads bytes into the window through the file dialog.
  std::string Load(TForm1& form, const std::string& bytes, const std::string& name = "work.txt") {
    const std::string path = dir.File(name);
    WriteBytes(path, bytes);
    dialogs.answers.push_back(QString::fromStdString(path));
    form.ALoadFile->trigger();
    return path;
  }

  static std::vector<std::string> Lines(const TForm1& form) {
    std::vector<std::string> lines;
    for (int i = 0; i < form.ListBoxT->Count(); ++i) lines.emplace_back(form.ListBoxT->Line(i));
    return lines;
  }

  static QString Shown(const LineListBox* box, int row) { return box->model()->index(row, 0).data().toString(); }

  TempDir dir;
  ScriptedDialogs dialogs;
};

TEST_F(WindowTest, OpensAsDesignedWithTheDictionariesLoaded) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), "Vardanetool");
  EXPECT_EQ(form->ListBoxM->Count(), 3);
  EXPECT_EQ(form->ListBoxI->Count(), 2);
  EXPECT_EQ(form->NameTables().MobNames[1113], "Drops");
  EXPECT_TRUE(dialogs.errors.isEmpty());

  EXPECT_TRUE(form->RGFileType->isEnabled());
  EXPECT_EQ(form->RGFileType->ItemIndex(), -1);
  EXPECT_EQ(form->RGFileType->Item(1)->text(), "mob_db.txt, pet_db.txt, ...");
  EXPECT_EQ(form->RGItemName->ItemIndex(), 0);
  EXPECT_TRUE(form->SpeedButton1->isEnabled());
  EXPECT_FALSE(form->Image1->isEnabled());
  EXPECT_EQ(form->Image1->toolTip(), "Gotcha! This tool helps in some ways!");
  EXPECT_EQ(form->Image1->Image().size(), QSize(99, 100));
  EXPECT_EQ(form->SpeedButton1->text(), "&GO GO GO!");
  EXPECT_EQ(form->SpeedButton2->text(), "Check Script For Errors");
  EXPECT_EQ(form->SpeedButton3->text(), "Add Comments");
  EXPECT_EQ(form->Label1->text(), "File for translation");
  EXPECT_EQ(form->ListBoxT->geometry(), QRect(0, 136, 329, 281));
  EXPECT_EQ(form->LBLog->geometry(), QRect(336, 136, 185, 129));
  EXPECT_EQ(form->Image1->geometry(), QRect(424, 0, 99, 99));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->ListBoxM; }));
}

TEST_F(WindowTest, ControlsKeepTheirDistancesToTheirAnchoredEdges) {
  auto form = Open();
  form->resize(form->width() + 100, form->height() + 50);
  QApplication::processEvents();
  EXPECT_EQ(form->ListBoxT->geometry(), QRect(0, 136, 429, 331));      // all four edges
  EXPECT_EQ(form->LBLog->geometry(), QRect(436, 136, 185, 179));       // top, right, bottom
  EXPECT_EQ(form->ListBoxM->geometry(), QRect(436, 338, 185, 49));     // right, bottom
  EXPECT_EQ(form->SpeedButton1->geometry(), QRect(524, 104, 97, 25));  // top, right
  EXPECT_EQ(form->RGFileType->geometry(), QRect(0, 0, 417, 73));       // left, top
}

TEST_F(WindowTest, ActionsComeInTheirOrderAndCtrlTBelongsToTheFirst) {
  auto form = Open();
  QStringList names, captions;
  for (QAction* a : form->ActionList1) {
    names << a->objectName();
    captions << a->text();
  }
  EXPECT_EQ(names, (QStringList{"AReloadEngDB", "ALoadFile", "AExit", "ATranslateMDB", "ASaveFile", "ATranslateMobs",
                                "ATranslate", "ATranslateIDB", "ATranslateIB", "ATranslateMBMP", "AFixScript",
                                "ACheckScriptForErrors", "AAddComments"}));
  EXPECT_EQ(captions, (QStringList{"Reload English DB", "Load Txt File", "&Exit", "&Translate Mob_DB", "Save &As...",
                                   "Translate &Monsters", "&GO GO GO!", "Translate Item_DB", "Translate ItemBox",
                                   "Translate Mob_Branch Mob_Poring", "&Fix Script", "Check Script For Errors",
                                   "Add Comments"}));
  EXPECT_EQ(form->ATranslateMDB->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  EXPECT_TRUE(form->ATranslateMobs->shortcut().isEmpty());

  QStringList menu;
  for (QAction* a : form->File->actions()) menu << a->text() + "|" + a->shortcut().toString();
  EXPECT_EQ(menu, (QStringList{"Load Txt File|Ctrl+O", "Save &As...|Ctrl+S", "Reload English DB|", "&Exit|"}));
}

TEST_F(WindowTest, CtrlTTranslatesAMonsterDatabaseWhateverIsSelected) {
  auto form = Open();
  Load(*form, "1002,PORING,x,1\n1113,DROPS,y,2\n-2000,BAD,z\n1002,LAST,w\n");
  form->RGFileType->SetItemIndex(0);  // the spawn list type, which carries Ctrl+T too
  form->ListBoxT->setFocus();          // a list box that searches as letters are typed
  QTest::keyClick(form->ListBoxT, Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(Lines(*form), (std::vector<std::string>{"1002,PORING,Poring,1", "1113,DROPS,Drops,2", "-2000,BAD,z",
                                                    "1002,LAST,w"}));
  EXPECT_EQ(Shown(form->ListBoxT, 1), "1113,DROPS,Drops,2");
  EXPECT_EQ(dialogs.messages, QStringList{"Index Error - MOB_DB"});
  EXPECT_EQ(dialogs.captions, QStringList{"Vardanetool"});
}

TEST_F(WindowTest, LoadsAndSavesThroughTheOneDialog) {
  auto form = Open();
  const std::string path = Load(*form, "a\rb\r\nc");
  EXPECT_EQ(Lines(*form), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(form->Label1->text().toStdString(), path);
  EXPECT_EQ(dialogs.titles.back(), "Open a txt file for translation");

  // Cancelling changes nothing.
  form->RGFileType->SetItemIndex(3);
  form->ALoadFile->trigger();
  EXPECT_EQ(form->ListBoxT->Count(), 3);
  EXPECT_EQ(form->RGFileType->ItemIndex(), 3);

  // Save starts at the loaded file and overwrites it without asking.
  dialogs.answers.push_back(QString::fromStdString(path));
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs.titles.back(), "Save the translated file");
  EXPECT_EQ(dialogs.startNames.back().toStdString(), path);
  EXPECT_EQ(ReadBytes(path), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(form->Label1->text().toStdString(), path);

  // Another load replaces the text and clears the file type.
  Load(*form, "", "empty.txt");
  EXPECT_EQ(form->ListBoxT->Count(), 0);
  EXPECT_EQ(form->RGFileType->ItemIndex(), -1);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(WindowTest, AFileThatCannotBeOpenedOrCreatedShowsTheErrorBox) {
  auto form = Open();
  const std::string path = Load(*form, "keep\n");
  form->RGFileType->SetItemIndex(2);

  const std::string missing = dir.File("missing.txt");
  dialogs.answers.push_back(QString::fromStdString(missing));
  form->ALoadFile->trigger();
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot open file " + missing + ".");
  EXPECT_EQ(dialogs.captions.back(), "Vardanetool");
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"keep"});
  EXPECT_EQ(form->Label1->text().toStdString(), path);
  EXPECT_EQ(form->RGFileType->ItemIndex(), 2);

  const std::string folder = dir.File("no/such/folder.txt");
  dialogs.answers.push_back(QString::fromStdString(folder));
  form->ASaveFile->trigger();
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot create file " + folder + ".");
}

TEST_F(WindowTest, GoChecksForATextAndAFileTypeThenRunsTheChosenCommand) {
  auto form = Open();
  form->SpeedButton1->click();
  EXPECT_EQ(dialogs.messages.back(), "Please, load the file for translation first!");
  Load(*form, "501,x,1\n-1,y,2\n");
  form->SpeedButton1->click();
  EXPECT_EQ(dialogs.messages.back(), "Please, select the file type first!");

  form->RGFileType->Item(4)->click();
  form->SpeedButton1->click();
  EXPECT_EQ(Lines(*form), (std::vector<std::string>{"501,Red Potion,1", "-1,y,2"}));
  EXPECT_EQ(dialogs.messages.back(), "Index Error - Item_DB");
}

TEST_F(WindowTest, EveryFileTypeOfGoReachesItsCommand) {
  struct Case {
    int fileType;
    std::string input;
    std::string output;
  };
  const std::vector<Case> cases = {
      {0, "m,1,1\tmonster\tx\t1002,5", "m,1,1\tmonster\tPoring\t1002,5"},
      {1, "1113,DROPS,x,1", "1113,DROPS,Drops,1"},
      {2, "1113,x,5", "1113,Drops,5"},
      {3, "502,A,x,0", "502,A,Orange Potion,0"},
      {4, "501,x,1", "501,Red Potion,1"},
      {5, "getitem 501,1;", "getitem \"Red_Potion\",1;"},
      {6, "getitem 501,1;", "getitem 501,1;"},
      {7, "getitem 501,1;", "getitem 501,1;//Items: Red_Potion,"},
  };
  auto form = Open();
  for (const auto& c : cases) {
    Load(*form, c.input);
    form->RGFileType->Item(c.fileType)->click();
    form->SpeedButton1->click();
    EXPECT_EQ(Lines(*form), std::vector<std::string>{c.output}) << "file type " << c.fileType;
  }
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(WindowTest, LogEntriesLeadToTheirLines) {
  auto form = Open();
  Load(*form, "a\tscript\tFirst\t1,{\n(\n}\nb script Second 2,{\n");
  form->SpeedButton2->click();
  ASSERT_EQ(form->LBLog->Entries().size(), 4u);  // First #1, No TABS, Missing TAB, odd last block
  auto select = [&](int row) { form->LBLog->setCurrentIndex(form->LBLog->model()->index(row, 0)); };

  select(0);  // about the first line, index 0
  EXPECT_EQ(form->ListBoxT->SelectedIndex(), 0);
  select(2);
  EXPECT_EQ(form->ListBoxT->SelectedIndex(), 3);
  select(3);  // concerns no line: the selection stays
  EXPECT_EQ(form->ListBoxT->SelectedIndex(), 3);
  EXPECT_EQ(form->LBLog->model()->index(3, 0).data().toString(), QStringLiteral(u"Кол-во{1} (0)"));

  // After a shorter file, an entry past its end selects nothing.
  Load(*form, "only\n");
  select(1);
  EXPECT_EQ(form->ListBoxT->SelectedIndex(), -1);
  select(0);
  EXPECT_EQ(form->ListBoxT->SelectedIndex(), 0);
}

TEST_F(WindowTest, ScriptButtonsFillTheLogAndAConversionErrorKeepsEarlierLines) {
  auto form = Open();
  Load(*form, "getitem 501,1;\njobchange 7;\ngetitem 502;\ngetitem 502,1;\n");
  form->RGItemName->Item(1)->click();  // "Just Name"
  form->SpeedButton3->click();
  EXPECT_EQ(Lines(*form), (std::vector<std::string>{"getitem 501,1;//Items: Red Potion,", "jobchange 7;// Job: Job_Knight",
                                                    "getitem 502;", "getitem 502,1;"}));
  EXPECT_EQ(dialogs.errors, QStringList{"'' is not a valid integer value."});
  ASSERT_EQ(form->LBLog->Entries().size(), 2u);
  EXPECT_EQ(form->LBLog->Entries()[1].text, " Job: Job_Knight");
  EXPECT_EQ(Shown(form->ListBoxT, 0), "getitem 501,1;//Items: Red Potion,");
}

TEST_F(WindowTest, ReloadingTheDictionariesClearsTheFileType) {
  auto form = Open();
  form->RGFileType->SetItemIndex(5);
  WriteBytes(dir.File("dic/mob_db.txt"), "1002,PORING,Pink Blob\r\n");
  form->AReloadEngDB->trigger();
  EXPECT_EQ(form->NameTables().MobNames[1002], "Pink Blob");
  EXPECT_EQ(form->NameTables().MobNames[1113], "");
  EXPECT_EQ(form->RGFileType->ItemIndex(), -1);
}

TEST_F(WindowTest, OpensWithoutADictionaryFolderAfterTheErrorBox) {
  const std::string nowhere = dir.File("nowhere/");
  auto form = Open(nowhere);
  EXPECT_EQ(dialogs.errors, QStringList{QString::fromStdString("Cannot open file " + nowhere + "mob_db.txt.")});
  EXPECT_EQ(form->ListBoxM->Count(), 0);
  EXPECT_EQ(form->ListBoxI->Count(), 0);
  EXPECT_EQ(form->RGFileType->ItemIndex(), -1);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(WindowTest, ExitClosesTheWindow) {
  auto form = Open();
  form->AExit->trigger();
  EXPECT_FALSE(form->isVisible());
}

TEST(DisplayText, ShowsBytesWithoutChangingThem) {
  vt::SetAnsiCodePage(1251);
  EXPECT_EQ(DisplayText("plain"), "plain");
  EXPECT_EQ(DisplayText("\xD0\x9A\xD0\xBE\xD0\xBB"), QStringLiteral(u"Кол"));  // valid UTF-8
  EXPECT_EQ(DisplayText("\xCA\xEE\xEB"), QStringLiteral(u"Кол"));              // Windows-1251
  EXPECT_EQ(DisplayText(std::string("a\0b", 3)), QStringLiteral(u"a\u2400b"));
  vt::SetAnsiCodePage(1252);
  EXPECT_EQ(DisplayText("caf\xE9"), QStringLiteral(u"café"));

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

}  // namespace

#include "BadInput.h"

namespace {

TEST_F(WindowTest, BadInputLoadsShowsAndSavesByteForByte) {
  auto form = Open();
  for (const auto& input : vt::test::BadInputs()) {
    const std::string path = Load(*form, input.bytes, "bad.txt");
    for (int row = 0; row < std::min(form->ListBoxT->Count(), 3); ++row) {
      EXPECT_FALSE(Shown(form->ListBoxT, row).contains(QChar(u'\0'))) << input.name;
    }
    form->SpeedButton3->click();  // Add Comments: nothing to comment in these
    dialogs.answers.push_back(QString::fromStdString(dir.File("saved.txt")));
    form->ASaveFile->trigger();
    EXPECT_TRUE(ReadBytes(dir.File("saved.txt")) == vt::test::WithCrLfBreaks(input.bytes)) << input.name;
  }
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(WindowTest, AFolderIsNeitherLoadedNorOverwritten) {
  auto form = Open();
  Load(*form, "keep\n");
  const std::string folder = dir.File("dic");
  dialogs.answers.push_back(QString::fromStdString(folder));
  form->ALoadFile->trigger();
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot open file " + folder + ".");
  dialogs.answers.push_back(QString::fromStdString(folder));
  form->ASaveFile->trigger();
  EXPECT_EQ(dialogs.errors.back().toStdString(), "Cannot create file " + folder + ".");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"keep"});
}

}  // namespace
