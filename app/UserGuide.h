#pragma once
// The user guide: README.md, beside the program in a build or in the
// documentation folder of an installation, shown in a window of its own, with
// the pages it links to (docs/behaviour.md) beside it.
#include <QStringList>
#include <QTextBrowser>
#include <QTextCursor>
#include <QWidget>

class QAction;

namespace vt::window {

// Where the guide is looked for, first found first: programDir is the folder
// of the running program.
QStringList UserGuidePlaces(const QString& programDir);

// The guide's text.
class UserGuide : public QTextBrowser {
  Q_OBJECT

 public:
  // file: the guide's Markdown; its pictures are found beside it. It opens
  // at the heading section.
  UserGuide(const QString& file, const QString& section, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextCursor section_;  // where the guide opens; null once it has
};

// The window the guide stands in: Back and Forward over the text, as a help
// browser has them.
class UserGuideWindow : public QWidget {
  Q_OBJECT

 public:
  UserGuideWindow(const QString& file, const QString& section, QWidget* parent);

  UserGuide* guide;
  QAction* backAction;
  QAction* forwardAction;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool placed_ = false;  // put over the main window when first shown
};

}  // namespace vt::window
