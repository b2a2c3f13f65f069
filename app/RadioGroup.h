#pragma once
// A captioned group of radio buttons in columns, filled column by column,
// with an item index of -1 for none. It behaves as a radio group does on
// Windows: Tab enters it at the selected item (the first when none is), and
// an arrow key selects the item it moves to, also when none was selected.
#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QStringList>

namespace vt::window {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

  int ItemIndex() const { return buttons_.checkedId(); }
  void SetItemIndex(int index);
  QAbstractButton* Item(int index) const { return buttons_.button(index); }
  // The items in their order, for the tab order.
  QList<QAbstractButton*> Items() const { return buttons_.buttons(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  class ItemButton;

  QButtonGroup buttons_;
  bool arrowMove_ = false;  // the focus moves between items by an arrow key
};

}  // namespace vt::window
