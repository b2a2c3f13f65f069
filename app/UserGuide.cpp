#include "app/UserGuide.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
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
  resize(900, 700);  // the picture in it whole
  section_ = document()->find(section);
}

void UserGuide::keyPressEvent(QKeyEvent* event) {
  // Escape closes it, as it does a dialog; Alt+Left goes back after a link.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return static_cast<void>(close());
  QTextBrowser::keyPressEvent(event);
}

void UserGuide::showEvent(QShowEvent* event) {
  QTextBrowser::showEvent(event);
  if (section_.isNull()) return;
  // Over the window it belongs to, not wherever the window manager puts it.
  if (parentWidget()) move(parentWidget()->frameGeometry().center() - rect().center());
  // Once the text is laid out at the window's width: the section's heading
  // at the top of the view, not merely in it, and not selected.
  QTextCursor start(section_.block());
  setTextCursor(start);
  const QRectF heading = document()->documentLayout()->blockBoundingRect(section_.block());
  verticalScrollBar()->setValue(static_cast<int>(heading.top()));
  section_ = QTextCursor();
}

}  // namespace vt::window
