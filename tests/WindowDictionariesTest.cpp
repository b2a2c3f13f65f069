// The dictionaries: the folder, the mode and the client's item names chosen,
// remembered and taken back, and what their labels and the status line say.
#include <utility>

#include "WindowFixture.h"

namespace {

using namespace vt::window::test;

// The file type belongs to the working text, which a reload leaves alone.
TEST_F(WindowTest, ReloadingTheDictionariesKeepsTheFileType) {
  auto form = Open();
  Load(*form, "getitem 501,1;\n");
  // Item 5 is the file type whose GO turns "getitem 501,1;" into the quoted name "Red_Potion", so
  // the final check shows that GO still runs the type chosen by hand, with the reloaded item
  // names.
  form->fileTypeGroup->Item(5)->click();
  // The monster file is rewritten with only monster 1002 and a CRLF ending, so the reload's effect
  // can be seen: 1002 gets the new name, and 1113, no longer in the file, gets none.
  WriteBytes(dir.File("dic/mob_db.txt"), "1002,PORING,Pink Blob\r\n");
  Trigger(form->reloadDictionariesAction);
  EXPECT_EQ(form->NameTables().MobNames[1002], "Pink Blob");
  // An empty name for 1113 shows that a reload replaces the monster table instead of merging the
  // new file into the old names.
  EXPECT_EQ(form->NameTables().MobNames[1113], "");
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), 5);
  Click(form->goButton);
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("; ").toStdString();
  EXPECT_EQ(Lines(*form), std::vector<std::string>{"getitem \"Red_Potion\",1;"});
}

TEST_F(WindowTest, OpensWithoutADictionaryFolderAfterTheErrorBox) {
  // The trailing slash matters because the error text joins the folder and "mob_db.txt" with
  // nothing between them.
  const std::string nowhere = dir.File("nowhere/");
  auto form = Open(nowhere);
  // There is a single error box, and it names the txt file together with the yml and conf forms
  // that were also looked for.
  EXPECT_EQ(dialogs.errors, QStringList{QString::fromStdString("Cannot open file " + nowhere +
                                                               "mob_db.txt (nor mob_db.yml, mob_db.conf)")});
  EXPECT_EQ(form->mobDictionaryView->Count(), 0);
  EXPECT_EQ(form->itemDictionaryView->Count(), 0);
  // With no dictionaries and no text loaded, the file-type group has no item selected (-1).
  EXPECT_EQ(form->fileTypeGroup->ItemIndex(), -1);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(WindowTest, AMissingDictionaryNamesEveryFolderSearched) {
  const std::string nowhere = dir.File("nowhere/");
  const std::vector<std::string> searched = {nowhere, dir.File("user/vardanetool/dic/"), dir.File("share/dic/")};
  // This constructor also takes the list of folders searched, so the error can end with a blank
  // line, a heading and each of the three folders on its own line, in the order given.
  MainWindow form(dialogs, settings, nowhere, "Vardanetool", vt::AnsiCodePage(1252), searched);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0].toStdString(), "Cannot open file " + nowhere +
                                                 "mob_db.txt (nor mob_db.yml, mob_db.conf)\n\n"
                                                 "No folder searched holds the dictionaries:\n" +
                                                 searched[0] + "\n" + searched[1] + "\n" + searched[2]);
}

// The lines of a tooltip.
QStringList TooltipLines(const QWidget* widget) { return widget->toolTip().split(QLatin1Char('\n')); }

