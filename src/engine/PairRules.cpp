#include "PairRules.h"

#include <algorithm>

namespace orv {

namespace {

using Pos = Board::Pos;

bool RowTest(const PlayArea& area, Cell first, Cell second) {
  const int lo = std::min(first.col, second.col);
  const int hi = std::max(first.col, second.col);
  return area.board.AllClear(Board::PosOf(lo + 1, first.row), Board::PosOf(hi, first.row), area.symbol);
}

bool ColumnTest(const PlayArea& area, Cell first, Cell second) {
  const int lo = std::min(first.row, second.row);
  const int hi = std::max(first.row, second.row);
  // Rows without a number in play are skipped whole.
  for (int row = area.board.NextRowInPlay(lo + 1, hi, area.symbol); row < hi;
       row = area.board.NextRowInPlay(row + 1, hi, area.symbol))
    if (!area.board.IsClear(Board::PosOf(first.col, row), area.symbol)) return false;
  return true;
}

bool ReadingOrderTest(const PlayArea& area, Cell first, Cell second) {
  const Pos a = Board::PosOf(first.col, first.row);
  const Pos b = Board::PosOf(second.col, second.row);
  return area.board.AllClear(std::min(a, b) + 1, std::max(a, b), area.symbol);
}

// The walk goes from its start to the end of row lastRow, then on from (0, 0);
// a start below the board goes to (0, 0) at its first step.
bool WrapTest(const PlayArea& area, Cell first, Cell second) {
  const bool firstStarts = first.row > second.row;
  const Cell startCell = firstStarts ? first : second;
  const Cell targetCell = firstStarts ? second : first;
  const Pos start = Board::PosOf(startCell.col, startCell.row);
  const Pos target = Board::PosOf(targetCell.col, targetCell.row);
  const Pos boardEnd = Board::PosOf(0, area.lastRow + 1);  // one past (8, lastRow)
  if (startCell.row <= area.lastRow) {
    if (target > start && target < boardEnd) return area.board.AllClear(start + 1, target, area.symbol);
    if (!area.board.AllClear(start + 1, boardEnd, area.symbol)) return false;
  }
  // From (0, 0) on. A target outside the board is never reached: the walk would not end.
  if (target >= boardEnd && target != 0) return false;
  return area.board.AllClear(0, target, area.symbol);
}

}  // namespace

bool AreNeighbours(const PlayArea& area, Cell first, Cell second) {
  if (first.row == second.row && RowTest(area, first, second)) return true;
  if (first.col == second.col && ColumnTest(area, first, second)) return true;
  return ReadingOrderTest(area, first, second) || WrapTest(area, first, second);
}

}  // namespace orv
