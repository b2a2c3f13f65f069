#include <QApplication>
#include <QDir>

#include "app/DisplayText.h"
#include "app/Unit1.h"
#include "dict/DictionaryFolder.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
  QtDialogs dialogs;
  try {
    TForm1 form(dialogs, vt::DictionaryFolderFor(LocalPath(QCoreApplication::applicationDirPath())), title);
    form.show();
    QApplication::exec();
  } catch (const std::exception& error) {
    dialogs.Error(title, ErrorBoxText(error.what()));
  } catch (...) {
    dialogs.Error(title, QString());
  }
  return 0;
}
