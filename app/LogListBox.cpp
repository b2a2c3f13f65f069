#include "app/LogListBox.h"

#include <QSize>

#include "app/DisplayText.h"
#include "app/LineView.h"
#include "text/AnsiCodePage.h"

namespace vt::window {

QString LogEntryDisplayText(const LogEntry& entry) {
  // See docs/behaviour.md, "The checker's last-block entry is Cyrillic".
  if (entry.kind == vt::EntryKind::OddLastBlock) return DisplayLine(entry.text, vt::AnsiCodePage(1251));
  return DisplayLine(entry.text);
}

int LogListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // The tooltip shows the whole entry, which the narrow log cuts off.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    return LogEntryDisplayText(entries_[static_cast<size_t>(index.row())]);
  }
  if (role == Qt::SizeHintRole) return QSize(1, kListRowHeight);
  return {};
}

void LogListModel::Clear() {
  beginResetModel();
  entries_.clear();
  endResetModel();
}

void LogListModel::Add(LogEntry entry) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  entries_.push_back(std::move(entry));
  endInsertRows();
}

LogListBox::LogListBox(QWidget* parent) : QListView(parent) {
  setModel(&model_);
  ConfigureListBox(this);
}

void LogListBox::Clear() { model_.Clear(); }

void LogListBox::Add(std::string text, int line, vt::EntryKind kind) {
  if (vt::IsProblem(kind)) ++problemsAdded_;
  model_.Add({std::move(text), line, kind});
}

const LogEntry* LogListBox::SelectedEntry() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return nullptr;
  return &model_.Entries()[static_cast<size_t>(selected.first().row())];
}

}  // namespace vt::window
