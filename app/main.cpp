#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTextStream>

#include "app/DisplayText.h"
#include "app/MainWindow.h"
#include "app/QtDialogs.h"
#include "dict/DictionaryFolder.h"

using namespace vt::window;

namespace {

void DescribeArguments(QCommandLineParser& arguments) {
  arguments.setApplicationDescription(QStringLiteral(
      "Loads one data or NPC script file of a Vardane game server, rewrites its lines by the kind of file, "
      "and saves the result."));
  arguments.addHelpOption();
  arguments.addVersionOption();
  arguments.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The file to load."),
                                  QStringLiteral("[FILE]"));
}

// --help and --version print and end before the application object is made:
// that needs a display, which a terminal over SSH may not have. Anything else
// (Qt's own options among it) waits for the application.
bool PrintedHelpOrVersion(int argc, char* argv[]) {
  QStringList given;
  for (int i = 0; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser arguments;
  DescribeArguments(arguments);
  arguments.parse(given);
  QTextStream out(stdout);
  if (arguments.isSet(QStringLiteral("help"))) {
    // Without the application the parser does not know the program's name.
    out << arguments.helpText().replace(QStringLiteral("<executable_name>"), QFileInfo(given.front()).fileName());
  } else if (arguments.isSet(QStringLiteral("version"))) {
    out << "vardanetool " VT_VERSION "\n";
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Settings live in the user's configuration folder, vardanetool/vardanetool.conf.
  QCoreApplication::setOrganizationName(QStringLiteral("vardanetool"));
  QCoreApplication::setApplicationName(QStringLiteral("vardanetool"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VT_VERSION));
  if (PrintedHelpOrVersion(argc, argv)) return 0;
  QApplication app(argc, argv);
  // A FILE is loaded once the window shows.
  QCommandLineParser arguments;
  DescribeArguments(arguments);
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
      form.OpenFile(QDir::toNativeSeparators(QFileInfo(arguments.positionalArguments().front()).absoluteFilePath()));
    }
    QApplication::exec();
  } catch (const std::exception& error) {
    dialogs.Error(title, ErrorBoxText(error.what()));
  } catch (...) {
    dialogs.Error(title, QString());
  }
  return 0;
}
