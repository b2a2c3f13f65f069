// The working text's file: load and save, the question about unsaved work,
// the recent files, files dropped on the window, and the encoding a file's
// bytes are shown in.
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <algorithm>
#include <iterator>

#include "app/DisplayText.h"
#include "app/MainWindowShared.h"
#include "app/TextEncoding.h"
#include "commands/CommandSummary.h"
#include "commands/FileShape.h"
#include "text/TextFile.h"

namespace vt::window {

namespace {

// The progress bar's words for a load, which counts the file's bytes twice,
// as it reads them and as it splits them into lines, which are counted only
// at the end.
QString LoadText(int64_t done, int64_t total) {
  const auto megabytes = [](int64_t bytes) { return QLocale().toString(static_cast<double>(bytes) / 2e6, 'f', 0); };
  return QStringLiteral("%1 of %2 MB loaded").arg(megabytes(done), megabytes(total));
}

// The first local file a drag carries.
QString DraggedFile(const QMimeData* data) {
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return QDir::toNativeSeparators(url.toLocalFile());
  }
  return {};
}

}  // namespace

void MainWindow::ChooseAndLoadFile() {
  if (!MaySetTextAside()) return;
  const auto chosen =
      dialogs_.OpenFileName(this, QStringLiteral("Open a txt file for translation"), dialogFileName_, fileFilter_);
  if (!chosen) return;
  const QString fileName = QDir::toNativeSeparators(*chosen);
  RememberChoice(fileName);
  LoadFile(fileName);
}

bool MainWindow::MaySetTextAside() {
  if (!document_.Modified()) return true;
  switch (dialogs_.AskToSave(this, title_, documentName_)) {
    case Dialogs::UnsavedWork::Save:
      Guarded([this] { SaveAs(); });
      return !document_.Modified();  // not when the dialog was cancelled or the save failed
    case Dialogs::UnsavedWork::Discard:
      return true;
    case Dialogs::UnsavedWork::Cancel:
      break;
  }
  return false;
}

void MainWindow::OpenFile(const QString& fileName) {
  if (progress_) return;  // dropped while long work runs: one thing at a time
  const bool opened = Guarded([this, &fileName] {
    if (!MaySetTextAside()) return;
    dialogFileName_ = fileName;
    LoadFile(fileName);
  });
  if (!opened) settings_.ForgetRecentFile(fileName);  // a recent file that cannot be opened is no longer offered
}

void MainWindow::LoadFile(const QString& fileName, LogAfterLoad log) {
  // Read off the interface thread: the text shown stays until the file is
  // read whole, and stays for good when the user stops the load.
  const std::string path = LocalPath(fileName);
  vt::TextLines lines;
  const bool read =
      RunWatched([&](vt::Progress& progress) { lines = vt::ReadTextFile(path, vt::FileOps::System(), &progress); },
                 {LoadText, 2 * QFileInfo(fileName).size(), LateStop::Drop});
  if (!read) return ShowStopped(QStringLiteral("Load"), QStringLiteral("the text is as it was"));
  // Undo never goes back past a load: the document's history starts again.
  textView->Model().Reset([&] { document_.Load(path, std::move(lines)); });
  textView->scrollToTop();  // not where the previous file was left
  fileLabel->SetFullText(fileName);
  ShowInEncoding(settings_.Encoding(fileName));
  // See docs/behaviour.md, "The file type is suggested on load".
  fileTypeGroup->SetItemIndex(vt::SuggestFileType(LocalPath(QFileInfo(fileName).fileName()), document_));
  ShowHistory();
  SetDocument(fileName);
  // The status line keeps what it says of the entries kept.
  if (log == LogAfterLoad::Keep) return;
  // See docs/behaviour.md, "Loading a file clears the Check Log".
  checkLog->Clear();
  ShowStatus(QStringLiteral("Loaded %1: %2")
                 .arg(documentName_, QString::fromStdString(vt::Counted(document_.Count(), "line", "lines"))));
}

void MainWindow::RememberChoice(const QString& fileName) {
  dialogFileName_ = fileName;
  settings_.RememberChoice(fileName, fileFilter_);
}

void MainWindow::SetDocument(const QString& fileName) {
  documentName_ = QFileInfo(fileName).fileName();
  setWindowTitle(documentName_ + QStringLiteral("[*] - ") + title_);
  settings_.AddRecentFile(fileName);
  // A text saved under another name keeps the encoding it is shown in.
  settings_.SetEncoding(fileName, textView->Model().Decoder().CodePage());
}

