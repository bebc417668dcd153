/*
 * Answers two questions about a board: whether two given cells are neighbours, and which pair
 * could be removed first. AreNeighbours tests the stretch between its two cells for each sense in
 * turn. FirstRemovablePair works the other way round: it walks the cells in play through an
 * AreaView, asks PartnersOf for the few later neighbours of each, and only then compares values.
 * Both read the PlayArea passed in and keep nothing between calls.
 */
#include "PairRules.h"

#include <algorithm>

namespace orv {

namespace {

using Pos = Board::Pos;

// The range checked is half-open and leaves out both cells: columns 2 and 5 check columns 3 and 4.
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
  // For two cells in one row the walk starts at `second`, so the order of the arguments matters
  // there.
  const bool firstStarts = first.row > second.row;
  const Cell startCell = firstStarts ? first : second;
  const Cell targetCell = firstStarts ? second : first;
  const Pos start = Board::PosOf(startCell.col, startCell.row);
  const Pos target = Board::PosOf(targetCell.col, targetCell.row);
  const Pos boardEnd = Board::PosOf(0, area.lastRow + 1);  // one past (8, lastRow)
  if (startCell.row <= area.lastRow) {
    // The target can lie ahead of the start only within one row: first (5, 2) and second (2, 2)
    // check (3, 2) and (4, 2), with no wrap.
    if (target > start && target < boardEnd) return area.board.AllClear(start + 1, target, area.symbol);
    if (!area.board.AllClear(start + 1, boardEnd, area.symbol)) return false;
  }
  // From (0, 0) on. A target outside the board is never reached: the walk would not end.
  if (target >= boardEnd && target != 0) return false;
  // Second leg of the walk, up to but not including the target. With lastRow 3, start (7, 3) and
  // target (1, 0), the first leg checked (8, 3) and this one checks (0, 0).
  return area.board.AllClear(0, target, area.symbol);
}


// The value of a cell the rules could take, or nothing: only a digit converts.
std::optional<int> ValueOf(const PlayArea& area, Cell c) {
  const CellText text = area.board.Cell(c.col, c.row);
  if (!text || text == area.symbol) return std::nullopt;
  return DigitValue(*text);
}

// The board's cells in rows 0 to lastRow as the partner rule reads them.
class AreaView {
public:
  using Ref = Cell;

  explicit AreaView(const PlayArea& area) : m_area(area) {
    // NextInPlay looks from one column right of its argument, so column -1 makes it cover the
    // whole of row 0.
    m_first = InPlay({0, 0}) ? std::optional<Cell>(Cell{0, 0}) : NextInPlay({-1, 0});
    if (m_first) m_last = FindLast();
  }

  std::optional<Cell> FirstInPlay() const { return m_first; }
  std::optional<Cell> LastInPlay() const { return m_last; }

  std::optional<Cell> NextInPlay(Cell c) const {
    for (int col = c.col + 1; col < Board::kColumns; ++col)
      if (InPlay({col, c.row})) return Cell{col, c.row};
    const int end = m_area.lastRow + 1;
    const int row = m_area.board.NextRowInPlay(c.row + 1, end, m_area.symbol);
    if (row >= end) return std::nullopt;
    for (int col = 0; col < Board::kColumns; ++col)
      if (InPlay({col, row})) return Cell{col, row};
    return std::nullopt;
  }

  std::optional<Cell> NextInPlayBelow(Cell c) const {
    const int end = m_area.lastRow + 1;
    for (int row = m_area.board.NextRowInPlay(c.row + 1, end, m_area.symbol); row < end;
         row = m_area.board.NextRowInPlay(row + 1, end, m_area.symbol))
      if (InPlay({c.col, row})) return Cell{c.col, row};
    return std::nullopt;
  }

private:
  bool InPlay(Cell c) const { return !m_area.board.IsClear(Board::PosOf(c.col, c.row), m_area.symbol); }

  // Reads backwards cell by cell, so the cost grows with the clear tail; the constructor runs it
  // once and keeps the result.
  std::optional<Cell> FindLast() const {
    for (int row = m_area.lastRow; row >= 0; --row)
      for (int col = Board::kColumns - 1; col >= 0; --col)
        if (InPlay({col, row})) return Cell{col, row};
    return std::nullopt;
  }

  // Held by reference, so the PlayArea must outlive the view.
  const PlayArea& m_area;
  std::optional<Cell> m_first;
  std::optional<Cell> m_last;
};

}  // namespace

std::optional<std::pair<Cell, Cell>> FirstRemovablePair(const PlayArea& area) {
  const AreaView view(area);
  for (std::optional<Cell> e = view.FirstInPlay(); e; e = view.NextInPlay(*e)) {
    const std::optional<int> value = ValueOf(area, *e);
    // A cell in play without a digit starts no pair, yet the view still stops at it, so it hides
    // the numbers behind it.
    if (!value) continue;
    std::optional<Cell> best;
    for (const Cell later : PartnersOf(view, *e)) {
      const std::optional<int> other = ValueOf(area, later);
      if (!other || !ValuesPair(*value, *other)) continue;
      // The lowest position wins, whatever order the partners come in: for a 3 with partners 7 and
      // 3 both fit, and the earlier is kept.
      if (!best || Board::PosOf(later.col, later.row) < Board::PosOf(best->col, best->row)) best = later;
    }
    if (best) return std::pair{*e, *best};
  }
  return std::nullopt;
}

bool AreNeighbours(const PlayArea& area, Cell first, Cell second) {
  // RowTest and ColumnTest take the shared row or column from `first` alone, so equality has to be
  // checked before either is called.
  if (first.row == second.row && RowTest(area, first, second)) return true;
  if (first.col == second.col && ColumnTest(area, first, second)) return true;
  return ReadingOrderTest(area, first, second) || WrapTest(area, first, second);
}

}  // namespace orv
