#include <gtest/gtest.h>

#include "ScreenPlacement.h"

using orv::ui::FitFrame;
using orv::ui::PlaceFixedFrame;

namespace {

TEST(ScreenPlacement, FramesStayOnTheAvailableArea) {
  struct Case {
    QSize frame;
    QRect available;
    QRect fitted;  // a window that may shrink
    QRect fixed;   // one that may not
  };
  const Case cases[] = {
      // Room enough: centred either way.
      {{524, 583}, {0, 0, 1280, 1024}, {378, 221, 524, 583}, {378, 221, 524, 583}},
      // A panel at the top and a second screen to the right.
      {{524, 583}, {1280, 30, 1920, 1050}, {1978, 264, 524, 583}, {1978, 264, 524, 583}},
      // Taller than the screen: shrunk to it, or kept below its top edge.
      {{524, 583}, {0, 0, 640, 400}, {58, 0, 524, 400}, {58, 0, 524, 583}},
      {{704, 512}, {0, 24, 400, 276}, {0, 24, 400, 276}, {0, 24, 704, 512}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitFrame(c.frame, c.available), c.fitted) << c.available.width();
    EXPECT_EQ(PlaceFixedFrame(c.frame, c.available), c.fixed) << c.available.width();
  }
}

}  // namespace
