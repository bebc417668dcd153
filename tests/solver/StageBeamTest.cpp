#include <gtest/gtest.h>

#include <random>

#include "BoardLayout.h"
#include "PlanWriter.h"
#include "StageBeam.h"

namespace orv::test {
namespace {

constexpr int kMostInPlay = 500;

// The greedy player as a player would be: the hint's pair, a fill when none is
// left; its moves, or nothing when it does not win before the board holds
// kMostInPlay numbers. With line removal on, rows waiting to go leave at the
// first click, so the hint is read on the board without them.
std::optional<std::vector<PlanMove>> GreedyPlayer(Game game, bool autoDelete) {
  std::vector<PlanMove> moves;
  const auto click = [&](Cell c) {
    game.OnCellSelected(c.col, c.row);
    if (autoDelete) game.RemoveClearedRows();
  };
  while (game.RecountLeft() > 0) {
    if (game.RecountLeft() > kMostInPlay) return std::nullopt;
    Game settled = game.WithoutMoves();
    if (autoDelete) settled.RemoveClearedRows();
    if (const auto pair = settled.Hint()) {
      click(pair->first);
      click(pair->second);
      moves.push_back(PlanMove::Pair(pair->first, pair->second));
    } else if (game.AddAllowed() && game.FillFitsBoard()) {
      game.FillMore();
      moves.push_back(PlanMove::Fill());
    } else {
      return std::nullopt;
    }
  }
  return moves;
}

// The beam's first level is the greedy player: where the player wins, the beam
// wins with the very same moves, so the solver never loses a game the greedy
// player wins (given the time for one play).
TEST(StageBeam, ItsFirstLevelIsTheGreedyPlayer) {
  std::mt19937 random(21);
  int wins = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> layout;
    const int rows = 1 + static_cast<int>(random() % 3);
    for (int r = 0; r < rows; ++r) {
      std::string row;
      for (int c = 0; c < Board::kColumns; ++c)
        row += std::string(c > 0 ? " " : "") + (random() % 3 == 0 ? "X" : std::to_string(1 + random() % 9));
      layout.push_back(row);
    }
    Game game;
    Lay(game, layout);
    game.State().AddAllowed = true;
    const bool autoDelete = random() % 2 == 0;
    const auto greedy = GreedyPlayer(game, autoDelete);
    if (!greedy) continue;
    ++wins;
    StageBeam::Params params;  // the greedy player's
    params.boardBytes = std::size_t{64} << 20;
    params.maxInPlay = kMostInPlay;
    const SearchBoard board(game, autoDelete, 1 << 20);
    const StageBeam::Result result = StageBeam().Run(board, params, Cost{1 << 30, 0}, [] { return false; });
    ASSERT_TRUE(result.found) << testing::PrintToString(layout);
    EXPECT_EQ(PlanWriter(game, autoDelete).Write(result.plan).moves, *greedy) << testing::PrintToString(layout);
  }
  EXPECT_GT(wins, 40) << wins << " wins: the boards should give the greedy player wins to compare";
}

}  // namespace
}  // namespace orv::test
