#pragma once

namespace orv {

// What the automatic zoom measures of the board view, in pixels.
struct BoardMeasure {
  int rowsHeight;    // the rows shown, at their height
  int columnsWidth;  // the nine columns, at their width
  int viewHeight;
  int viewWidth;
  int zoom;          // the zoom's position
};

// The rows fill the view when they end within this band above its bottom edge.
inline constexpr int kRowsEndFarthest = 25;
inline constexpr int kRowsEndNearest = 15;
// Growing the cells stops once the columns would come this close to the view's right edge.
inline constexpr int kColumnsMargin = 20;

// +1 when the automatic zoom should grow the cells a step, -1 shrink them, 0 stay:
// the rows shrink until they fit above the band and grow until they reach it,
// within the zoom's range, and no wider than the view.
int AutoZoomStep(const BoardMeasure& board);

}  // namespace orv
