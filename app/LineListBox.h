#pragma once
// A list box of byte lines: the working text and the dictionary views. The
// view never copies lines into items; the model shows the visible rows only.
#include <QAbstractListModel>
#include <QListView>
#include <string>
#include <vector>

#include "text/LineChanges.h"
#include "text/LineList.h"

namespace vt::window {

class LineListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const vt::TextLines& Lines() const { return lines_; }
  void Assign(vt::TextLines lines);
  // Replaced rows are announced in one batch by FlushChanges: a command that
  // rewrites a million lines should not send a million signals.
  void Replace(int row, std::string_view text);
  void FlushChanges();

 private:
  vt::TextLines lines_;
  int firstChanged_ = -1;
  int lastChanged_ = -1;
};

class LineListBox : public QListView, public vt::LineList {
  Q_OBJECT

 public:
  explicit LineListBox(QWidget* parent = nullptr);

  int Count() const override;
  std::string_view Line(int i) const override;
  void Replace(int i, std::string_view text) override;
  void Select(int i) override;
  void Assign(vt::TextLines lines) override;
  const vt::LineBreaks& Breaks() const override { return model_.Lines().Breaks(); }

  // Shows the lines replaced since the last call.
  void FlushChanges() { model_.FlushChanges(); }
  int SelectedIndex() const;
  // While a command runs, the old text of every line it replaces goes to
  // `changes`; nothing is recorded when it is null.
  void RecordChanges(vt::LineChanges* changes) { changes_ = changes; }

 private:
  LineListModel model_;
  vt::LineChanges* changes_ = nullptr;
};

// Lines of every list box are drawn 13 pixels high.
inline constexpr int kListRowHeight = 13;

// What every list box of the window shares: single selection, no editing,
// rows of one height.
void ConfigureListBox(QListView* view);

}  // namespace vt::window
