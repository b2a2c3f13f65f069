#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "app/DisplayText.h"
#include "app/MainWindow.h"
#include "app/QtDialogs.h"
#include "dict/DictionaryFolder.h"

using namespace vt::window;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Settings live in the user's configuration folder, vardanetool/vardanetool.conf.
  QCoreApplication::setOrganizationName(QStringLiteral("vardanetool"));
  QCoreApplication::setApplicationName(QStringLiteral("vardanetool"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VT_VERSION));
  // --help and --version print and end; a FILE is loaded once the window shows.
  QCommandLineParser arguments;
  arguments.setApplicationDescription(QStringLiteral(
      "Loads one data or NPC script file of a Vardane game server, rewrites its lines by the kind of file, "
      "and saves the result."));
  arguments.addHelpOption();
  arguments.addVersionOption();
  arguments.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The file to load."),
                                  QStringLiteral("[FILE]"));
  arguments.process(app);
  const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
  QtDialogs dialogs;
  try {
    QSettings settings;
    const std::string programFolder = LocalPath(QCoreApplication::applicationDirPath());
    MainWindow form(dialogs, settings, vt::DictionaryFolderFor(programFolder), title, DisplayCodePage(),
                    vt::DictionaryFoldersSearched(programFolder));
    form.show();
    // Absolute, as every other way of loading names the file.
    if (!arguments.positionalArguments().isEmpty()) {
      form.OpenFile(QFileInfo(arguments.positionalArguments().front()).absoluteFilePath());
    }
    QApplication::exec();
  } catch (const std::exception& error) {
    dialogs.Error(title, ErrorBoxText(error.what()));
  } catch (...) {
    dialogs.Error(title, QString());
  }
  return 0;
}
