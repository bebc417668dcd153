// Built into both UI test programs: with the design's stand-in font, and with the
// wider DejaVu Sans of a desktop that lacks it.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>

#include "MainWindow.h"
#include "ScriptedDialogs.h"

namespace {

TEST(ClockLabel, ShowsItsWholeTextBetweenItsHeadingAndThePauseButton) {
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
    EXPECT_GE(clock->contentsRect().width(), QFontMetrics(clock->font()).horizontalAdvance(clock->text()));
    EXPECT_LT(clock->geometry().right(), pause->geometry().left());
    EXPECT_GT(clock->geometry().left(), heading->geometry().right());
    // A text the design's font shows in the design width keeps that font.
    QFont design = clock->font();
    design.setPixelSize(32);
    if (QFontMetrics(design).horizontalAdvance(clock->text()) <= 116) {
      EXPECT_EQ(clock->font().pixelSize(), 32);
    }
  }
}

}  // namespace
