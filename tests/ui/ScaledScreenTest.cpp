/*
 * Runs windows and pictures on a screen with two pixels to each unit of length and less height
 * than the main window's design. The first test checks those two conditions, because the others
 * would prove little on a larger or plainer screen. The window tests compare the whole frame,
 * title bar included, with the available area; the last compares grabbed pixels with the
 * double-size images.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "Design.h"
#include "CongratulationsWindow.h"
#include "Controls.h"
#include "JpegImage.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"

namespace {

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST(ScaledScreen, TheScreenIsSmallAndDense) {
  EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
  EXPECT_LT(Available().height(), orv::design::kWindowHeight);
}

TEST(ScaledScreen, MainWindowShrinksOntoTheScreen) {
  ScriptedDialogs dialogs;
  orv::ui::MainWindow window(dialogs);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(Available().contains(window.frameGeometry())) << window.frameGeometry().y();
  EXPECT_LT(window.height(), orv::design::kWindowHeight);

  // Leaving the maximized state must not bring the design height back. The short wait runs the
  // event loop, so pending window changes arrive before the frame is read.
  window.SetWindowMaximized(true);
  window.SetWindowMaximized(false);
  QTest::qWait(20);
  EXPECT_TRUE(Available().contains(window.frameGeometry())) << window.frameGeometry().y();
}

TEST(ScaledScreen, FixedWindowKeepsItsTitleBarOnTheScreen) {
  orv::ui::CongratulationsWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.size(), QSize(692, 480));
  // A client area of 692 x 480 may exceed the screen, so only the top and left edges are held to
  // it.
  EXPECT_GE(window.frameGeometry().top(), Available().top());
  EXPECT_GE(window.frameGeometry().left(), Available().left());
  window.close();
}

// Drawn at twice the pixels, a picture comes from its double-size twin unscaled.
TEST(ScaledScreen, PicturesAreDrawnFromTheirDoubleSizeTwins) {
  struct Case {
    const char* plain;
    const char* twin;
    QSize size;
  };
  const Case cases[] = {{":/cover.jpg", ":/cover@2x.jpg", {253, 550}},
                        {":/about.jpg", ":/about@2x.jpg", {165, 200}},
                        {":/win.jpg", ":/win@2x.jpg", {692, 480}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    orv::ui::Picture picture;
    picture.setJpegSource(QLatin1String(c.plain));
    picture.resize(c.size);
    const QPixmap shot = picture.grab();
    EXPECT_EQ(shot.devicePixelRatio(), 2.0);
    // Widget sizes are in logical units and pixmap sizes in pixels: 253 x 550 must grab as 506 x
    // 1100.
    EXPECT_EQ(shot.size(), c.size * 2);
    // QImage equality compares the format too, so both sides are brought to the same one.
    const QImage twin = orv::ui::LoadJpeg(QLatin1String(c.twin)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.toImage().convertToFormat(QImage::Format_RGB32), twin);
  }
}

}  // namespace
