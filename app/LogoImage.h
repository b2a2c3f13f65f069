#pragma once
// A picture shown unscaled and as it is, also while disabled, with a click.
#include <QImage>
#include <QWidget>

namespace vt::window {

class LogoImage : public QWidget {
  Q_OBJECT

 public:
  explicit LogoImage(QImage image, QWidget* parent = nullptr);
  const QImage& Image() const { return image_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage image_;
};

}  // namespace vt::window
