// The window's layout: the designed places of its controls at the first size,
// how a larger window shares out its room, the splitters, the tab order, the
// keys of the file-type group and the logo's picture.
#include <QFile>
#include <QSplitter>
#include <utility>

#include "WindowFixture.h"
#include "app/JpegImage.h"

namespace {

using namespace vt::window::test;

// The dictionary views count every line of their files, the comment line too: 3 for the fixture's
// mob_db.txt and 2 for its item_db.txt. The name table maps 1113 to the third field of its line.
TEST_F(WindowTest, OpensAsDesignedWithTheDictionariesLoaded) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), "Vardanetool");
  EXPECT_EQ(form->mobDictionaryView->Count(), 3);
  EXPECT_EQ(form->itemDictionaryView->Count(), 2);
  EXPECT_EQ(form->NameTables().MobNames[1113], "Drops");
  EXPECT_TRUE(dialogs.errors.isEmpty());

  EXPECT_TRUE(form->fileTypeGroup->isEnabled());
  // -1 means no file type is selected; only a load suggests one.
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
  // Focus arrives only after the window's activation events, so the test waits for it. The tab
  // order test starts from this same control.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->mobDictionaryView; }));
}

// At the first size the status line shows what it says whole: the start's
// dictionaries of a real size, a load and a command over a database, with a
// fifth to spare for a desktop's wider fonts.
TEST_F(WindowTest, TheStatusLineIsWholeAtTheFirstSize) {
  // The dictionaries have sizes whose counts need thousands separators.
  const std::string dic = dir.File("large");
  std::filesystem::create_directory(dic);
  std::string mobs, items;
  // Ids 1000 to 2233 give 1,234 monsters, and ids 500 to 12844 give 12,345 items, as the status
  // text below reads.
  for (int id = 1000; id < 2234; ++id) mobs += std::to_string(id) + ",M" + std::to_string(id) + ",Mob\n";
  for (int id = 500; id < 12845; ++id) items += std::to_string(id) + ",I" + std::to_string(id) + ",Item\n";
  WriteBytes(dic + "/mob_db.txt", mobs);
  WriteBytes(dic + "/item_db.txt", items);
  auto form = Open(dic);
  ASSERT_EQ(form->centralWidget()->size(), QSize(523, 417));
  const auto whole = [&](const char* when) {
    QApplication::processEvents();
    const int needs = form->statusLabel->fontMetrics().horizontalAdvance(form->statusLabel->text());
    // The status text needs a fifth more room than it measures: text of 300 pixels needs a label
    // at least 360 wide.
    EXPECT_LE(needs * 6 / 5, form->statusLabel->contentsRect().width())
        << when << ": " << form->statusLabel->text().toStdString() << ", " << needs << " of "
        << form->statusLabel->contentsRect().width() << " pixels";
    // The encoding label gets no spare room; it only has to fit.
    EXPECT_LE(form->encodingLabel->fontMetrics().horizontalAdvance(form->encodingLabel->text()),
              form->encodingLabel->contentsRect().width());
  };
  whole("start");
  EXPECT_EQ(form->statusLabel->text(), "1,234 monsters from mob_db.txt; 12,345 items from item_db.txt");
  std::string many;
  // Loading 100,000 lines under the name item_db.txt makes the load's status and the item-db
  // command's status report a large count.
  for (int i = 0; i < 100000; ++i) many += "501,Red_Potion,x,0\n";
  Load(*form, many, "item_db.txt");
  whole("load");
  Trigger(form->CommandAction("item-db"));
  whole("command");
}

