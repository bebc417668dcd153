#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace orv::ui {

// Decodes JPEG bytes with libjpeg. A damaged or truncated picture throws
// orv::OrvError ("JPEG error: ..."); libjpeg's own exit path is never taken.
QImage DecodeJpeg(const QByteArray& bytes);

// Reads a file or a resource (":/cover.jpg") and decodes it; a missing file throws too.
QImage LoadJpeg(const QString& path);

}  // namespace orv::ui
