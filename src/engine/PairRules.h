#pragma once

#include <optional>
#include <utility>

#include "Board.h"
#include "CellText.h"

namespace orv {

struct Cell {
  int col = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};

// The board as the rules see it: its cells, its last row and the removal symbol.
struct PlayArea {
  const Board& board;
  int lastRow;
  CellText symbol;
};

// Whether two cells are neighbours in one of the four senses, tried in order: one
// row, one column, reading order, and across the end of the board (row lastRow
// then (0, 0)). Only clear cells may lie between them. The wrap walk starts at
// `first` when it lies in a lower row than `second`, else at `second`.
bool AreNeighbours(const PlayArea& area, Cell first, Cell second);

// Equal digits or digits that add up to 10.
constexpr bool ValuesPair(int a, int b) { return a == b || a + b == 10; }

// The pair the rules would remove if its earlier cell (in reading order) were
// chosen first and its later one second: of all such pairs, the one whose earlier
// cell comes first, then whose later cell comes first. Nothing when none is left.
std::optional<std::pair<Cell, Cell>> FirstRemovablePair(const PlayArea& area);

}  // namespace orv