// A server's root folder chosen in File > Dictionaries..., in either mode:
// its names fill the tables, and the labels and the status line say where
// they came from and how many there are.
TEST_F(WindowTest, TheDictionariesComeFromTheChosenFolderInTheChosenMode) {
  // Each case is one server layout under kServers in one mode. monsterFiles is the number of lines
  // in the monster label's tooltip, one per file read: the main yml plus two imports, or the two
  // conf or txt files.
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
  // Before any folder is chosen, the default folder's txt files give two monsters and two items,
  // and the labels and status line say so.
  EXPECT_EQ(form->mobDictionaryLabel->FullText(), "Monsters: mob_db.txt");
  EXPECT_EQ(form->itemDictionaryLabel->FullText(), "Items: item_db.txt");
  EXPECT_EQ(form->statusLabel->text(), "2 monsters from mob_db.txt; 2 items from item_db.txt");
  for (const Case& c : cases) {
    const std::string root = kServers + c.server;
    dialogs.answers.push_back(QString::fromStdString(root));
    Trigger(form->chooseDictionariesAction);
    // The mode is toggled only when it differs from the case's, so the cases run in order and each
    // starts in the mode the previous one left.
    if (form->preRenewalAction->isChecked() != c.preRenewal) Trigger(form->preRenewalAction);
    EXPECT_EQ(dialogs.titles.back(), "Choose a dictionary folder or a server's root folder");
    EXPECT_EQ(form->NameTables().MobNames[1002], c.slime) << root;
    // Item 502 is "Orange Tonic+" in every layout and mode, so each case checks that the server's
    // additions override its base item names.
    EXPECT_EQ(form->NameTables().ItemNames[502], "Orange Tonic+") << root;  // the server's own additions win
    EXPECT_EQ(form->mobDictionaryLabel->FullText(), c.monsters) << root;
    EXPECT_EQ(form->itemDictionaryLabel->FullText(), c.items) << root;
    const QStringList files = TooltipLines(form->mobDictionaryLabel);
    EXPECT_EQ(files.size(), c.monsterFiles) << root;
    // The first tooltip line must start with the chosen root in native separators, so the tooltip
    // gives full paths while the label gives bare file names.
    EXPECT_TRUE(files.first().startsWith(QString::fromStdString(NativePath(root)))) << files.first().toStdString();
    EXPECT_EQ(form->statusLabel->text(), c.status) << root;
  }
  // Four folder changes and mode toggles raise no error box and add no note to the Check Log.
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
  EXPECT_TRUE(form->checkLog->Entries().empty());
}

