// The dictionaries: loaded at the start and again on request, from the
// folder, mode and client's table of item names the user chose; a choice
// that does not load is taken back.
#include <QDir>
#include <QFileInfo>
#include <exception>

#include "app/DisplayText.h"
#include "app/MainWindowShared.h"
#include "commands/CommandSummary.h"
#include "files/Errors.h"
#include "text/Report.h"

namespace vt::window {

namespace {

// A note of a dictionary load as the Check Log shows it: "FILE:LINE: TEXT",
// or "FILE: TEXT" when it concerns no line.
std::string NoteText(const vt::DictionaryNote& note) { return vt::FileLineText(note.file, note.line, note.text); }

// Where a half's names came from, in short: "mob_db.yml (+2 imports)",
// "item_db.conf, item_db2.conf, client names".
QString SourceSummary(const vt::DictionaryLoad& load) {
  QStringList files;
  for (const std::string& file : load.ownFiles) files << QFileInfo(QtPath(file)).fileName();
  QString summary = files.join(QStringLiteral(", "));
  if (load.imports > 0) {
    summary += QStringLiteral(" (+%1)").arg(QString::fromStdString(vt::Counted(load.imports, "import", "imports")));
  }
  if (!load.clientTable.empty()) summary += QStringLiteral(", client names");
  return summary;
}

// Every file a load read, one a line.
QString FileList(const vt::DictionaryLoad& load) {
  QStringList files;
  for (const std::string& file : load.files) files << QtPath(file);
  return files.join(QLatin1Char('\n'));
}

// "6 monsters from mob_db.txt; 8 items from item_db.txt", and how many notes
// the load left: short, to be read whole at the first size.
QString DictionaryStatus(const QStringList& halves, size_t notes) {
  QString status = halves.join(QStringLiteral("; "));
  if (notes > 0) {
    status += QStringLiteral("; %1 in the Check Log")
                  .arg(QString::fromStdString(vt::Counted(static_cast<long long>(notes), "note", "notes")));
  }
  return status;
}

}  // namespace

void MainWindow::LoadDictionariesAtStart() {
  if (dicFolder_ == defaultDicFolder_) return reloadDictionariesAction->trigger();
  // A remembered folder that no longer loads (moved, on a drive not mounted,
  // a file the reader refuses) is named once, in the Check Log and the status
  // line, and the default folder's names are used. It stays remembered: the
  // drive may be back at the next start. See docs/behaviour.md, "A dictionary
  // folder that does not load is not kept".
  QString refusal;
  try {
    return ReloadDictionaries();
  } catch (...) {
    refusal = CaughtErrorText().replace(QStringLiteral("\n\n"), QStringLiteral(" "));
  }
  const QString folder = QDir::toNativeSeparators(dicFolder_);
  dicFolder_ = defaultDicFolder_;
  reloadDictionariesAction->trigger();
  checkLog->Add(QStringLiteral("The dictionary folder %1 did not load, the default one is used: %2")
                    .arg(folder, refusal)
                    .toStdString(),
                vt::kNoLine, vt::EntryKind::Problem);
  // What follows first: the status line shows the start of a long path only.
  ShowStatus(QStringLiteral("The default dictionaries are used: %1 did not load (see the Check Log)").arg(folder));
}

vt::DictionarySource MainWindow::ChosenSource() const {
  return {LocalPath(dicFolder_), preRenewalAction->isChecked() ? vt::ServerMode::PreRenewal : vt::ServerMode::Renewal,
          LocalPath(clientItemNames_)};
}

void MainWindow::ReloadDictionaries() {
  const vt::DictionarySource source = ChosenSource();
  MessagePrompt prompt(*this, MessagePrompt::Lines::OfAnotherFile);
  // Half by half, so each label names its own files. A half whose files
  // cannot be read changes nothing; the items are read only when the
  // monsters were read to the end.
  vt::DictionaryLoad mobs;
  try {
    mobDictionaryView->Model().Reset(
        [&] { mobs = vt::LoadMobDictionary(mobDictionaryLines_, tables_, source, prompt); });
  } catch (const vt::FileOpenError& error) {
    // See docs/behaviour.md, "A missing dictionary names every folder searched".
    if (dicFolder_ != defaultDicFolder_ || searchedFolders_.empty()) throw;
    std::string searched = "No folder searched holds the dictionaries:";
    for (const std::string& folder : searchedFolders_) searched += "\n" + folder;
    throw vt::FileOpenError(error.what(), error.Reason().empty() ? searched : error.Reason() + "\n\n" + searched);
  }
  checkLog->Clear();
  QStringList status = {ShowLoad(*mobDictionaryLabel, QStringLiteral("monster"), mobs, tables_.MobNames.Size())};
  if (mobs.complete) {
    vt::DictionaryLoad items;
    itemDictionaryView->Model().Reset(
        [&] { items = vt::LoadItemDictionary(itemDictionaryLines_, tables_, source, prompt); });
    status << ShowLoad(*itemDictionaryLabel, QStringLiteral("item"), items, tables_.ItemNames.Size());
  }
  // The file type stays: it belongs to the working text, which a reload
  // leaves as it is. See docs/behaviour.md, "Reloading keeps the file type".
  ShowStatus(DictionaryStatus(status, checkLog->Entries().size()));
}

QString MainWindow::ShowLoad(ElidedLabel& label, const QString& half, const vt::DictionaryLoad& load, size_t names) {
  label.SetFullText(QStringLiteral("%1s: %2").arg(half.left(1).toUpper() + half.mid(1), SourceSummary(load)));
  label.setToolTip(FileList(load));  // in place of the summary SetFullText puts there
  for (const vt::DictionaryNote& note : load.notes) checkLog->Add(NoteText(note), vt::kNoLine, vt::EntryKind::Note);
  const std::string counted = vt::Counted(static_cast<long long>(names), half.toStdString(), half.toStdString() + "s");
  return QStringLiteral("%1 from %2").arg(QString::fromStdString(counted), SourceSummary(load));
}

void MainWindow::ReloadChosen(const std::function<void()>& remember, const std::function<void()>& takeBack) {
  // See docs/behaviour.md, "A dictionary folder that does not load is not kept".
  try {
    ReloadDictionaries();
  } catch (...) {
    const std::exception_ptr refused = std::current_exception();
    takeBack();
    try {
      ReloadDictionaries();
    } catch (...) {
      // The choice before did not load either: the error box names the one
      // the user just made.
    }
    std::rethrow_exception(refused);
  }
  remember();
}

void MainWindow::ChooseDictionaries() {
  const auto chosen =
      dialogs_.ChooseFolder(this, QStringLiteral("Choose a dictionary folder or a server's root folder"), dicFolder_);
  if (!chosen) return;
  const QString before = dicFolder_;
  dicFolder_ = QDir::toNativeSeparators(*chosen);
  ReloadChosen([this] { settings_.SetDictionaryFolder(dicFolder_); }, [this, before] { dicFolder_ = before; });
}

void MainWindow::TogglePreRenewal() {
  ReloadChosen([this] { settings_.SetPreRenewal(preRenewalAction->isChecked()); },
               [this] { preRenewalAction->setChecked(!preRenewalAction->isChecked()); });
}

void MainWindow::ChooseClientNames() {
  QString filter;  // text files; the working text's dialogs keep theirs
  const auto chosen = dialogs_.OpenFileName(this, QStringLiteral("Choose the client's table of item names"),
                                            clientItemNames_.isEmpty() ? dicFolder_ : clientItemNames_, filter);
  if (chosen) SetClientItemNames(QDir::toNativeSeparators(*chosen));
}

void MainWindow::ForgetClientNames() { SetClientItemNames({}); }

void MainWindow::SetClientItemNames(const QString& fileName) {
  const QString before = clientItemNames_;
  const auto use = [this](const QString& names) {
    clientItemNames_ = names;
    forgetClientNamesAction->setEnabled(!names.isEmpty());
  };
  use(fileName);
  ReloadChosen([this] { settings_.SetClientItemNames(clientItemNames_); }, [use, before] { use(before); });
}

}  // namespace vt::window
