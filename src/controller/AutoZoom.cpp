/*
 * Picks one zoom step by comparing the height of the rows with a narrow band above the view's
 * bottom edge.
 */
#include "AutoZoom.h"

#include "Design.h"

namespace orv {

int AutoZoomStep(const BoardMeasure& board) {
  const int farthest = board.viewHeight - kRowsEndFarthest;
  const int nearest = board.viewHeight - kRowsEndNearest;
  // Both ends are outside the band: a view 553 high stays at 529 to 537, shrinks from 538 and may
  // grow up to 528.
  if (farthest < board.rowsHeight && board.rowsHeight < nearest) return 0;
  if (board.rowsHeight >= nearest) return board.zoom > design::kZoomMin ? -1 : 0;
  return board.columnsWidth <= board.viewWidth - kColumnsMargin && board.zoom < design::kZoomMax ? +1 : 0;
}

}  // namespace orv