// The folder and the mode are remembered; a remembered folder that is gone
// is reported and the default folder's names are shown instead.
TEST_F(WindowTest, TheChosenFolderAndModeSurviveANewWindow) {
  const std::string server = dir.File("server");
  // The shared yaml server is copied so that this test can delete the copy later without touching
  // the layout other tests use.
  std::filesystem::copy(kServers + "yaml", server, std::filesystem::copy_options::recursive);
  {
    // The inner scope ends the first window before a second window reads the same settings file.
    auto first = Open();
    dialogs.answers.push_back(QString::fromStdString(server));
    Trigger(first->chooseDictionariesAction);
    // Turning pre-renewal on gives 1002 the yaml pre-renewal name, as in the table of the test
    // above.
    Trigger(first->preRenewalAction);
    EXPECT_EQ(first->NameTables().MobNames[1002], "Bog Slime");
  }
  // A fresh QSettings reads settings.ini again, so the second window sees only what was stored
  // there.
  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  {
    MainWindow second(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
    EXPECT_TRUE(second.preRenewalAction->isChecked());
    EXPECT_EQ(second.NameTables().MobNames[1002], "Bog Slime");
    EXPECT_EQ(second.mobDictionaryLabel->FullText(), "Monsters: mob_db.yml (+2 imports)");
    // No answer is queued, so the chooser is cancelled. startNames records where it opened, which
    // is the remembered folder.
    Trigger(second.chooseDictionariesAction);  // cancelled: it started at the remembered folder
    EXPECT_EQ(dialogs.startNames.back().toStdString(), server);
    EXPECT_EQ(second.NameTables().MobNames[1002], "Bog Slime");
  }
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();

  // With the remembered folder deleted, the third start has to fall back to the default.
  std::filesystem::remove_all(server);
  MainWindow third(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
  // A start that falls back reports through one Check Log note, not an error box; the errors list
  // stays empty.
  ASSERT_EQ(third.checkLog->Entries().size(), 1);
  const std::string note = third.checkLog->Entries()[0].text;
  const std::string expected =
      "The dictionary folder " + server + " did not load, the default one is used: Cannot open file " + server;
  // Only the prefix is compared. The rest of the note is the loader's message about the missing
  // file.
  EXPECT_EQ(note.substr(0, expected.size()), expected);
  EXPECT_EQ(third.NameTables().MobNames[1113], "Drops");
  EXPECT_EQ(third.mobDictionaryLabel->FullText(), "Monsters: mob_db.txt");
}

// A folder chosen that does not load is not remembered: the window goes on
// with the dictionaries it had, and the next start does too. A mode that does
// not load is taken back the same way.
TEST_F(WindowTest, ADictionaryFolderThatDoesNotLoadIsNotKept) {
  // file is empty for a folder with no dictionary. The error is then matched on "Cannot open file
  // " alone, with no path before it.
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string file;   // the file the error box names, if any
    std::string error;  // what the box says after it
  };
  const Case cases[] = {
      {"its monsters do not parse",
       {{"mob_db.yml", "Body: [\n"}, {"item_db.txt", "501,Red_Tonic,Red Tonic\n"}},
       "mob_db.yml",
       ", line 2: "},
      {"its items do not parse",
       {{"mob_db.txt", "1002,PORING,Pink Blob\n"}, {"item_db.yml", "Body:\n  - Id: 909\n    Name: [Moss\n"}},
       "item_db.yml",
       ", line 4: "},
      {"it holds no dictionary", {}, "", "Cannot open file "},
  };
  auto form = Open();
  for (const Case& c : cases) {
    // One folder is wiped and refilled for each case, so files from an earlier case cannot change
    // a later one.
    const std::string folder = dir.File("refused");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    for (const auto& [name, bytes] : c.files) WriteBytes(folder + "/" + name, bytes);
    // Errors are cleared so that the one-error assertion counts only this case's box.
    dialogs.errors.clear();
    dialogs.answers.push_back(QString::fromStdString(folder));
    Trigger(form->chooseDictionariesAction);
    ASSERT_EQ(dialogs.errors.size(), 1) << c.what;
    const std::string named = c.file.empty() ? "" : NativePath(folder + "/" + c.file);
    EXPECT_TRUE(dialogs.errors[0].contains(QString::fromStdString(named + c.error))) << dialogs.errors[0].toStdString();
    // After every refused folder the default names, labels and status line are unchanged: the
    // window keeps what it had.
    EXPECT_EQ(form->NameTables().MobNames[1002], "Poring") << c.what;
    EXPECT_EQ(form->NameTables().MobNames[1113], "Drops") << c.what;
    EXPECT_EQ(form->NameTables().ItemNames[501], "Red Potion") << c.what;
    EXPECT_EQ(form->mobDictionaryLabel->FullText(), "Monsters: mob_db.txt") << c.what;
    EXPECT_EQ(form->itemDictionaryLabel->FullText(), "Items: item_db.txt") << c.what;
    EXPECT_EQ(form->statusLabel->text(), "2 monsters from mob_db.txt; 2 items from item_db.txt");
    // A folder that did not load is never written to the settings.
    EXPECT_FALSE(settings.contains("dictionaries/folder")) << c.what;
    // The chooser is cancelled again. It opens at the default folder still in use, not at the
    // refused one.
    Trigger(form->chooseDictionariesAction);  // cancelled: it starts at the folder in use
    EXPECT_EQ(dialogs.startNames.back().toStdString(), dir.File("dic")) << c.what;
  }

  // A mode whose databases do not parse is taken back as well.
  const std::string server = dir.File("server");
  std::filesystem::copy(kServers + "conf", server, std::filesystem::copy_options::recursive);
  // A broken pre-renewal monster file makes the conf server load in renewal mode but fail in
  // pre-renewal mode.
  WriteBytes(server + "/db/pre-re/mob_db.conf", "mob_db: (\n{\n\tId: 1002\n\tName: \"Unclosed\n");
  dialogs.answers.push_back(QString::fromStdString(server));
  Trigger(form->chooseDictionariesAction);
  // The renewal name of 1002 is copied out so that the failed switch can be compared against it.
  const std::string renewal(form->NameTables().MobNames[1002]);
  dialogs.errors.clear();
  // The failed switch gives one error, leaves the action unchecked and keeps the renewal names.
  Trigger(form->preRenewalAction);
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_FALSE(form->preRenewalAction->isChecked());
  EXPECT_EQ(form->NameTables().MobNames[1002], renewal);
  // The folder itself loaded, so it stays remembered; only the mode that failed is taken back in
  // the settings.
  EXPECT_EQ(settings.value("dictionaries/folder").toString().toStdString(), server);
  EXPECT_FALSE(settings.value("dictionaries/preRenewal").toBool());

  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  dialogs.errors.clear();
  // A new window built from the stored settings opens in renewal mode with no error, since the
  // failed mode was never saved.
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
  // This folder holds one yaml monster and a txt item file, enough to load and be remembered.
  WriteBytes(folder + "/mob_db.yml", "Body:\n  - Id: 1002\n    AegisName: PORING\n    Name: Pink Blob\n");
  WriteBytes(folder + "/item_db.txt", "501,Red_Tonic,Red Tonic\n");
  {
    auto first = Open();
    dialogs.answers.push_back(QString::fromStdString(folder));
    Trigger(first->chooseDictionariesAction);
    EXPECT_EQ(first->NameTables().MobNames[1002], "Pink Blob");
  }
  // The yaml is broken after it has been remembered, so the next start finds a folder that no
  // longer parses.
  WriteBytes(folder + "/mob_db.yml", "Body: [\n");
  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  MainWindow form(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
  ASSERT_EQ(form.checkLog->Entries().size(), 1);
  const LogEntry& note = form.checkLog->Entries()[0];
  // The note gives the folder, then the parse error: the file in native separators and the line.
  const std::string expected = "The dictionary folder " + folder +
                               " did not load, the default one is used: " + NativePath(folder + "/mob_db.yml") +
                               ", line 2: ";
  EXPECT_EQ(note.text.substr(0, expected.size()), expected);
  // The note has no line in the working text, since it concerns a dictionary file.
  EXPECT_EQ(note.line, vt::kNoLine);
  EXPECT_EQ(form.statusLabel->text().toStdString(),
            "The default dictionaries are used: " + folder + " did not load (see the Check Log)");
  EXPECT_EQ(form.NameTables().MobNames[1002], "Poring");
  EXPECT_EQ(form.NameTables().ItemNames[501], "Red Potion");
  EXPECT_EQ(form.mobDictionaryLabel->FullText(), "Monsters: mob_db.txt");
  // The falling-back start leaves the folder in the settings, so it is tried again at the next
  // start.
  EXPECT_EQ(again.value("dictionaries/folder").toString().toStdString(), folder);
}

// A database that does not parse names its file and line in the error box,
// and the half it belongs to stays as it was.
TEST_F(WindowTest, ADictionaryFileThatDoesNotParseKeepsItsHalf) {
  const std::string server = dir.File("server");
  std::filesystem::copy(kServers + "yaml", server, std::filesystem::copy_options::recursive);
  auto form = Open();
  dialogs.answers.push_back(QString::fromStdString(server));
  Trigger(form->chooseDictionariesAction);
  // A snapshot of the item half (label, tooltip and view size) lets the test show that a failed
  // reload leaves all of it alone.
  const QString items = form->itemDictionaryLabel->FullText();
  const QString files = form->itemDictionaryLabel->toolTip();
  const int itemLines = form->itemDictionaryView->Count();

  // This item file is read in the renewal mode of the copied yaml server; breaking it makes only
  // the item half fail.
  const std::string broken = NativePath(server + "/db/re/item_db_etc.yml");
  WriteBytes(broken, "Body:\n  - Id: 909\n    Name: [Moss\n  - Id: 7126\n");
  // The monster file is changed at the same time, to show that the monster half still reloads when
  // the item half fails.
  WriteBytes(server + "/db/re/mob_db.yml", "Body:\n  - Id: 1002\n    AegisName: PUDDLE_SLIME\n    Name: Wet Slime\n");
  Trigger(form->reloadDictionariesAction);
  ASSERT_EQ(dialogs.errors.size(), 1);
  // The reader stops at the entry after the unclosed "[": line 4.
  EXPECT_TRUE(dialogs.errors[0].startsWith(QString::fromStdString(broken + ", line 4: Not valid YAML: ")))
      << dialogs.errors[0].toStdString();
  // Items 909 and 12172 keep their earlier names, so the whole item half is kept, not just the
  // entries read before the break.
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
  EXPECT_TRUE(
      dialogs.errors[1].startsWith(QString::fromStdString(NativePath(server + "/db/mob_db.yml") + ", line 2: ")))
      << dialogs.errors[1].toStdString();
  // The monster half keeps "Wet Slime" from the previous reload and its view is not emptied.
  EXPECT_EQ(form->NameTables().MobNames[1002], "Wet Slime");
  EXPECT_GT(form->mobDictionaryView->Count(), 0);
}

// What a load passes over goes to the Check Log, after what was there: each
// note names its file, and its line when it has one.
TEST_F(WindowTest, TheNotesOfALoadGoToTheCheckLog) {
  const std::string folder = dir.File("notes");
  std::filesystem::create_directory(folder);
  // The entry with no Id and the import of a missing file each produce a note that starts with
  // "file:line".
  WriteBytes(folder + "/mob_db.yml",
             "Body:\n"
             "  - AegisName: NO_ID\n"
             "  - Id: 1002\n"
             "    Name: Puddle Slime\n"
             "Footer:\n"
             "  Imports:\n"
             "  - Path: db/nowhere.yml\n");
  WriteBytes(folder + "/item_db.txt", "501,Red_Tonic,Red Tonic\n");
  // A client table in the chosen folder is read as well; it replaces item 501's name and adds its
  // own note.
  WriteBytes(folder + "/idnum2itemdisplaynametable.txt", "501#Crimson Draught#\n");
  auto form = Open();
  form->checkLog->Add("an entry of an earlier command", 0, vt::EntryKind::Note);
  dialogs.answers.push_back(QString::fromStdString(folder));
  Trigger(form->chooseDictionariesAction);
  // Text and line are paired so that the whole log can be checked in one comparison.
  std::vector<std::pair<std::string, int>> entries;
  for (const auto& e : form->checkLog->Entries()) entries.emplace_back(e.text, e.line);
  const std::string mobs = NativePath(folder + "/mob_db.yml");
  // All three notes are about dictionary files, so each has kNoLine; their own file line is
  // written into the text instead.
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, int>>{
                {mobs + ":2: Entry has no Id", vt::kNoLine},
                {mobs + ":7: Import db/nowhere.yml not found: passed over", vt::kNoLine},
                {NativePath(folder + "/idnum2itemdisplaynametable.txt") + ": 1 item name taken from the client's table",
                 vt::kNoLine}}));
  // The status line uses the singular for one monster or one item, adds "client names" to the item
  // half and counts the notes.
  EXPECT_EQ(form->statusLabel->text(),
            "1 monster from mob_db.yml; 1 item from item_db.txt, client names; 3 notes in the "
            "Check Log");
  EXPECT_EQ(form->itemDictionaryLabel->FullText(), "Items: item_db.txt, client names");
  EXPECT_EQ(form->NameTables().ItemNames[501], "Crimson Draught");
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

// File > Client Item Names... chooses the client's table, whose names
// replace the item names; it is remembered until it is forgotten.
TEST_F(WindowTest, TheClientsItemNamesAreChosenRememberedAndForgotten) {
  const std::string table = NativePath(dir.File("client/names.txt"));
  std::filesystem::create_directory(dir.File("client"));
  // The comment line and the CRLF endings are passed over; the note counts one name, for item 501.
  WriteBytes(table, "// the client's names\r\n501#Crimson Draught#\r\n");
  {
    auto first = Open();
    // Forgetting is disabled until a client table is chosen.
    EXPECT_FALSE(first->forgetClientNamesAction->isEnabled());
    dialogs.answers.push_back(QString::fromStdString(table));
    Trigger(first->chooseClientNamesAction);
    // The first time, the chooser opens at the dictionary folder.
    EXPECT_EQ(dialogs.startNames.back().toStdString(), dir.File("dic"));
    EXPECT_EQ(first->NameTables().ItemNames[501], "Crimson Draught");
    // The client table replaces only the display name. The alias from item_db is kept, and 502,
    // which is not in the table, keeps its item_db name.
    EXPECT_EQ(first->NameTables().ItemAliases[501], "Red_Potion");
    EXPECT_EQ(first->NameTables().ItemNames[502], "Orange Potion");
    EXPECT_EQ(first->itemDictionaryLabel->FullText(), "Items: item_db.txt, client names");
    // The tooltip lists the item database first and the client table after it, both as full paths.
    EXPECT_EQ(
        TooltipLines(first->itemDictionaryLabel),
        (QStringList{QString::fromStdString(NativePath(dir.File("dic/item_db.txt"))), QString::fromStdString(table)}));
    ASSERT_EQ(first->checkLog->Entries().size(), 1u);
    EXPECT_EQ(first->checkLog->Entries()[0].text, table + ": 1 item name taken from the client's table");
    EXPECT_EQ(first->statusLabel->text(),
              "2 monsters from mob_db.txt; 2 items from item_db.txt, client names; 1 note "
              "in the Check Log");
    EXPECT_TRUE(first->forgetClientNamesAction->isEnabled());
  }
  QSettings again(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
  // A new window gets the table back from the stored settings.
  MainWindow second(dialogs, again, dir.File("dic"), "Vardanetool", vt::AnsiCodePage(1252));
  EXPECT_EQ(second.NameTables().ItemNames[501], "Crimson Draught");
  // The cancelled chooser opens at the remembered table and leaves its names in place.
  Trigger(second.chooseClientNamesAction);  // cancelled: the table stays
  EXPECT_EQ(dialogs.startNames.back().toStdString(), table);
  EXPECT_EQ(second.NameTables().ItemNames[501], "Crimson Draught");

  // Forgetting restores the item_db names and label, removes the table's note and disables the
  // action again.
  Trigger(second.forgetClientNamesAction);
  EXPECT_EQ(second.NameTables().ItemNames[501], "Red Potion");
  EXPECT_EQ(second.itemDictionaryLabel->FullText(), "Items: item_db.txt");
  EXPECT_TRUE(second.checkLog->Entries().empty());
  EXPECT_FALSE(second.forgetClientNamesAction->isEnabled());
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

}  // namespace
