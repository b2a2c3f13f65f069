#include <QApplication>
#include <QDir>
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
  const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
  QtDialogs dialogs;
  try {
    QSettings settings;
    MainWindow form(dialogs, settings, vt::DictionaryFolderFor(LocalPath(QCoreApplication::applicationDirPath())),
                    title, DisplayCodePage());
    form.show();
    QApplication::exec();
  } catch (const std::exception& error) {
    dialogs.Error(title, ErrorBoxText(error.what()));
  } catch (...) {
    dialogs.Error(title, QString());
  }
  return 0;
}
