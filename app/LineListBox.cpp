/*
 * Backs a list view with a model over a TextLines value and adapts the view to the LineList
 * interface. A replacement goes through LineListBox::Replace, which records the old text when
 * recording is on, then to the model, which only widens the changed span; FlushChanges announces
 * that span in one signal.
 */
#include "app/LineListBox.h"

#include <QSize>
#include <stdexcept>

#include "app/DisplayText.h"

namespace vt::window {

int LineListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lines_.Count(); }

QVariant LineListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return DisplayLine(lines_[index.row()]);
  if (role == Qt::SizeHintRole) return QSize(1, kListRowHeight);
  return {};
}

void LineListModel::Assign(vt::TextLines lines) {
  beginResetModel();
  lines_ = std::move(lines);
  // A reset repaints every row, so pending marks are dropped.
  firstChanged_ = lastChanged_ = -1;
  endResetModel();
}

void LineListModel::Replace(int row, std::string_view text) {
  lines_.Replace(row, text);
  // The marks widen to the smallest and largest row replaced: rows 7 then 3 give 3 to 7, and the
  // rows between are repainted too.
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

int LineListBox::Count() const { return model_.Lines().Count(); }

std::string_view LineListBox::Line(int i) const {
  if (i < 0 || i >= Count()) throw std::out_of_range("line index");
  return model_.Lines()[i];
}

void LineListBox::Replace(int i, std::string_view text) {
  if (i < 0 || i >= Count()) throw std::out_of_range("line index");
  // This must come before the model's Replace, or the recorded text would already be the new one.
  if (changes_ != nullptr) changes_->Record(i, model_.Lines()[i]);
  model_.Replace(i, text);
}

void LineListBox::Select(int i) {
  if (i < 0 || i >= Count()) return;
  const QModelIndex index = model_.index(i);
  setCurrentIndex(index);
  scrollTo(index);
}

void LineListBox::Assign(vt::TextLines lines) { model_.Assign(std::move(lines)); }

int LineListBox::SelectedIndex() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  // Single selection, so at most one index; -1 when there is none.
  return selected.isEmpty() ? -1 : selected.first().row();
}

}  // namespace vt::window
