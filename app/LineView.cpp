#include "app/LineView.h"

#include <QSize>

#include "app/DisplayText.h"

namespace vt::window {

int LinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lines_.Count(); }

QVariant LinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // The tooltip shows the whole line, which the view cuts off at its edge.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return DisplayLine(lines_.Line(index.row()));
  if (role == Qt::SizeHintRole) return QSize(1, kListRowHeight);
  return {};
}

void LinesModel::Reset(const std::function<void()>& change) {
  beginResetModel();
  try {
    change();
  } catch (...) {
    endResetModel();
    throw;
  }
  endResetModel();
}

void LinesModel::RowsChanged(vt::LineRange range) {
  if (range.Empty()) return;
  emit dataChanged(index(range.first), index(range.last), {Qt::DisplayRole});
}

void ConfigureListBox(QListView* view) {
  view->setUniformItemSizes(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setTextElideMode(Qt::ElideNone);
}

LineView::LineView(const vt::LineList& lines, QWidget* parent) : QListView(parent), model_(lines, this) {
  setModel(&model_);
  ConfigureListBox(this);
}

void LineView::SelectLine(int i) {
  if (i < 0 || i >= Count()) return;
  const QModelIndex index = model_.index(i);
  setCurrentIndex(index);
  scrollTo(index);
}

int LineView::SelectedLine() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

}  // namespace vt::window
