/*
 * Shows a line list it does not own through LinesModel, which decodes only the rows it is asked
 * for. LineView keeps one width for all rows: WidestRow measures the heaviest rows, and the view
 * widens the rows as rows change, measuring afresh when the model resets or every row changes. An
 * optional LineNumberMargin sits in a viewport margin on the left and repaints on scrolling and on
 * data changes.
 */
#include "app/LineView.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextOption>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>
#include <QSize>
#include <string>

#include "app/DisplayText.h"

namespace vt::window {

int LinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lines_.Count(); }

QVariant LinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // The tooltip shows the whole line, which the view cuts off at its edge.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    // An empty value while paused, so painting never reads lines that another thread is rewriting.
    return paused_ ? QVariant() : DisplayLine(lines_.Line(index.row()), decoder_);
  }
  if (role == Qt::SizeHintRole) return QSize(rowWidth_, kListRowHeight);
  return {};
}

void LinesModel::Reset(const std::function<void()>& change) {
  beginResetModel();
  // endResetModel must follow beginResetModel even when change throws, so the begin and end calls
  // stay paired; the error is then passed on.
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

void LinesModel::SetDecoder(TextDecoder decoder) {
  decoder_ = std::move(decoder);
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
}

// The line numbers beside the rows the view shows.
class LineNumberMargin : public QWidget {
 public:
  explicit LineNumberMargin(LineView& view) : QWidget(&view), view_(view) {}

  int Width() const {
    // Room for as many digits as the last line number, at least one, each as wide as a '9', plus 8
    // pixels; 12345 lines give five digits.
    const std::string last = std::to_string(std::max(view_.Count(), 1));
    return fontMetrics().horizontalAdvance(QString(static_cast<qsizetype>(last.size()), QLatin1Char('9'))) + 8;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QWidget& rows = *view_.viewport();
    // Runs from the row at the viewport's top down to the first row that starts below it; the
    // index past the last row is invalid, which also ends the loop.
    for (QModelIndex row = view_.indexAt(QPoint(0, 0)); row.isValid(); row = view_.model()->index(row.row() + 1, 0)) {
      const QRect shown = view_.visualRect(row);
      if (shown.top() >= rows.height()) break;
      painter.drawText(QRect(0, shown.top(), width() - 4, shown.height()), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(row.row() + 1));
    }
  }

 private:
  LineView& view_;
};

void ConfigureListBox(QListView* view) {
  view->setUniformItemSizes(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setTextElideMode(Qt::ElideNone);
}

int WidestRow(const QListView& view, int first, int last, const std::function<std::string_view(int)>& bytes) {
  first = std::max(first, 0);
  if (first > last) return 0;
  // A TAB is one byte but reaches the next tab stop, and a character of a
  // wide script or of a fallback font may be wider than its bytes suggest: a
  // row weighed a little lighter than the heaviest can still be the widest
  // (a Korean line indented by TABs was cut by one character).
  const QFontMetrics metrics = view.fontMetrics();
  // The extra bytes a TAB counts for: the default tab stop in average character widths, with the
  // divisor kept at least 1.
  const size_t tabBytes = static_cast<size_t>(QTextOption().tabStopDistance() / std::max(metrics.averageCharWidth(), 1));
  const auto weight = [&](int row) {
    const std::string_view text = bytes(row);
    return text.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\t')) * tabBytes;
  };
  std::vector<std::pair<size_t, int>> heaviest;  // (weight, row), the heaviest kMeasured rows
  constexpr size_t kMeasured = 16;
  for (int row = first; row <= last; ++row) {
    const size_t w = weight(row);
    // A min-heap under std::greater: the front is the lightest row kept, and a row no heavier than
    // it is skipped.
    if (heaviest.size() == kMeasured && w <= heaviest.front().first) continue;
    if (heaviest.size() == kMeasured) {
      std::pop_heap(heaviest.begin(), heaviest.end(), std::greater<>());
      heaviest.pop_back();
    }
    heaviest.emplace_back(w, row);
    std::push_heap(heaviest.begin(), heaviest.end(), std::greater<>());
  }
  constexpr int kMargins = 8;  // the item's text margins, both sides
  int widest = 0;
  for (const auto& [w, row] : heaviest) {
    // Measures the text the model shows, decoded and cut as the view draws it, not the raw bytes.
    widest = std::max(widest, metrics.horizontalAdvance(view.model()->index(row, 0).data().toString()));
  }
  return widest + kMargins;
}

LineView::LineView(const vt::LineList& lines, QWidget* parent) : QListView(parent), model_(lines, this) {
  setModel(&model_);
  ConfigureListBox(this);
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    // After a reset the width starts from 1 so it can shrink, then fits every row; the line
    // numbers are placed again because the count's digits may change.
    model_.SetRowWidth(1);
    FitRowWidth(0, Count() - 1);
    PlaceLineNumbers();
  });
  connect(&model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
    // Every row changed (another encoding): the width is measured afresh.
    if (first.row() == 0 && last.row() == Count() - 1) model_.SetRowWidth(1);
    // Otherwise the width only grows to fit the changed rows.
    FitRowWidth(first.row(), last.row());
  });
}

void LineView::FitRowWidth(int first, int last) {
  const int width = WidestRow(*this, first, last, [this](int row) { return model_.Bytes(row); });
  // Never narrows: a smaller width keeps the current one.
  if (width <= model_.RowWidth()) return;
  model_.SetRowWidth(width);
  scheduleDelayedItemsLayout();  // the rows' size is taken once, from one row
}

void LineView::ShowLineNumbers() {
  lineNumbers_ = new LineNumberMargin(*this);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, lineNumbers_, qOverload<>(&QWidget::update));
  connect(&model_, &QAbstractItemModel::dataChanged, lineNumbers_, qOverload<>(&QWidget::update));
  PlaceLineNumbers();
}

int LineView::LineNumberWidth() const { return lineNumbers_ ? lineNumbers_->Width() : 0; }

void LineView::PlaceLineNumbers() {
  if (!lineNumbers_) return;
  // Reserves the margin's width left of the viewport, then puts the margin in that gap, level with
  // the rows.
  setViewportMargins(LineNumberWidth(), 0, 0, 0);
  const QRect rows = viewport()->geometry();
  lineNumbers_->setGeometry(rows.left() - LineNumberWidth(), rows.top(), LineNumberWidth(), rows.height());
  lineNumbers_->update();
}

void LineView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  PlaceLineNumbers();
}

void LineView::SelectLine(int i) {
  if (i < 0 || i >= Count()) return;
  const QModelIndex index = model_.index(i);
  setCurrentIndex(index);
  scrollTo(index);
}

int LineView::SelectedLine() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  // -1 when nothing is selected.
  return selected.isEmpty() ? -1 : selected.first().row();
}

}  // namespace vt::window
