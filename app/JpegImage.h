#pragma once
#include <QByteArray>
#include <QImage>

namespace vt::window {

// Decodes a JPEG with libjpeg; a null image when the data is no JPEG it can read.
QImage DecodeJpeg(const QByteArray& data);

}  // namespace vt::window
