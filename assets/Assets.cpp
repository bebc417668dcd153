#include "Assets.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace orv::assets {
namespace {

struct JpegFailure {
  jpeg_error_mgr mgr;
  std::jmp_buf back;
};

// libjpeg's own handler ends the process; this one returns to decodeJpeg instead.
[[noreturn]] void jumpBack(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegFailure*>(cinfo->err)->back, 1);
}

void stayQuiet(j_common_ptr) {}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage jpegAt(const QString& path) { return decodeJpeg(readAll(path)); }

QString baseName(ButtonPicture which) {
  switch (which) {
    case ButtonPicture::Font: return QStringLiteral("font");
    case ButtonPicture::Save: return QStringLiteral("save");
    case ButtonPicture::Load: return QStringLiteral("load");
    case ButtonPicture::New: return QStringLiteral("new");
    case ButtonPicture::About: return QStringLiteral("about");
    case ButtonPicture::Help: return QStringLiteral("help");
    case ButtonPicture::Close: return QStringLiteral("close");
  }
  return {};
}

// Every size the icon file holds, so the platform can pick the one it needs.
QIcon iconAt(const QString& path) {
  QIcon icon;
  QImageReader reader(path);
  for (int i = 0; i < qMax(1, reader.imageCount()); ++i) {
    if (i > 0 && !reader.jumpToNextImage()) break;
    const QImage img = reader.read();
    if (!img.isNull()) icon.addPixmap(QPixmap::fromImage(img));
  }
  return icon;
}

}  // namespace

QImage decodeJpeg(const QByteArray& data) {
  if (data.isEmpty()) return {};
  jpeg_decompress_struct cinfo{};
  JpegFailure failure{};
  cinfo.err = jpeg_std_error(&failure.mgr);
  failure.mgr.error_exit = jumpBack;
  failure.mgr.output_message = stayQuiet;
  // Nothing with a destructor may be created between here and the last libjpeg call.
  QImage image;
  if (setjmp(failure.back)) {
    jpeg_destroy_decompress(&cinfo);
    return {};
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
  if (image.isNull()) {
    jpeg_destroy_decompress(&cinfo);
    return {};
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  // A truncated file decodes with grey rows and only a warning; treat it as unreadable.
  const bool truncated = failure.mgr.num_warnings > 0;
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  if (truncated) return {};
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage loadBitmap(const QString& path) {
  QImage raw(path);
  if (raw.isNull()) return {};
  QImage img = raw.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = img.pixel(0, img.height() - 1);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (line[x] == key) line[x] = 0;
  }
  return img;
}

QString buttonPicturePath(ButtonPicture which, bool disabled) {
  return QStringLiteral(":/orvenda/bitmaps/") + baseName(which) + (disabled ? QStringLiteral("-disabled.bmp")
                                                                           : QStringLiteral(".bmp"));
}

QImage buttonPicture(ButtonPicture which, bool disabled) { return loadBitmap(buttonPicturePath(which, disabled)); }

QIcon buttonIcon(ButtonPicture which) {
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(buttonPicture(which, false)), QIcon::Normal);
  icon.addPixmap(QPixmap::fromImage(buttonPicture(which, true)), QIcon::Disabled);
  return icon;
}

QImage playPicture() { return loadBitmap(kPlayPath); }
QImage pausePicture() { return loadBitmap(kPausePath); }

QIcon applicationIcon() { return iconAt(kApplicationIconPath); }
QIcon aboutIcon() { return iconAt(kAboutIconPath); }
QIcon helpIcon() { return iconAt(kHelpIconPath); }

QImage coverPicture() { return jpegAt(kCoverPath); }
QImage aboutPicture() { return jpegAt(kAboutPicturePath); }
QImage winPicture() { return jpegAt(kWinPicturePath); }

}  // namespace orv::assets
