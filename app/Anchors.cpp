/*
 * Lays out one parent's child controls from their design rectangles. Place records a control and
 * lays out every control, and the resize filter does so again. Each layout starts from the design
 * rectangles, so repeated resizes never add up offsets.
 */
#include "app/Anchors.h"

#include <QEvent>

namespace vt::window {

namespace {

// One axis: a control anchored to both edges stretches, one anchored to the
// far edge alone moves, any other stays.
void Fit(int& position, int& length, bool nearEdge, bool farEdge, int growth) {
  if (farEdge && nearEdge) {
    length += growth;
  } else if (farEdge) {
    position += growth;
  }
}

}  // namespace

Anchors::Anchors(QWidget* parent, QSize designSize) : QObject(parent), parent_(parent), designSize_(designSize) {
  parent_->installEventFilter(this);
}

void Anchors::Place(QWidget* control, QRect designRect, int anchors) {
  placed_.push_back({control, designRect, anchors});
  Layout(parent_->size());
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent_ && event->type() == QEvent::Resize) Layout(parent_->size());
  return false;
}

void Anchors::Layout(QSize size) {
  // Growth can be negative. Example: designed 400 wide and now 500 gives dx 100, so a
  // left-and-right control of width 380 becomes 480, and a right-only one at x 10 moves to 110.
  const int dx = size.width() - designSize_.width();
  const int dy = size.height() - designSize_.height();
  for (const Placed& p : placed_) {
    int x = p.designRect.x(), w = p.designRect.width();
    int y = p.designRect.y(), h = p.designRect.height();
    Fit(x, w, p.anchors & kLeft, p.anchors & kRight, dx);
    Fit(y, h, p.anchors & kTop, p.anchors & kBottom, dy);
    p.control->setGeometry(x, y, w, h);
  }
}

}  // namespace vt::window
