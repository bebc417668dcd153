#pragma once

#include <array>
#include <concepts>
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

// The value a character in play brings to a pair: only a digit has one (a cell
// with any other character can never go).
constexpr std::optional<int> DigitValue(unsigned char c) {
  if (c < '0' || c > '9') return std::nullopt;
  return c - '0';
}

// What the partner rule needs to know of the numbers in play: the first and the
// last, and from a number the next one in reading order and the next one down its
// column. `Ref` names a number in play; a board and the solver's compact position
// each offer such a view.
template <class View>
concept InPlayView = requires(const View& view, typename View::Ref cell) {
  { view.FirstInPlay() } -> std::same_as<std::optional<typename View::Ref>>;
  { view.LastInPlay() } -> std::same_as<std::optional<typename View::Ref>>;
  { view.NextInPlay(cell) } -> std::same_as<std::optional<typename View::Ref>>;
  { view.NextInPlayBelow(cell) } -> std::same_as<std::optional<typename View::Ref>>;
};

template <class Ref>
struct Partners {
  std::array<Ref, 3> cells{};
  int count = 0;

  const Ref* begin() const { return cells.data(); }
  const Ref* end() const { return cells.data() + count; }
};

// The numbers that are neighbours of `cell` and come after it in reading order:
// the next one in reading order (which covers a row's neighbour), the next one
// down its column, and for the first number the last one (across the end). Every
// neighbour pair of the board is a number and one of its partners, each pair once.
template <InPlayView View>
Partners<typename View::Ref> PartnersOf(const View& view, typename View::Ref cell) {
  Partners<typename View::Ref> out;
  const auto add = [&](const std::optional<typename View::Ref>& partner) {
    if (!partner || *partner == cell) return;
    for (int i = 0; i < out.count; ++i)
      if (out.cells[i] == *partner) return;
    out.cells[out.count++] = *partner;
  };
  add(view.NextInPlay(cell));
  add(view.NextInPlayBelow(cell));
  if (view.FirstInPlay() == cell) add(view.LastInPlay());
  return out;
}

// The pair the rules would remove if its earlier cell (in reading order) were
// chosen first and its later one second: of all such pairs, the one whose earlier
// cell comes first, then whose later cell comes first. Nothing when none is left.
std::optional<std::pair<Cell, Cell>> FirstRemovablePair(const PlayArea& area);

}  // namespace orv
