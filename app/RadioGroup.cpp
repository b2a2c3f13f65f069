#include "app/RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(8, 2, 4, 2);
  layout->setSpacing(0);
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    buttons_.addButton(button, i);
    layout->addWidget(button, i % rows, i / rows);
  }
}

void RadioGroup::SetItemIndex(int index) {
  if (index >= 0) {
    if (QAbstractButton* button = buttons_.button(index)) button->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its last checked button.
  buttons_.setExclusive(false);
  if (QAbstractButton* checked = buttons_.checkedButton()) checked->setChecked(false);
  buttons_.setExclusive(true);
}
