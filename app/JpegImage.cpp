#include "app/JpegImage.h"

#include <jpeglib.h>

#include <QImageReader>
#include <csetjmp>
#include <cstdio>

namespace vt::window {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return:
// jump back to the decoder, which gives up.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnFatalError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

void OnMessage(j_common_ptr) {}  // warnings are not the user's business

// A header may claim up to 65500 by 65500 pixels: no more than Qt's image
// readers would allocate.
bool WithinAllocationLimit(JDIMENSION width, JDIMENSION height) {
  const unsigned long long limit = static_cast<unsigned long long>(QImageReader::allocationLimit()) << 20;
  return limit == 0 || 3ull * width * height <= limit;  // 0: no limit
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnFatalError;
  errors.base.output_message = OnMessage;
  // Nothing with a destructor may live between setjmp and the last libjpeg call.
  QImage* volatile image = nullptr;  // volatile: read again after a longjmp
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    delete image;
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
               static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (!WithinAllocationLimit(info.output_width, info.output_height)) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  image = new QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
  if (image->isNull()) {  // its memory could not be allocated
    jpeg_destroy_decompress(&info);
    delete image;
    return {};
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  QImage result = *image;
  delete image;
  return result;
}

}  // namespace vt::window