TEST_F(WindowTest, AGrownWindowGivesItsRoomToTheTextTheLogAndTheDictionaries) {
  auto form = Open();
  // The window grows 300 pixels wider and 200 taller; the checks below share out those amounts.
  form->resize(form->width() + 300, form->height() + 200);
  QApplication::processEvents();
  EXPECT_EQ(form->goButton->geometry(), QRect(724, 104, 97, 25));    // the controls keep their corners
  EXPECT_EQ(form->fileTypeGroup->geometry(), QRect(0, 0, 417, 73));  // left, top
  const QRect text = InClient(*form, form->textView);
  const QRect log = InClient(*form, form->checkLog);
  EXPECT_EQ(text.topLeft(), QPoint(0, 136));
  EXPECT_EQ(text.height(), 281 + 200);
  // The text and the log split the 300 extra pixels between them: together they come to 329 + 185
  // + 300 = 814.
  EXPECT_EQ(text.width() + log.width(), 329 + 185 + 300);
  EXPECT_GT(log.width(), 185 + 50);  // the log widens too, less than the text
  EXPECT_GT(text.width(), 329 + 150);
  // The log's right edge is 520 at the first size, so 300 more gives 820.
  EXPECT_EQ(log.right(), 820);
  EXPECT_GT(log.height(), 129 + 80);  // and lengthens, more than each dictionary
  for (const LineView* dictionary : {form->mobDictionaryView, form->itemDictionaryView}) {
    EXPECT_GT(dictionary->height(), 57 + 20);
    // Both dictionaries are measured against the item dictionary's designed height of 57, and each
    // must grow less than the log does.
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
    // The first pane gets 300 pixels. The second gets the rest after the handle, so that the sizes
    // and the handle fill the splitter exactly.
    first->panes->setSizes({300, first->panes->width() - 300 - first->panes->handleWidth()});
    const QList<int> sizes = first->logAndDictionaries->sizes();
    // This moves 100 pixels from the log to the first dictionary and keeps the total the same.
    first->logAndDictionaries->setSizes({sizes[0] - 100, sizes[1] + 100, sizes[2]});
    panes = first->panes->sizes();
    logAndDictionaries = first->logAndDictionaries->sizes();
    Trigger(first->exitAction);
  }
  // A fresh QSettings object on the same file reads only what the first window wrote on exit.
  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  MainWindow second(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
  second.show();
  QApplication::processEvents();
  EXPECT_EQ(second.size(), QSize(1000, 700));
  EXPECT_EQ(second.panes->sizes(), panes);
  EXPECT_EQ(second.logAndDictionaries->sizes(), logAndDictionaries);
  // The text view fills the whole first pane, so its width is the 300 pixels that were set.
  EXPECT_EQ(second.textView->width(), 300);

  // View > Reset Layout brings back the first size and the designed panes.
  Trigger(second.resetLayoutAction);
  QApplication::processEvents();
  // The reset undoes the 1000 by 700 size that was restored from the settings.
  EXPECT_EQ(second.centralWidget()->size(), QSize(523, 417));
  EXPECT_EQ(InClient(second, second.textView), QRect(0, 136, 329, 281));
  EXPECT_EQ(InClient(second, second.checkLog), QRect(336, 136, 185, 129));
  EXPECT_EQ(InClient(second, second.itemDictionaryView), QRect(336, 360, 185, 57));
}

TEST_F(WindowTest, TabVisitsTheControlsInTheDesignedOrder) {
  auto form = Open();
  // Item 5 is selected so that the group is entered at it, as checked below.
  form->fileTypeGroup->SetItemIndex(5);
  // The control a focused widget belongs to: a radio group for its items.
  auto control = [](QWidget* w) {
    // Radio buttons are children of their RadioGroup, so focus on a button counts as the group.
    return qobject_cast<RadioGroup*>(w->parentWidget()) ? w->parentWidget()->objectName() : w->objectName();
  };
  const QStringList order = {"mobDictionaryView", "textView",      "itemDictionaryView", "fileTypeGroup",
                             "checkLog",          "itemNameGroup", "mobDictionaryView"};
  // The cycle starts and ends at mobDictionaryView, so Backtab must visit the same list reversed.
  const QStringList reversed(order.rbegin(), order.rend());
  for (const auto& [key, expected] : {std::pair{Qt::Key_Tab, order}, std::pair{Qt::Key_Backtab, reversed}}) {
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
      visited << control(QApplication::focusWidget());
      // The group is entered at its selected item.
      if (visited.last() == "fileTypeGroup") {
        EXPECT_EQ(QApplication::focusWidget(), form->fileTypeGroup->Item(5));
      }
      // Seven visits take six key presses, and no key is pressed after the last visit.
      if (i + 1 < order.size()) QTest::keyClick(QApplication::focusWidget(), key);
    }
    EXPECT_EQ(visited, expected);
  }
}

