// How the bytes are shown: long lines and log entries, the encodings of
// View > Encoding, bytes that are no text, and the texts of the error box and
// the title.
#include <QScrollBar>
#include <algorithm>

#include "BadInput.h"
#include "WindowFixture.h"
#include "app/DisplayText.h"
#include "app/TextEncoding.h"

namespace {

using namespace vt::window::test;

TEST_F(WindowTest, LongLinesAndLogEntriesShowWhole) {
  auto form = Open();
  const std::string line = "harrowmere,150,150,4 script Healer 100,{ // " + std::string(300, 'x');
  Load(*form, line + "\n}\n");
  Click(form->scriptCheckButton);
  EXPECT_EQ(form->textView->model()->index(0, 0).data(Qt::ToolTipRole).toString().toStdString(), line);
  const QString entry = form->checkLog->model()->index(0, 0).data(Qt::DisplayRole).toString();
  EXPECT_EQ(form->checkLog->model()->index(0, 0).data(Qt::ToolTipRole).toString(), entry);
}

// The checker's entry for an unbalanced last block is in a code page of its
// own: its Cyrillic word shows as such, though the window's is Western.
TEST_F(WindowTest, TheLastBlockEntryShowsItsCyrillicWord) {
  auto form = Open();
  Load(*form, "harrowmere,150,150,4\tscript\tHealer\t100,{\n{\n");
  Click(form->scriptCheckButton);
  const int last = form->checkLog->model()->rowCount() - 1;
  ASSERT_GE(last, 0);
  EXPECT_TRUE(Shown(form->checkLog, last).startsWith(QStringLiteral(u"Кол-во{")))
      << Shown(form->checkLog, last).toStdString();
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
  Trigger(form->CommandAction("lint-script"));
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
  EXPECT_TRUE(Shown(form->textView, 1).endsWith(QStringLiteral(u"가이아스카드\",4;")))
      << Shown(form->textView, 1).toStdString();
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

}  // namespace
