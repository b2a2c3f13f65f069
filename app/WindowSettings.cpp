/*
 * Keeps what the window remembers in one QSettings object under fixed keys. Each path is turned
 * into an absolute one with the system's separators, both when it is stored and when it is read,
 * so every lookup compares like with like. Each write goes through Set, which syncs at once; the
 * readers of the recent list and of an encoding sync first. Encodings depend on the recent list:
 * SetEncoding keeps only entries whose path is still recent, so a file must be added to the list
 * before its code page is set.
 */
#include "app/WindowSettings.h"

#include <QDir>
#include <QFileInfo>

namespace vt::window {

namespace {

const QString kRecentFilesKey = QStringLiteral("recentFiles");
const QString kLastFolderKey = QStringLiteral("fileDialog/lastFolder");
const QString kFilterKey = QStringLiteral("fileDialog/filter");
const QString kGeometryKey = QStringLiteral("window/geometry");
// The trailing slash makes each splitter its own subkey: the splitter "main" is stored as
// window/splitters/main.
const QString kSplittersGroup = QStringLiteral("window/splitters/");
const QString kEncodingsKey = QStringLiteral("encodings");
const QString kDictionaryFolderKey = QStringLiteral("dictionaries/folder");
const QString kPreRenewalKey = QStringLiteral("dictionaries/preRenewal");
const QString kClientItemNamesKey = QStringLiteral("dictionaries/clientItemNames");

// Paths are kept as the window shows them: whole, with the system's
// separators. Those kept with / before read the same.
QString AbsolutePath(const QString& fileName) {
  return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

}  // namespace

QStringList WindowSettings::RecentFiles() const {
  // Syncs first, so a list another window wrote since the last read is seen.
  settings_.sync();
  // Capped at kRecentFiles even when the stored list holds more.
  QStringList files = settings_.value(kRecentFilesKey).toStringList().mid(0, kRecentFiles);
  for (QString& file : files) file = QDir::toNativeSeparators(file);
  // Runs after the separator change, so C:/a and C:\a stored earlier collapse to one entry; the
  // first, newest copy is the one kept.
  files.removeDuplicates();
  return files;
}

QVariantMap WindowSettings::Encodings() const {
  QVariantMap encodings;
  const QVariantMap kept = settings_.value(kEncodingsKey).toMap();
  for (auto it = kept.begin(); it != kept.end(); ++it) encodings.insert(QDir::toNativeSeparators(it.key()), it.value());
  return encodings;
}

void WindowSettings::AddRecentFile(const QString& fileName) {
  const QString path = AbsolutePath(fileName);
  QStringList files = RecentFiles();
  // Example: with [B, A] stored, adding A removes it and prepends it, giving [A, B]; a ninth
  // distinct file pushes the oldest past the cap.
  files.removeAll(path);
  files.prepend(path);
  Set(kRecentFilesKey, files.mid(0, kRecentFiles));
}

void WindowSettings::ForgetRecentFile(const QString& fileName) {
  QStringList files = RecentFiles();
  files.removeAll(AbsolutePath(fileName));
  Set(kRecentFilesKey, files);
}

// The encodings stay stored; the next SetEncoding drops them, since none of their paths is recent
// any more.
void WindowSettings::ClearRecentFiles() { Set(kRecentFilesKey, QStringList()); }

QString WindowSettings::LastFolder() const { return settings_.value(kLastFolderKey).toString(); }

QString WindowSettings::FileFilter() const { return settings_.value(kFilterKey).toString(); }

void WindowSettings::RememberChoice(const QString& fileName, const QString& filter) {
  // Only the folder of the chosen file is kept, not the file itself.
  Set(kLastFolderKey, QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()));
  Set(kFilterKey, filter);
}

QByteArray WindowSettings::Geometry() const { return settings_.value(kGeometryKey).toByteArray(); }

void WindowSettings::SetGeometry(const QByteArray& geometry) { Set(kGeometryKey, geometry); }

QByteArray WindowSettings::SplitterState(const QString& splitter) const {
  return settings_.value(kSplittersGroup + splitter).toByteArray();
}

void WindowSettings::SetSplitterState(const QString& splitter, const QByteArray& state) {
  Set(kSplittersGroup + splitter, state);
}

int WindowSettings::Encoding(const QString& fileName) const {
  // Encodings() does not sync by itself, so this read does it first; a path never set gives 0.
  settings_.sync();
  return Encodings().value(AbsolutePath(fileName), 0).toInt();
}

void WindowSettings::SetEncoding(const QString& fileName, int codePage) {
  // Kept for the recent files only, so the list never outgrows them.
  const QStringList recent = RecentFiles();
  // Entries of files no longer recent are dropped on every call, whatever file is being set.
  QVariantMap encodings;
  const QVariantMap remembered = Encodings();
  for (auto it = remembered.begin(); it != remembered.end(); ++it) {
    if (recent.contains(it.key())) encodings.insert(it.key(), it.value());
  }
  const QString path = AbsolutePath(fileName);
  // A code page of 0 removes the entry instead of storing 0; a non-zero one is stored only when
  // the file is already in the recent list.
  if (codePage == 0) {
    encodings.remove(path);
  } else if (recent.contains(path)) {
    encodings.insert(path, codePage);
  }
  Set(kEncodingsKey, encodings);
}

QString WindowSettings::DictionaryFolder() const { return settings_.value(kDictionaryFolderKey).toString(); }

void WindowSettings::SetDictionaryFolder(const QString& folder) { Set(kDictionaryFolderKey, folder); }

// False when it was never set.
bool WindowSettings::PreRenewal() const { return settings_.value(kPreRenewalKey, false).toBool(); }

void WindowSettings::SetPreRenewal(bool preRenewal) { Set(kPreRenewalKey, preRenewal); }

QString WindowSettings::ClientItemNames() const { return settings_.value(kClientItemNamesKey).toString(); }

void WindowSettings::SetClientItemNames(const QString& fileName) { Set(kClientItemNamesKey, fileName); }

void WindowSettings::Set(const QString& key, const QVariant& value) {
  settings_.setValue(key, value);
  settings_.sync();
}

}  // namespace vt::window
