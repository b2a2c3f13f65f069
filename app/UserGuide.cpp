#include "app/UserGuide.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace vt::window {

QStringList UserGuidePlaces(const QString& programDir) {
  const QDir dir(programDir);
  return {QDir::cleanPath(dir.filePath(QStringLiteral("README.md"))),
          QDir::cleanPath(dir.filePath(QStringLiteral("../share/doc/vardanetool/README.md")))};
}

UserGuide::UserGuide(const QString& file, const QString& section, QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("userGuide"));
  setOpenExternalLinks(true);
  setSearchPaths({QFileInfo(file).absolutePath()});
  setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
  section_ = document()->find(section);
}

void UserGuide::keyPressEvent(QKeyEvent* event) {
  // Escape closes the guide, as it does a dialog; Alt+Left goes back after a link.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return static_cast<void>(window()->close());
  QTextBrowser::keyPressEvent(event);
}

void UserGuide::showEvent(QShowEvent* event) {
  QTextBrowser::showEvent(event);
  if (section_.isNull()) return;
  // Once the text is laid out at the window's width: the section's heading
  // at the top of the view, not merely in it, and not selected.
  QTextCursor start(section_.block());
  setTextCursor(start);
  const QRectF heading = document()->documentLayout()->blockBoundingRect(section_.block());
  verticalScrollBar()->setValue(static_cast<int>(heading.top()));
  section_ = QTextCursor();
}

UserGuideWindow::UserGuideWindow(const QString& file, const QString& section, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("userGuideWindow"));
  setWindowFlag(Qt::Window);  // beside the main window, not inside it
  setWindowTitle(QStringLiteral("Vardanetool User Guide"));
  guide = new UserGuide(file, section, this);
  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  backAction = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"), guide,
                              &QTextBrowser::backward);
  backAction->setObjectName(QStringLiteral("backAction"));
  backAction->setToolTip(QStringLiteral("Back (Alt+Left)"));  // the text's own key
  forwardAction = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"), guide,
                                 &QTextBrowser::forward);
  forwardAction->setObjectName(QStringLiteral("forwardAction"));
  forwardAction->setToolTip(QStringLiteral("Forward (Alt+Right)"));
  backAction->setEnabled(false);
  forwardAction->setEnabled(false);
  connect(guide, &QTextBrowser::backwardAvailable, backAction, &QAction::setEnabled);
  connect(guide, &QTextBrowser::forwardAvailable, forwardAction, &QAction::setEnabled);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(guide, 1);
  resize(900, 700);  // the picture in it whole
}

void UserGuideWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Over the window it belongs to, not wherever the window manager puts it.
  if (placed_ || !parentWidget()) return;
  placed_ = true;
  move(parentWidget()->frameGeometry().center() - rect().center());
}

}  // namespace vt::window
