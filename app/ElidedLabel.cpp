/*
 * Keeps the full text apart from the shown one and elides it again to the contents width whenever
 * the text is set or the label is resized.
 */
#include "app/ElidedLabel.h"

#include <QFontMetrics>

namespace vt::window {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) { SetFullText(text); }

void ElidedLabel::SetFullText(const QString& text) {
  fullText_ = text;
  setToolTip(text);
  Elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::Elide() { setText(fontMetrics().elidedText(fullText_, Qt::ElideMiddle, contentsRect().width())); }

}  // namespace vt::window
