#include "app/LogListBox.h"

#include <QSize>

#include "app/DisplayText.h"
#include "app/LineListBox.h"
#include "script/ScriptTools.h"

QString LogEntryDisplayText(const std::string& text) {
  const std::string_view bytes = text;
  if (bytes.substr(0, vt::kOddLastBlockPrefix.size()) == vt::kOddLastBlockPrefix) {
    return QStringLiteral(u"Кол-во{") + DisplayLine(bytes.substr(vt::kOddLastBlockPrefix.size()));
  }
  return DisplayLine(bytes);
}

int LogListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return LogEntryDisplayText(entries_[static_cast<size_t>(index.row())].text);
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
  if (kind == vt::EntryKind::Problem) ++problemsAdded_;
  model_.Add({std::move(text), line});
}

const LogEntry* LogListBox::SelectedEntry() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return nullptr;
  return &model_.Entries()[static_cast<size_t>(selected.first().row())];
}
