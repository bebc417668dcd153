#include "JpegImage.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "Errors.h"

namespace orv::ui {
namespace {

// Pictures larger than this are refused rather than allocated.
constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char* message;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Warnings mean damaged data (a truncated file is only a warning to libjpeg,
// which then pads the picture with grey); treat them as errors.
void EmitMessage(j_common_ptr info, int level) {
  if (level < 0) ErrorExit(info);
}

void OutputMessage(j_common_ptr) {}

// Only plain data lives in this frame, so leaving it by longjmp skips no destructor.
bool Decode(const unsigned char* data, unsigned long size, QImage* out, char* message) {
  jpeg_decompress_struct info;
  ErrorManager manager;
  info.err = jpeg_std_error(&manager.pub);
  manager.pub.error_exit = ErrorExit;
  manager.pub.emit_message = EmitMessage;
  manager.pub.output_message = OutputMessage;
  manager.message = message;
  if (setjmp(manager.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const std::uint64_t pixels = std::uint64_t{info.output_width} * info.output_height;
  if (pixels == 0 || pixels > kMaxPixels || info.output_components != 3) {
    std::snprintf(message, JMSG_LENGTH_MAX, "Unsupported picture size %ux%u", info.output_width,
                  info.output_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  *out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                QImage::Format_RGB888);
  if (out->isNull()) {
    std::snprintf(message, JMSG_LENGTH_MAX, "Out of memory");
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& bytes) {
  if (bytes.isEmpty()) throw OrvError("JPEG error: Empty input file");
  QImage image;
  char message[JMSG_LENGTH_MAX] = {};
  if (!Decode(reinterpret_cast<const unsigned char*>(bytes.constData()),
              static_cast<unsigned long>(bytes.size()), &image, message))
    throw OrvError(std::string("JPEG error: ") + message);
  return image;
}

QImage LoadJpeg(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw OrvError("File not found");
  return DecodeJpeg(file.readAll());
}

}  // namespace orv::ui
