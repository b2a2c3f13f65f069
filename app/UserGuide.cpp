#include "app/UserGuide.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QUrl>

namespace vt::window {

QStringList UserGuidePlaces(const QString& programDir) {
  const QDir dir(programDir);
  return {QDir::cleanPath(dir.filePath(QStringLiteral("README.md"))),
          QDir::cleanPath(dir.filePath(QStringLiteral("../share/doc/vardanetool/README.md")))};
}

UserGuide::UserGuide(const QString& file, const QString& section, QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("userGuide"));
  setWindowFlag(Qt::Window);  // beside the main window, not inside it
  setWindowTitle(QStringLiteral("Vardanetool User Guide"));
  setOpenExternalLinks(true);
  setSearchPaths({QFileInfo(file).absolutePath()});
  setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
  resize(760, 640);
  section_ = document()->find(section);
}

void UserGuide::showEvent(QShowEvent* event) {
  QTextBrowser::showEvent(event);
  if (section_.isNull()) return;
  // Once the text is laid out at the window's width: the section's heading
  // at the top of the view, not merely in it.
  setTextCursor(section_);
  const QRectF heading = document()->documentLayout()->blockBoundingRect(section_.block());
  verticalScrollBar()->setValue(static_cast<int>(heading.top()));
  section_ = QTextCursor();
}

}  // namespace vt::window
