/*
 * Paints the held image unscaled from the top-left corner, and signals clicked on a left-button
 * release inside the widget.
 */
#include "app/LogoImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace vt::window {

LogoImage::LogoImage(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {}

void LogoImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void LogoImage::mouseReleaseEvent(QMouseEvent* event) {
  // A release dragged outside the widget emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace vt::window
