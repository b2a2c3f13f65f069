#include "app/LogListBox.h"

#include <QSize>

#include "app/DisplayText.h"
#include "app/LineView.h"
#include "text/AnsiCodePage.h"

namespace vt::window {

QString LogEntryDisplayText(const LogEntry& entry, const TextDecoder* decoder) {
  if (entry.codePage != vt::kTextsCodePage) return DisplayLine(entry.text, TextDecoder(entry.codePage));
  // An entry about another file names the file and line in its text.
  if (entry.line == vt::kNoLine || !entry.file.empty()) return DisplayLine(entry.text);
  const QString text = decoder ? DisplayLine(entry.text, *decoder) : DisplayLine(entry.text);
  // The checker's and fixer's entries end with their line's number already.
  const QString number = QString::number(entry.line + 1);
  if (text.endsWith(QStringLiteral(" #") + number)) return text;
  return number + QStringLiteral(": ") + text;
}

int LogListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // The tooltip shows the whole entry, which the narrow log cuts off.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    return LogEntryDisplayText(entries_[static_cast<size_t>(index.row())], decoder_);
  }
  if (role == Qt::SizeHintRole) return QSize(rowWidth_, kListRowHeight);
  return {};
}

void LogListModel::Clear() {
  beginResetModel();
  entries_.clear();
  endResetModel();
}

void LogListModel::SetDecoder(const TextDecoder* decoder) {
  decoder_ = decoder;
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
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
  // Rows as wide as the longest entry, so the log scrolls sideways to it.
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] { model_.SetRowWidth(1); });
  connect(&model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    const auto bytes = [this](int row) { return std::string_view(Entries()[static_cast<size_t>(row)].text); };
    const int width = WidestRow(*this, first, last, bytes);
    if (width <= model_.RowWidth()) return;
    model_.SetRowWidth(width);
    scheduleDelayedItemsLayout();  // the rows' size is taken once, from one row
  });
}

void LogListBox::Clear() { model_.Clear(); }

void LogListBox::Add(vt::EntryText text, int line, vt::EntryKind kind) {
  Add({std::move(text.bytes), line, kind, {}, text.codePage});
}

void LogListBox::Add(LogEntry entry) {
  if (vt::IsProblem(entry.kind)) ++problemsAdded_;
  model_.Add(std::move(entry));
}

const LogEntry* LogListBox::SelectedEntry() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return nullptr;
  return &model_.Entries()[static_cast<size_t>(selected.first().row())];
}

}  // namespace vt::window
