#pragma once

#include <span>
#include <vector>

#include "Game.h"
#include "Plan.h"
#include "SearchBoard.h"

namespace orv {

// Turns the solver's steps into the clicks a player makes. The steps name cells
// by their positions on a board that keeps every row; with line removal on, the
// rows the engine removes after each click are followed here, so each click
// names the row the cell is in at that moment.
class PlanWriter {
public:
  // `root` is the position the steps start from, as SearchBoard was built from it.
  PlanWriter(const Game& root, bool autoDelete);

  Plan Write(std::span<const SearchBoard::Step> steps, std::vector<PlanMove> prefix = {});

private:
  // Rows kept, by their positions: a Fenwick tree of ones, so that a row's place
  // on the board is the count of rows kept before it.
  class KeptRows {
  public:
    explicit KeptRows(std::size_t rows);
    int Before(std::int32_t row) const;
    void Remove(std::int32_t row);
    bool Kept(std::int32_t row) const { return m_kept[static_cast<std::size_t>(row)]; }

  private:
    std::vector<int> m_tree;
    std::vector<bool> m_kept;
  };

  // What the engine's Game::RemoveClearedRows does after each click.
  void RemoveClearedRows(KeptRows& kept, std::vector<std::int32_t>& cleared) const;
  Cell CellOf(const KeptRows& kept, std::int32_t pos) const;

  const Game& m_root;
  bool m_autoDelete;
};

}  // namespace orv
