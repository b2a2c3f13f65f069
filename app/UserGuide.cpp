#include "app/UserGuide.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vt::window {

QStringList UserGuidePlaces(const QString& programDir) {
  const QDir dir(programDir);
  return {QDir::cleanPath(dir.filePath(QStringLiteral("README.md"))),
          QDir::cleanPath(dir.filePath(QStringLiteral("../share/doc/vardanetool/README.md")))};
}

UserGuide::UserGuide(const QString& file, QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("userGuide"));
  setWindowFlag(Qt::Window);  // beside the main window, not inside it
  setWindowTitle(QStringLiteral("Vardanetool User Guide"));
  setOpenExternalLinks(true);
  setSearchPaths({QFileInfo(file).absolutePath()});
  setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
  resize(760, 640);
}

}  // namespace vt::window
