// The action list, the menus and their keys, Exit and the user guide.
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <map>
#include <optional>

#include "WindowFixture.h"
#include "app/UserGuide.h"
#include "commands/CommandTable.h"

namespace {

using namespace vt::window::test;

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
  const auto text = [](std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  };
  const auto add = [&](std::string_view name, std::string_view caption) {
    expectedNames << text(name);
    expectedCaptions << text(caption);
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
    if (!expectedNames.contains(text(command.actionName))) add(command.actionName, command.actionCaption);
  }
  add("lintServerFolderAction", "Lint Server &Folder...");
  add("chooseDictionariesAction", "&Dictionaries...");
  add("preRenewalAction", "&Pre-renewal Databases");
  add("chooseClientNamesAction", "&Client Item Names...");
  add("forgetClientNamesAction", "&Forget Client Item Names");
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(captions, expectedCaptions);
  EXPECT_EQ(form->CommandAction("mob-db")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  EXPECT_TRUE(form->CommandAction("spawn")->shortcut().isEmpty());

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
  // The commands that are no file type, in the table's order, each with the
  // key the table gives it; then the lint of a server's folder.
  QStringList tools;
  for (const vt::Command& command : vt::Commands()) {
    if (command.fileType.empty()) tools << text(command.actionCaption) + "|" + text(command.shortcut);
  }
  EXPECT_EQ(menu(form->toolsMenu), tools << "Lint Server &Folder...|");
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
  EXPECT_EQ(menus, 8);                                    // the six of the bar, Open Recent and Encoding
  EXPECT_EQ(form->recentFilesMenu->actions().size(), 3);  // the file, a separator, Clear Recent
}

TEST_F(WindowTest, ExitClosesTheWindow) {
  auto form = Open();
  Trigger(form->exitAction);
  EXPECT_FALSE(form->isVisible());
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

}  // namespace
