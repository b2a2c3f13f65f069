#pragma once
// The user guide: README.md, beside the program in a build or in the
// documentation folder of an installation, shown in a window of its own.
#include <QStringList>
#include <QTextBrowser>

namespace vt::window {

// Where the guide is looked for, first found first: programDir is the folder
// of the running program.
QStringList UserGuidePlaces(const QString& programDir);

class UserGuide : public QTextBrowser {
  Q_OBJECT

 public:
  // file: the guide's Markdown; its pictures are found beside it.
  UserGuide(const QString& file, QWidget* parent);
};

}  // namespace vt::window
