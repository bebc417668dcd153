#include <gtest/gtest.h>

#include "BandSweep.h"
#include "PlanWriter.h"
#include "RandomPlay.h"

namespace orv::test {
namespace {

// Random play leaves boards full of holes, where the columns hold most of the
// pairs: the boards a sweep is for.
constexpr int kBoards = 6;
constexpr std::int64_t kInPlay = 400;

SweepParams Narrow() {
  SweepParams params;
  params.width = 16;
  params.boardBytes = std::size_t{64} << 20;
  return params;
}

// The swept stage is a stage the engine plays: each of its pairs goes, with line
// removal off and on, and at its end no pair is left and the numbers it counts
// are in play. Its ends leave a good part fewer numbers than the greedy player's
// stages (a third fewer on these boards, with a narrow beam).
TEST(BandSweep, PlaysAStageTheEngineFollowsAndLeavesFewerThanTheGreedyPlayer) {
  int swept = 0;
  int greedy = 0;
  for (std::uint32_t seed = 1; seed <= kBoards; ++seed) {
    const Game game = RandomPosition(seed, 100'000, kInPlay).WithoutMoves();
    ASSERT_GE(game.RecountLeft(), kInPlay) << seed;
    for (const bool autoDelete : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (autoDelete ? ", line removal on" : ""));
      const SearchBoard board(game, autoDelete, 1 << 20);
      const std::optional<SweptStage> stage = SweepStage(board, Narrow(), [] { return false; });
      ASSERT_TRUE(stage);
      Game played = game;
      for (const PlanMove& move : PlanWriter(game, autoDelete).Write(stage->steps).moves) {
        ASSERT_EQ(move.kind, PlanMove::Kind::Pair);
        played.OnCellSelected(move.first.col, move.first.row);
        if (autoDelete) played.RemoveClearedRows();
        ASSERT_EQ(played.OnCellSelected(move.second.col, move.second.row).verdict, Verdict::Removed);
        if (autoDelete) played.RemoveClearedRows();
      }
      EXPECT_EQ(played.RecountLeft(), stage->inPlay);
      EXPECT_FALSE(played.Hint());
      if (autoDelete) continue;
      swept += stage->inPlay;
      SearchBoard greedyBoard(board);
      while (greedyBoard.PairCount() > 0) greedyBoard.Apply(greedyBoard.FirstPair());
      greedy += greedyBoard.InPlay();
    }
  }
  EXPECT_LT(4 * swept, 3 * greedy) << "swept " << swept << ", greedy " << greedy;
}

TEST(BandSweep, ABoardWithoutPairsIsItsOwnEndAndAStopEndsTheSweep) {
  const Game game = RandomPosition(1, 100'000, kInPlay).WithoutMoves();
  SearchBoard board(game, false, 1 << 20);
  const int inPlay = board.InPlay();
  int asked = 0;
  EXPECT_FALSE(SweepStage(board, Narrow(), [&] { return ++asked > 3; }));
  EXPECT_EQ(asked, 4) << "asked once a band";
  while (board.PairCount() > 0) board.Apply(board.FirstPair());
  const std::optional<SweptStage> stage = SweepStage(board, Narrow(), [] { return true; });
  ASSERT_TRUE(stage);
  EXPECT_TRUE(stage->steps.empty());
  EXPECT_EQ(stage->inPlay, board.InPlay());
  EXPECT_LT(board.InPlay(), inPlay);
}

}  // namespace
}  // namespace orv::test
