#pragma once
// The fixture and helpers of the window tests: the real window under the
// offscreen platform, driven as a user drives it, with scripted file dialogs
// and message boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/MainWindow.h"
#include "files/FileOps.h"
#include "tests/support/ScriptedDialogs.h"
#include "text/AnsiCodePage.h"

// Failures show Qt strings as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vt::window::test {

using namespace vt::window;
using vt::test::NativePath;
using vt::test::ReadBytes;
using vt::test::ScriptedDialogs;
using vt::test::TempDir;
using vt::test::WriteBytes;

// Triggers an action as the user can: a disabled one fails the test and is
// left alone.
inline void Trigger(QAction* action) {
  if (!action->isEnabled()) {
    ADD_FAILURE() << action->objectName().toStdString() << " is disabled";
    return;
  }
  action->trigger();
}

// Clicks a button with the mouse; a disabled one fails the test.
inline void Click(QAbstractButton* button) {
  EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
  QTest::mouseClick(button, Qt::LeftButton);
}

// Where a control stands in the window's client area, whatever pane holds it.
inline QRect InClient(const MainWindow& form, const QWidget* control) {
  return {control->mapTo(form.centralWidget(), QPoint(0, 0)), control->size()};
}

// Clicks log entry row with the mouse, as the user selects it.
inline void ClickLogEntry(const MainWindow& form, int row) {
  const QModelIndex entry = form.checkLog->model()->index(row, 0);
  form.checkLog->scrollTo(entry);
  QTest::mouseClick(form.checkLog->viewport(), Qt::LeftButton, {}, form.checkLog->visualRect(entry).center());
}

// The system's own words for why path cannot be read, which the error box
// quotes: they differ from system to system.
inline std::string ReadFailureReason(const std::string& path) {
  vt::FileOps& ops = vt::FileOps::System();
  const int fd = ops.OpenForReading(path);
  if (fd < 0) return ops.LastErrorReason();
  char byte = 0;
  const bool read = ops.Read(fd, &byte, 1) >= 0;
  std::string reason = ops.LastErrorReason();
  ops.Close(fd);
  EXPECT_FALSE(read) << path;
  return reason;
}

// A small server of our own for the Check Log's way to other files: its
// list loads two scripts, each with findings.
inline std::string WriteJumpServer(const TempDir& dir) {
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

// The servers of our own the dictionary and lint tests read.
inline const std::string kServers = std::string(VT_SOURCE_DIR) + "/tests/data/servers/";

}  // namespace vt::window::test
