#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "Game.h"
#include "PairRules.h"

namespace orv::test {

// Every pair the engine would remove now: a number's next one in reading order,
// its next one down its column and the first with the last are the candidates.
inline std::vector<std::pair<Cell, Cell>> RemovablePairs(const Game& game) {
  const GameState& s = game.State();
  std::vector<Cell> cells;
  for (int row = 0; row <= s.LastRow; ++row)
    for (int col = 0; col < Board::kColumns; ++col)
      if (const CellText t = game.Board().Cell(col, row); t && t != s.DelSymbol) cells.push_back({col, row});
  std::vector<std::pair<Cell, Cell>> candidates;
  std::array<int, Board::kColumns> above;
  above.fill(-1);
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    if (i > 0) candidates.push_back({cells[i - 1], cells[i]});
    if (const int a = above[cells[i].col]; a >= 0 && a != i - 1) candidates.push_back({cells[a], cells[i]});
    above[cells[i].col] = i;
  }
  if (cells.size() > 2) candidates.push_back({cells.front(), cells.back()});
  std::vector<std::pair<Cell, Cell>> pairs;
  const PlayArea area{game.Board(), s.LastRow, s.DelSymbol};
  const auto value = [&](Cell c) { return *game.Board().Cell(c.col, c.row) - '0'; };
  for (const auto& [a, b] : candidates)
    if (ValuesPair(value(a), value(b)) && AreNeighbours(area, a, b)) pairs.push_back({a, b});
  return pairs;
}

// The opening after `moves` moves of random play, or fewer once `inPlay` numbers
// or more are in play: a pair at random, a fill when none is left.
inline Game RandomPosition(std::uint32_t seed, int moves, std::int64_t inPlay = std::numeric_limits<std::int64_t>::max()) {
  std::mt19937 random(seed);
  Game game;
  game.State().DelSymbol = 'X';
  game.NewGame();
  for (int m = 0; m < moves && game.RecountLeft() < inPlay; ++m) {
    const auto pairs = RemovablePairs(game);
    if (pairs.empty()) {
      if (!game.AddAllowed()) break;
      game.FillMore();
      continue;
    }
    const auto& [first, second] = pairs[random() % pairs.size()];
    game.OnCellSelected(first.col, first.row);
    game.OnCellSelected(second.col, second.row);
  }
  return game;
}

}  // namespace orv::test
