#pragma once
// The log list: entries of text, each leading to a line of the working text,
// to a line of another file, or to none.
#include <QAbstractListModel>
#include <QListView>
#include <string>
#include <vector>

#include "app/TextEncoding.h"
#include "text/Report.h"

namespace vt::window {

struct LogEntry {
  std::string text;
  int line;  // vt::kNoLine when it concerns no line
  vt::EntryKind kind;
  // The file whose line it concerns when that is not the working text (a
  // finding of Lint Server Folder); empty for the working text.
  std::string file;
  // The code page of text when it is not the working text's.
  int codePage = vt::kTextsCodePage;
};

class LogListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  void Clear();
  void Add(LogEntry entry);

  // How the bytes of entries about the working text's lines are shown: as
  // the text is.
  void SetDecoder(const TextDecoder* decoder);

  // The width every row asks for: the view's rows are of one size.
  void SetRowWidth(int width) { rowWidth_ = width; }
  int RowWidth() const { return rowWidth_; }

 private:
  std::vector<LogEntry> entries_;
  const TextDecoder* decoder_ = nullptr;
  int rowWidth_ = 1;
};

class LogListBox : public QListView, public vt::Log {
  Q_OBJECT

 public:
  explicit LogListBox(QWidget* parent = nullptr);

  void Clear() override;
  void Add(vt::EntryText text, int line, vt::EntryKind kind) override;
  void Add(LogEntry entry);

  const std::vector<LogEntry>& Entries() const { return model_.Entries(); }
  // Entries about the working text's lines show their bytes as decoder does.
  void SetDecoder(const TextDecoder* decoder) { model_.SetDecoder(decoder); }
  // The selected entry, or nothing.
  const LogEntry* SelectedEntry() const;
  // Problem entries added since the list was made, cleared ones included:
  // what a command reported is the difference.
  int ProblemsAdded() const { return problemsAdded_; }

 private:
  LogListModel model_;
  int problemsAdded_ = 0;
};

// How an entry is shown: the number of the line it concerns, then its bytes:
// the odd-last-block entry as the Windows-1251 text it is, whatever the code
// page; those about a line as decoder shows the text; the rest as any text.
QString LogEntryDisplayText(const LogEntry& entry, const TextDecoder* decoder = nullptr);

}  // namespace vt::window
