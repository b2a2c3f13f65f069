#pragma once
// A captioned group of radio buttons in columns, filled column by column,
// with an item index of -1 for none.
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

  int ItemIndex() const { return buttons_.checkedId(); }
  void SetItemIndex(int index);
  QAbstractButton* Item(int index) const { return buttons_.button(index); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QButtonGroup buttons_;
};
