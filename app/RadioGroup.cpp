#include "app/RadioGroup.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

namespace vt::window {

class RadioGroup::ItemButton : public QRadioButton {
 public:
  ItemButton(const QString& text, RadioGroup& group) : QRadioButton(text, &group), group_(group) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    group_.arrowMove_ = true;
    QRadioButton::keyPressEvent(event);  // an arrow key moves the focus to a neighbour
    group_.arrowMove_ = false;
    auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (focused != this && focused != nullptr && focused->group() == group() && !focused->isChecked()) {
      focused->click();
    }
  }

  void focusInEvent(QFocusEvent* event) override {
    // Qt enters a group at the item that had the focus last.
    const bool tabbedIn = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton* entry = group()->checkedButton() ? group()->checkedButton() : group()->buttons().first();
    if (tabbedIn && !group_.arrowMove_ && entry != this) {
      entry->setFocus(event->reason());
      return;
    }
    QRadioButton::focusInEvent(event);
  }

 private:
  RadioGroup& group_;
};

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* layout = new QGridLayout(this);
  // Rows as tight as the design's: eight items in a group 73 pixels high.
  layout->setContentsMargins(6, 0, 2, 0);
  layout->setSpacing(0);
  setStyleSheet(
      QStringLiteral("QRadioButton { spacing: 3px; padding: 0px; }"
                     "QRadioButton::indicator { width: 11px; height: 11px; }"));
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new ItemButton(items[i], *this);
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

}  // namespace vt::window
