#pragma once
// A list view of byte lines: the working text and the dictionary views. It
// shows a line list it does not own (the document, a dictionary's lines);
// the model reads the visible rows only and never copies a line.
#include <QAbstractListModel>
#include <QListView>
#include <functional>
#include <string_view>

#include "app/TextEncoding.h"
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

  // How the lines' bytes are shown; every row is shown again.
  const TextDecoder& Decoder() const { return decoder_; }
  void SetDecoder(TextDecoder decoder);

  // While paused the rows show nothing and the lines are not read: work on
  // another thread is rewriting them.
  void SetPaused(bool paused) { paused_ = paused; }

  // The bytes of line i.
  std::string_view Bytes(int i) const { return lines_.Line(i); }

  // The width every row asks for: the view's rows are of one size.
  void SetRowWidth(int width) { rowWidth_ = width; }
  int RowWidth() const { return rowWidth_; }

 private:
  const vt::LineList& lines_;
  TextDecoder decoder_;
  int rowWidth_ = 1;
  bool paused_ = false;
};

class LineNumberMargin;

class LineView : public QListView {
  Q_OBJECT

 public:
  LineView(const vt::LineList& lines, QWidget* parent);

  LinesModel& Model() { return model_; }
  int Count() const { return model_.rowCount(); }
  // Highlights line i and brings it into view; past the end: nothing.
  void SelectLine(int i);
  int SelectedLine() const;
  // Numbers the lines in a margin on the left.
  void ShowLineNumbers();
  // The margin's width; 0 without line numbers.
  int LineNumberWidth() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Makes the rows as wide as the longest line among rows first to last, so
  // the view scrolls sideways to its end.
  void FitRowWidth(int first, int last);
  void PlaceLineNumbers();

  LinesModel model_;
  LineNumberMargin* lineNumbers_ = nullptr;
};

// Lines of every list box are drawn 13 pixels high.
inline constexpr int kListRowHeight = 13;

// What every list box of the window shares: single selection, no editing,
// rows of one height, sideways scrolling when a row is wider than the view.
void ConfigureListBox(QListView* view);

// The width rows first to last of a list box need to show their text whole.
// Rows are weighed by their bytes (bytes(row)), a TAB as the room its tab
// stop may take; only the heaviest few are measured. 0 for no rows.
int WidestRow(const QListView& view, int first, int last, const std::function<std::string_view(int)>& bytes);

}  // namespace vt::window
