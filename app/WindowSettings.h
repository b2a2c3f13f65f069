#pragma once
// What the window remembers between runs: recent files and their encodings,
// the last folder and filter of the file dialogs, its geometry and
// splitters, and where the dictionaries come from.
#include <QByteArray>
#include <QSettings>
#include <QStringList>

namespace vt::window {

class WindowSettings {
 public:
  static constexpr int kRecentFiles = 8;

  explicit WindowSettings(QSettings& settings) : settings_(settings) {}

  // Newest first.
  QStringList RecentFiles() const;
  // Puts the file first, once, and forgets the oldest beyond kRecentFiles.
  void AddRecentFile(const QString& fileName);
  void ForgetRecentFile(const QString& fileName);
  void ClearRecentFiles();

  QString LastFolder() const;
  QString FileFilter() const;
  // The folder of a file chosen in a file dialog, and the filter it showed.
  void RememberChoice(const QString& fileName, const QString& filter);

  QByteArray Geometry() const;
  void SetGeometry(const QByteArray& geometry);
  // Where a splitter of the window stands, by the splitter's name.
  QByteArray SplitterState(const QString& splitter) const;
  void SetSplitterState(const QString& splitter, const QByteArray& state);

  // The encoding a recent file is shown in (View > Encoding); 0, automatic,
  // for any other file.
  int Encoding(const QString& fileName) const;
  void SetEncoding(const QString& fileName, int codePage);

  // The dictionary folder or server root chosen; empty when none was.
  QString DictionaryFolder() const;
  void SetDictionaryFolder(const QString& folder);
  // Whether a server's pre-renewal databases are read, not its renewal ones.
  bool PreRenewal() const;
  void SetPreRenewal(bool preRenewal);
  // The client's table of item names chosen; empty when none is.
  QString ClientItemNames() const;
  void SetClientItemNames(const QString& fileName);

 private:
  // The encodings of files, by their paths as the window shows them.
  QVariantMap Encodings() const;
  // Written at once, so another window with the same settings sees it.
  void Set(const QString& key, const QVariant& value);

  QSettings& settings_;
};

}  // namespace vt::window
