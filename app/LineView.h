#pragma once
// A list view of byte lines: the working text and the dictionary views. It
// shows a line list it does not own (the document, a dictionary's lines);
// the model reads the visible rows only and never copies a line.
#include <QAbstractListModel>
#include <QListView>
#include <functional>

#include "document/Document.h"
#include "text/LineList.h"

namespace vt::window {

class LinesModel : public QAbstractListModel {
  Q_OBJECT

 public:
  LinesModel(const vt::LineList& lines, QObject* parent) : QAbstractListModel(parent), lines_(lines) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Runs change, which replaces every line; the views show the new ones, even
  // when change ends with an error.
  void Reset(const std::function<void()>& change);
  // Repaints the rows of range: a command that rewrites a million lines sends
  // one signal, not a million.
  void RowsChanged(vt::LineRange range);

 private:
  const vt::LineList& lines_;
};

class LineView : public QListView {
  Q_OBJECT

 public:
  LineView(const vt::LineList& lines, QWidget* parent);

  LinesModel& Model() { return model_; }
  int Count() const { return model_.rowCount(); }
  // Highlights line i and brings it into view; past the end: nothing.
  void SelectLine(int i);
  int SelectedLine() const;

 private:
  LinesModel model_;
};

// Lines of every list box are drawn 13 pixels high.
inline constexpr int kListRowHeight = 13;

// What every list box of the window shares: single selection, no editing,
// rows of one height.
void ConfigureListBox(QListView* view);

}  // namespace vt::window
