#include <gtest/gtest.h>

#include "AutoZoom.h"
#include "Design.h"

namespace orv {
namespace {

// The board view at the design size: 553 pixels high as the automatic zoom
// measures it, 257 wide; the band where the rows fill it runs from 528 to 538.
TEST(AutoZoomStep, GrowsToTheBandShrinksPastItAndStaysInTheZoomsRange) {
  struct Case {
    const char* what;
    BoardMeasure board;
    int step;
  };
  const Case cases[] = {
      {"short rows grow", {3 * 24, 9 * 24, 553, 257, 24}, +1},
      {"rows just above the band grow", {528, 9 * 24, 553, 257, 24}, +1},
      {"rows in the band stay", {529, 9 * 24, 553, 257, 24}, 0},
      {"rows at the band's end stay", {537, 9 * 24, 553, 257, 24}, 0},
      {"rows reaching past it shrink", {538, 9 * 24, 553, 257, 24}, -1},
      {"long rows shrink", {4000, 9 * 24, 553, 257, 24}, -1},
      {"the smallest zoom does not shrink", {4000, 9 * 14, 553, 257, design::kZoomMin}, 0},
      {"the largest zoom does not grow", {90, 9 * 90, 553, 1000, design::kZoomMax}, 0},
      {"columns at the margin stop growth", {3 * 27, 9 * 27, 553, 9 * 27 + kColumnsMargin - 1, 27}, 0},
      {"columns just inside the margin grow", {3 * 27, 9 * 27, 553, 9 * 27 + kColumnsMargin, 27}, +1},
      {"a narrow view never shrinks short rows", {3 * 30, 9 * 30, 553, 100, 30}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(AutoZoomStep(c.board), c.step) << c.what;
}

}  // namespace
}  // namespace orv
