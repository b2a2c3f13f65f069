// The window's own figures for one big file: load and show, the command of a
// GO file type, undo and redo of it and the memory the undo history holds,
// save, the memory the working text takes, and how soon Stop takes back a
// command that has run a second.
//   vt-bench-window DICFOLDER FILE FILETYPE OUTFILE     (offscreen platform)
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <ctime>
#include <fstream>
#include <iostream>

#include "app/MainWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "text/AnsiCodePage.h"

namespace {

using vt::test::ScriptedDialogs;
using vt::window::MainWindow;

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU time of the process, which a busy machine disturbs less than wall time.
double CpuMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 5) {
    std::cerr << "usage: vt-bench-window DICFOLDER FILE FILETYPE OUTFILE\n";
    return 2;
  }
  ScriptedDialogs dialogs;
  const QString settingsFile = QString::fromLocal8Bit(argv[4]) + QStringLiteral(".ini");
  QSettings settings(settingsFile, QSettings::IniFormat);
  MainWindow form(dialogs, settings, argv[1], QStringLiteral("Vardanetool"), vt::AnsiCodePage(1252));
  form.show();
  QApplication::processEvents();
  const double before = ResidentMegabytes();

  QElapsedTimer timer;
  timer.start();
  dialogs.answers.push_back(QString::fromLocal8Bit(argv[2]));
  form.loadFileAction->trigger();
  form.repaint();
  QApplication::processEvents();
  const qint64 loadMs = timer.restart();
  const double textMegabytes = ResidentMegabytes() - before;

  form.fileTypeGroup->SetItemIndex(std::atoi(argv[3]));
  double cpu = CpuMilliseconds();
  form.goAction->trigger();
  form.repaint();
  QApplication::processEvents();
  const qint64 commandMs = timer.restart();
  const double commandCpuMs = CpuMilliseconds() - cpu;

  const double historyMegabytes = static_cast<double>(form.WorkingText().HistoryBytes()) / (1 << 20);
  timer.restart();
  cpu = CpuMilliseconds();
  form.undoAction->trigger();
  form.repaint();
  QApplication::processEvents();
  const qint64 undoMs = timer.restart();
  const double undoCpuMs = CpuMilliseconds() - cpu;
  form.redoAction->trigger();
  form.repaint();
  QApplication::processEvents();
  const qint64 redoMs = timer.restart();

  dialogs.answers.push_back(QString::fromLocal8Bit(argv[4]));
  form.saveAsAction->trigger();
  const qint64 saveMs = timer.restart();

  // Stop pressed once the command has run a second: how long until the
  // window has taken it back and is free again.
  form.undoAction->trigger();
  QElapsedTimer stopped;
  QTimer::singleShot(1000, &form, [&] {
    stopped.start();
    form.stopAction->trigger();
  });
  form.goAction->trigger();
  const qint64 stopMs = stopped.isValid() ? stopped.elapsed() : -1;

  QFile::remove(settingsFile);
  std::cout << "load_and_show_ms " << loadMs << "\ncommand_ms " << commandMs << "\ncommand_cpu_ms " << commandCpuMs
            << "\nundo_cpu_ms " << undoCpuMs << "\nsave_ms " << saveMs << "\nundo_history_mb " << historyMegabytes
            << "\nundo_ms " << undoMs << "\nredo_ms " << redoMs << "\nworking_text_mb " << textMegabytes
            << "\nstop_ms " << stopMs << "\nmessages " << dialogs.messages.size() << "\nerrors " << dialogs.errors.size() << '\n';
  return dialogs.errors.isEmpty() ? 0 : 1;
}
