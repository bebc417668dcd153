// Built into both UI test programs: with the design's stand-in font, and with the
// wider DejaVu Sans of a desktop that lacks it.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>

#include "Design.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"

namespace {

void ExpectWholeTextAfterHeading(const QLabel& number, const QLabel& heading) {
  EXPECT_GE(number.contentsRect().width(), QFontMetrics(number.font()).horizontalAdvance(number.text()));
  EXPECT_GT(number.geometry().left(), heading.geometry().right());
}

TEST(NumberLabels, TheClockShowsItsWholeTextBetweenItsHeadingAndThePauseButton) {
  ScriptedDialogs dialogs;
  orv::ui::MainWindow window(dialogs);
  window.show();
  const auto* clock = window.findChild<QLabel*>(QStringLiteral("Clock"));
  const auto* heading = window.findChild<QLabel*>(QStringLiteral("ClockHeading"));
  const auto* pause = window.findChild<QToolButton*>(QStringLiteral("PauseButton"));
  ASSERT_TRUE(clock && heading && pause);
  for (const char* text : {"0:00:00", "9:59:59", "10:00:00", "1000:00:00"}) {
    SCOPED_TRACE(text);
    window.SetClockText(text);
    ASSERT_EQ(clock->text(), QLatin1String(text));
    ExpectWholeTextAfterHeading(*clock, *heading);
    EXPECT_LT(clock->geometry().right(), pause->geometry().left());
    // A text the design's font shows in the design width keeps that font.
    QFont design = clock->font();
    design.setPixelSize(32);
    if (QFontMetrics(design).horizontalAdvance(clock->text()) <= 116) {
      EXPECT_EQ(clock->font().pixelSize(), 32);
    }
  }
}

// The count left reaches eight digits on the largest boards; a short count keeps
// the design's place and width where its heading leaves room for it.
TEST(NumberLabels, TheCountsShowTheirWholeNumbers) {
  ScriptedDialogs dialogs;
  orv::ui::MainWindow window(dialogs);
  window.show();
  window.resize(orv::design::kWindowWidth, window.height());
  struct Count {
    const char* name;
    const char* heading;
    void (orv::ui::MainWindow::*set)(const std::string&);
    std::vector<std::string> texts;
  };
  const Count counts[] = {
      {"LeftCount", "LeftCountHeading", &orv::ui::MainWindow::SetLeftCountText, {"27", "1600", "9999999", "27"}},
      {"FillCount", "FillCountHeading", &orv::ui::MainWindow::SetFillCountText, {"1", "999", "1"}},
  };
  for (const Count& count : counts) {
    const auto* number = window.findChild<QLabel*>(QLatin1String(count.name));
    const auto* heading = window.findChild<QLabel*>(QLatin1String(count.heading));
    ASSERT_TRUE(number && heading);
    for (const std::string& text : count.texts) {
      SCOPED_TRACE(count.name + (": " + text));
      (window.*count.set)(text);
      ASSERT_EQ(number->text().toStdString(), text);
      ExpectWholeTextAfterHeading(*number, *heading);
      EXPECT_EQ(number->geometry().right(), 507);
      const bool fitsDesign = QFontMetrics(number->font()).horizontalAdvance(number->text()) <= 58;
      if (fitsDesign && heading->geometry().right() + 4 <= 450) {
        EXPECT_EQ(number->geometry(), QRect(450, number->y(), 58, 37));
      }
    }
  }
}

}  // namespace
