#pragma once
// A one-line label for a file path: the whole text when it fits, otherwise
// elided in the middle so the file name stays in view; the whole text is its
// tooltip.
#include <QLabel>

namespace vt::window {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

  const QString& FullText() const { return fullText_; }
  void SetFullText(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString fullText_;
};

}  // namespace vt::window
