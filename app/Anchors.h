#pragma once
// Places controls at design positions and keeps each one's distances to the
// edges it is anchored to when its parent is resized.
#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace vt::window {

enum Anchor { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

class Anchors : public QObject {
  Q_OBJECT

 public:
  // designSize: the parent's client size that the design positions are for.
  Anchors(QWidget* parent, QSize designSize);

  void Place(QWidget* control, QRect designRect, int anchors = kLeft | kTop);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Placed {
    QWidget* control;
    QRect designRect;
    int anchors;
  };
  void Layout(QSize size);

  QWidget* parent_;
  QSize designSize_;
  std::vector<Placed> placed_;
};

}  // namespace vt::window