void MainWindow::RefreshRecentFiles() {
  recentFilesMenu->clear();
  const QStringList files = settings_.RecentFiles();
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString& file = files[i];
    QAction* action = recentFilesMenu->addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QString(file).replace(QLatin1Char('&'), QStringLiteral("&&"))));
    connect(action, &QAction::triggered, this, [this, file] { OpenFile(file); });
  }
  if (!files.isEmpty()) {
    recentFilesMenu->addSeparator();
    QAction* clear = recentFilesMenu->addAction(QStringLiteral("&Clear Recent"));
    clear->setObjectName(QStringLiteral("clearRecentAction"));
    connect(clear, &QAction::triggered, this, [this] {
      settings_.ClearRecentFiles();
      RefreshRecentFiles();
    });
  }
  recentFilesMenu->setEnabled(!files.isEmpty());
}

void MainWindow::SaveAs() {
  const auto chosen =
      dialogs_.SaveFileName(this, QStringLiteral("Save the translated file"), dialogFileName_, fileFilter_);
  if (!chosen) return;
  const QString fileName = QDir::toNativeSeparators(*chosen);
  RememberChoice(fileName);
  if (!SaveTo(LocalPath(fileName))) return;
  fileLabel->SetFullText(fileName);
  ShowHistory();
  SetDocument(*chosen);
  ShowStatus(QStringLiteral("Saved ") + documentName_);
}

void MainWindow::Save() {
  if (document_.Path().empty()) return SaveAs();
  if (!SaveTo(document_.Path())) return;
  ShowHistory();
  ShowStatus(QStringLiteral("Saved ") + documentName_);
}

bool MainWindow::SaveTo(const std::string& path) {
  // Off the interface thread; the text is only read meanwhile. Stopped, the
  // temporary file goes and the file keeps its bytes.
  const bool saved =
      RunWatched([&](vt::Progress& progress) { document_.SaveAs(path, vt::FileOps::System(), &progress); },
                 {LinesText, document_.Count(), LateStop::Keep});
  if (!saved) ShowStopped(QStringLiteral("Save"), QStringLiteral("the file is as it was"));
  return saved;
}

void MainWindow::ChooseEncoding(int codePage) {
  ShowInEncoding(codePage);
  if (!document_.Path().empty()) settings_.SetEncoding(QtPath(document_.Path()), codePage);
}

void MainWindow::ShowInEncoding(int codePage) {
  const auto& encodings = Encodings();
  const auto chosen = std::find_if(encodings.begin(), encodings.end(),
                                   [codePage](const Encoding& e) { return e.codePage == codePage; });
  // A remembered encoding this build does not offer is shown automatically.
  const qsizetype item = chosen == encodings.end() ? 0 : std::distance(encodings.begin(), chosen);
  const Encoding& shown = encodings[static_cast<size_t>(item)];
  encodingActions[item]->setChecked(true);
  textView->Model().SetDecoder(TextDecoder(shown.codePage));
  checkLog->SetDecoder(&textView->Model().Decoder());
  // Short, so the status line's own text keeps its room at the first size;
  // the tooltip says what Automatic chooses between.
  encodingLabel->setText(QString(shown.caption).remove(QLatin1Char('&')));
  encodingLabel->setToolTip(
      QStringLiteral("How the text's bytes are shown (View > Encoding)") +
      (shown.codePage == kAutomaticEncoding
           ? QStringLiteral(": UTF-8 when they are valid UTF-8, else code page %1").arg(DisplayCodePage().codePage)
           : QString()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (progress_) return event->ignore();  // Stop first: the work is taken back then
  if (!MaySetTextAside()) return event->ignore();
  settings_.SetGeometry(saveGeometry());
  for (QSplitter* splitter : {panes, logAndDictionaries}) {
    settings_.SetSplitterState(splitter->objectName(), splitter->saveState());
  }
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A folder is refused at the drop, not accepted and then failed.
  if (QFileInfo(DraggedFile(event->mimeData())).isFile()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString file = DraggedFile(event->mimeData());
  if (!QFileInfo(file).isFile()) return event->ignore();
  event->acceptProposedAction();
  // Loaded once the drop is over: the question about unsaved work must not
  // hold up the application the file was dragged from.
  QMetaObject::invokeMethod(
      this, [this, file] { OpenFile(file); }, Qt::QueuedConnection);
}

}  // namespace vt::window
