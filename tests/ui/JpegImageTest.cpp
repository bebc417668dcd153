/*
 * Checks a JPEG decoder from both sides: good pictures must match what Qt's own reader makes of
 * the same bytes, and bad bytes must end in an OrvError with a readable message. Bundled resource
 * pictures serve as the good input and, cut or damaged, as most of the bad; the greyscale picture
 * is encoded in memory. Sizes are asserted before pixels are compared, because the comparison
 * walks both pictures with one set of bounds.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cstdlib>

#include "Errors.h"
#include "JpegImage.h"

using orv::ui::DecodeJpeg;

namespace {

// A failed open is reported with its path but does not stop the test; the caller then gets an
// empty array.
QByteArray ResourceBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// Largest difference of any colour channel between two pictures of one size.
int MaxChannelDifference(const QImage& a, const QImage& b) {
  // One common format makes the channels comparable. The loops take their bounds from the first
  // picture alone, so callers check for equal sizes first.
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int worst = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row);
      const QRgb q = y.pixel(col, row);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

TEST(JpegImageTest, DecodesThePicturesAsQtsOwnReaderDoes) {
  for (const char* name : {":/about.jpg", ":/win.jpg", ":/cover.jpg"}) {
    SCOPED_TRACE(name);
    const QImage ours = DecodeJpeg(ResourceBytes(QLatin1String(name)));
    const QImage reference{QString::fromLatin1(name)};
    ASSERT_FALSE(reference.isNull());
    ASSERT_EQ(ours.size(), reference.size());
    // Two decoders may round differently, so a channel may be off by up to 2.
    EXPECT_LE(MaxChannelDifference(ours, reference), 2);
  }
  EXPECT_EQ(orv::ui::LoadJpeg(QStringLiteral(":/cover.jpg")).size(), QSize(253, 550));
}

TEST(JpegImageTest, GreyscalePictureComesOutAsRgb) {
  QImage grey(40, 30, QImage::Format_Grayscale8);
  grey.fill(200);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(grey.save(&buffer, "JPG", 95));
  const QImage decoded = DecodeJpeg(bytes);
  ASSERT_EQ(decoded.size(), QSize(40, 30));
  const QRgb centre = decoded.pixel(20, 15);
  EXPECT_NEAR(qRed(centre), 200, 2);
  // Equal red and blue show that the single grey channel was spread over the colours, not put into
  // one.
  EXPECT_EQ(qRed(centre), qBlue(centre));
}

TEST(JpegImageTest, BrokenInputThrowsInsteadOfCrashing) {
  const QByteArray good = ResourceBytes(QStringLiteral(":/about.jpg"));
  QByteArray corrupted = good;
  // From a third of the way in, each seventh byte becomes 0xFF, the byte that opens a JPEG marker.
  // The last two bytes stay as they were.
  for (int i = good.size() / 3; i < good.size() - 2; i += 7) corrupted[i] = static_cast<char>(0xFF);
  const std::pair<const char*, QByteArray> cases[] = {
      {"empty", QByteArray()},
      {"not a JPEG", QByteArray("plain text, not a picture")},
      {"header only", good.left(20)},
      {"truncated", good.left(good.size() / 2)},
      {"damaged scan data", corrupted},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    try {
      DecodeJpeg(bytes);
      ADD_FAILURE() << "decoded without an error";
    } catch (const orv::OrvError& error) {
      // rfind with position 0 can match only at the start, so this is a "starts with" test.
      EXPECT_EQ(std::string(error.what()).rfind("JPEG error: ", 0), 0u) << error.what();
      EXPECT_GT(std::string(error.what()).size(), std::string("JPEG error: ").size());
    }
  }
}

TEST(JpegImageTest, MissingFileThrows) {
  EXPECT_THROW(orv::ui::LoadJpeg(QStringLiteral(":/no-such-picture.jpg")), orv::OrvError);
}

}  // namespace
