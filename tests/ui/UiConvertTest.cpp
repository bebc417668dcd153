/*
 * Checks the conversions between the program's own colour numbers, font descriptions and file
 * filters and their Qt counterparts. Colours and fonts are tried in both directions, filters only
 * towards Qt. Font sizes tie the cases together: points become pixels on the way to a QFont, and a
 * QFont sized in pixels must come back as points.
 */
#include <gtest/gtest.h>

#include "UiConvert.h"

using namespace orv::ui;

namespace {

TEST(UiConvertTest, ColourNumbersHoldRedInTheLowByte) {
  EXPECT_EQ(ToQColor(0x000000FF), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(0x00FF0000), QColor(0, 0, 255));
  EXPECT_EQ(ToQColor(orv::kNavy), QColor(0, 0, 128));
  EXPECT_EQ(ToQColor(15000804), QColor(228, 228, 228));
  // Three different channels reveal a swapped order, which a grey such as 15000804 (0xE4E4E4)
  // cannot: red 0x12 lands in the low byte and blue 0x56 in the third.
  EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x00563412);
  EXPECT_EQ(FromQColor(ToQColor(4079166)), 4079166);
}

TEST(UiConvertTest, PointsArePixelsAtNinetySixDotsPerInch) {
  // Pixels are points * 96 / 72, rounded to the nearest: 8 gives 10.67, so 11, while 10 gives
  // 13.33, so 13.
  const std::pair<int, int> cases[] = {{8, 11}, {10, 13}, {15, 20}, {17, 23}, {24, 32}, {50, 67}, {7, 9}, {83, 111}};
  for (const auto& [points, pixels] : cases) EXPECT_EQ(PointsToPixels(points), pixels) << points;
  EXPECT_EQ(ToQFont({"Arial", 15, orv::kNavy, true}).pixelSize(), 20);
}

// The design's old faces are asked for by the installed face that stands in for
// them; an installed face, or one with no stand-in, by its own name.
TEST(UiConvertTest, FontsNameAnInstalledFace) {
  EXPECT_EQ(PointFont(QStringLiteral("MS Sans Serif"), 8).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(ToQFont({"Arial", 50, orv::kNavy, false}).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(PixelFont(QStringLiteral("DejaVu Sans"), 11).family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(PixelFont(QStringLiteral("No Such Face"), 11).family(), QStringLiteral("No Such Face"));
}

TEST(UiConvertTest, DialogFontMergesFaceSizeAndStyleOnly) {
  orv::FontSpec dialogFont{"MS Sans Serif", 15, orv::kNavy, true};
  QFont chosen(QStringLiteral("DejaVu Sans"));
  chosen.setPointSize(30);
  chosen.setBold(false);
  chosen.setUnderline(true);
  MergeDialogFont(chosen, dialogFont);
  EXPECT_EQ(dialogFont.name, "DejaVu Sans");
  EXPECT_EQ(dialogFont.size, 30);
  EXPECT_FALSE(dialogFont.bold);
  EXPECT_TRUE(dialogFont.underline);
  // The QFont carries no colour, so the one already held must survive the merge.
  EXPECT_EQ(dialogFont.color, orv::kNavy);

  QFont pixels(QStringLiteral("DejaVu Sans"));
  pixels.setPixelSize(20);
  MergeDialogFont(pixels, dialogFont);
  // A QFont sized in pixels reports a point size of -1, so the size has to be worked out from the
  // pixels: 20 * 72 / 96 = 15.
  EXPECT_EQ(dialogFont.size, 15);
}

TEST(UiConvertTest, FileFiltersBecomeQtNameFilters) {
  // Labels and patterns alternate between the pipes. A label that already ends in its pattern is
  // kept as it is; "Games" gets its patterns appended, with spaces for semicolons.
  const std::pair<const char*, const char*> cases[] = {
      {"Сохранения игры (*.Orv)|*.Orv", "Сохранения игры (*.Orv)"},
      {"Games|*.Orv;*.txt", "Games (*.Orv *.txt)"},
      {"A|*.a|B (*.b)|*.b", "A (*.a);;B (*.b)"},
  };
  for (const auto& [pipes, qt] : cases) EXPECT_EQ(QtNameFilter(pipes), QString::fromUtf8(qt)) << pipes;
  EXPECT_EQ(QtDefaultSuffix("*.Orv"), QStringLiteral("Orv"));
  EXPECT_EQ(QtDefaultSuffix("Orv"), QStringLiteral("Orv"));
}

}  // namespace
