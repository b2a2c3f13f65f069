#include "app/RadioGroup.h"

#include <QEvent>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* layout = new QGridLayout(this);
  // Rows as tight as the design's: eight items in a group 73 pixels high.
  layout->setContentsMargins(6, 0, 2, 0);
  layout->setSpacing(0);
  setStyleSheet(QStringLiteral("QRadioButton { spacing: 3px; padding: 0px; }"
                               "QRadioButton::indicator { width: 11px; height: 11px; }"));
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setFont(font());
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

void RadioGroup::changeEvent(QEvent* event) {
  // A style sheet stops fonts from reaching the buttons by themselves.
  if (event->type() == QEvent::FontChange) {
    for (QAbstractButton* button : buttons_.buttons()) button->setFont(font());
  }
  QGroupBox::changeEvent(event);
}