TEST_F(WindowTest, ArrowKeysSelectTheFileTypeTheyMoveTo) {
  auto form = Open();
  // The moves are checked twice, because each load clears the selection and the group must behave
  // the same afterwards.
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
    // The trace runs as follows. From item 0, Down gives 1. Right moves to the second column in
    // the same row, giving 5. Down gives 6, Up gives 5, and Left gives 1.
    for (const auto& [key, selected] : moves) {
      QTest::keyClick(QApplication::focusWidget(), key);
      EXPECT_EQ(form->fileTypeGroup->ItemIndex(), selected) << "load " << load << ", key " << key;
      EXPECT_EQ(QApplication::focusWidget(), form->fileTypeGroup->Item(selected));
    }
  }
}

TEST_F(WindowTest, ALongPathIsElidedInTheMiddleWithTheWholePathInItsTooltip) {
  auto form = Open();
  std::string folder = "";
  // Six long folder names make the path wider than the label can show at the first size.
  for (int i = 0; i < 6; ++i) folder += "/a_rather_long_folder_name_" + std::to_string(i);
  std::filesystem::create_directories(dir.File(folder.substr(1)));
  // The label shows the path with native separators, so the expected text is converted the same
  // way.
  const QString path = QString::fromStdString(NativePath(Load(*form, "x\n", folder.substr(1) + "/npc_script.txt")));
  EXPECT_EQ(form->fileLabel->FullText(), path);
  EXPECT_EQ(form->fileLabel->toolTip(), path);
  const QString shown = form->fileLabel->text();
  EXPECT_TRUE(shown.contains(QChar(u'\u2026'))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("npc_script.txt")) << shown.toStdString();
  // Eliding in the middle keeps the path's start, checked by its first five characters, and the
  // file name at its end.
  EXPECT_TRUE(shown.startsWith(path.left(5))) << shown.toStdString();
  EXPECT_LT(InClient(*form, form->fileLabel).right(), InClient(*form, form->checkLogLabel).left());
  EXPECT_LE(form->fileLabel->fontMetrics().horizontalAdvance(shown), form->fileLabel->width());

  // A wider window shows more of it.
  form->resize(form->width() + 300, form->height());
  QApplication::processEvents();
  // Widening the window leaves more characters to show.
  EXPECT_GT(form->fileLabel->text().size(), shown.size());
  EXPECT_LT(InClient(*form, form->fileLabel).right(), InClient(*form, form->checkLogLabel).left());
}

TEST_F(WindowTest, TheWindowDoesNotShrinkBelowItsDesign) {
  auto form = Open();
  // Shrinking below the design leaves the central widget at its designed 523 by 417.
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
  // Each size is two bytes, high byte first: 10000 >> 8 is 39 and 10000 & 0xFF is 16, and 39 × 256
  // + 16 gives 10000. The image would be 10000 × 10000 pixels, 300 MB at three bytes each.
  for (int at : {5, 7}) {  // height, then width, big-endian
    jpeg[frame + at] = static_cast<char>(10000 >> 8);
    jpeg[frame + at + 1] = static_cast<char>(10000 & 0xFF);
  }
  // A refused image comes back null rather than as a partial picture.
  EXPECT_TRUE(DecodeJpeg(jpeg).isNull());
}

}  // namespace
