#include "app/LineListBox.h"

#include <QSize>

#include "app/DisplayText.h"

int LineListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return DisplayText(lines_[static_cast<size_t>(index.row())]);
  if (role == Qt::SizeHintRole) return QSize(1, kListRowHeight);
  return {};
}

void LineListModel::Assign(std::vector<std::string> lines) {
  beginResetModel();
  lines_ = std::move(lines);
  firstChanged_ = lastChanged_ = -1;
  endResetModel();
}

void LineListModel::Replace(int row, std::string text) {
  lines_.at(static_cast<size_t>(row)) = std::move(text);
  if (firstChanged_ < 0 || row < firstChanged_) firstChanged_ = row;
  if (row > lastChanged_) lastChanged_ = row;
}

void LineListModel::FlushChanges() {
  if (firstChanged_ < 0) return;
  emit dataChanged(index(firstChanged_), index(lastChanged_), {Qt::DisplayRole});
  firstChanged_ = lastChanged_ = -1;
}

void ConfigureListBox(QListView* view) {
  view->setUniformItemSizes(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setTextElideMode(Qt::ElideNone);
}

LineListBox::LineListBox(QWidget* parent) : QListView(parent) {
  setModel(&model_);
  ConfigureListBox(this);
}

int LineListBox::Count() const { return static_cast<int>(model_.Lines().size()); }

const std::string& LineListBox::Line(int i) const { return model_.Lines().at(static_cast<size_t>(i)); }

void LineListBox::Replace(int i, std::string text) {
  model_.Replace(i, std::move(text));
}

void LineListBox::Select(int i) {
  if (i < 0 || i >= Count()) return;
  const QModelIndex index = model_.index(i);
  setCurrentIndex(index);
  scrollTo(index);
}

void LineListBox::Assign(std::vector<std::string> lines) { model_.Assign(std::move(lines)); }

int LineListBox::SelectedIndex() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}
