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


// The value of a cell the rules could take, or nothing: only a digit converts.
std::optional<int> ValueOf(const PlayArea& area, Cell c) {
  const CellText text = area.board.Cell(c.col, c.row);
  if (!text || text == area.symbol || *text < '0' || *text > '9') return std::nullopt;
  return *text - '0';
}

bool InPlay(const PlayArea& area, Cell c) { return !area.board.IsClear(Board::PosOf(c.col, c.row), area.symbol); }

// The next cell in play after `c` in reading order, within rows 0 to lastRow.
std::optional<Cell> NextInPlay(const PlayArea& area, Cell c) {
  for (int col = c.col + 1; col < Board::kColumns; ++col)
    if (InPlay(area, {col, c.row})) return Cell{col, c.row};
  const int end = area.lastRow + 1;
  const int row = area.board.NextRowInPlay(c.row + 1, end, area.symbol);
  if (row >= end) return std::nullopt;
  for (int col = 0; col < Board::kColumns; ++col)
    if (InPlay(area, {col, row})) return Cell{col, row};
  return std::nullopt;
}

std::optional<Cell> NextInPlayBelow(const PlayArea& area, Cell c) {
  const int end = area.lastRow + 1;
  for (int row = area.board.NextRowInPlay(c.row + 1, end, area.symbol); row < end;
       row = area.board.NextRowInPlay(row + 1, end, area.symbol))
    if (InPlay(area, {c.col, row})) return Cell{c.col, row};
  return std::nullopt;
}

std::optional<Cell> LastInPlay(const PlayArea& area) {
  for (int row = area.lastRow; row >= 0; --row)
    for (int col = Board::kColumns - 1; col >= 0; --col)
      if (InPlay(area, {col, row})) return Cell{col, row};
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<Cell, Cell>> FirstRemovablePair(const PlayArea& area) {
  const std::optional<Cell> start = InPlay(area, {0, 0}) ? std::optional<Cell>(Cell{0, 0}) : NextInPlay(area, {-1, 0});
  const std::optional<Cell> last = start ? LastInPlay(area) : std::nullopt;
  // The only partners an earlier cell can have: the next number in reading order
  // (row and reading-order tests), the next below (column test), and for the first
  // number of the board the last one (the walk across the end).
  for (std::optional<Cell> e = start; e; e = NextInPlay(area, *e)) {
    const std::optional<int> value = ValueOf(area, *e);
    if (!value) continue;
    std::optional<Cell> best;
    const auto consider = [&](std::optional<Cell> later) {
      if (!later || *later == *e) return;
      const std::optional<int> other = ValueOf(area, *later);
      if (!other || !ValuesPair(*value, *other) || !AreNeighbours(area, *e, *later)) return;
      if (!best || Board::PosOf(later->col, later->row) < Board::PosOf(best->col, best->row)) best = later;
    };
    consider(NextInPlay(area, *e));
    consider(NextInPlayBelow(area, *e));
    if (*e == *start) consider(last);
    if (best) return std::pair{*e, *best};
  }
  return std::nullopt;
}

bool AreNeighbours(const PlayArea& area, Cell first, Cell second) {
  if (first.row == second.row && RowTest(area, first, second)) return true;
  if (first.col == second.col && ColumnTest(area, first, second)) return true;
  return ReadingOrderTest(area, first, second) || WrapTest(area, first, second);
}

}  // namespace orv
