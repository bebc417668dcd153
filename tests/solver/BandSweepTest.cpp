#include <gtest/gtest.h>

#include <algorithm>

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

// The steps as the engine plays them, fills included.
Game Played(const Game& game, bool autoDelete, const std::vector<SearchBoard::Step>& steps) {
  Game played = game;
  for (const PlanMove& move : PlanWriter(game, autoDelete).Write(steps).moves) {
    if (move.kind == PlanMove::Kind::Fill) {
      EXPECT_TRUE(played.AddAllowed() && played.FillFitsBoard());
      played.FillMore();
      continue;
    }
    EXPECT_EQ(move.kind, PlanMove::Kind::Pair);
    played.OnCellSelected(move.first.col, move.first.row);
    if (autoDelete) played.RemoveClearedRows();
    EXPECT_EQ(played.OnCellSelected(move.second.col, move.second.row).verdict, Verdict::Removed);
    if (autoDelete) played.RemoveClearedRows();
  }
  return played;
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
      EXPECT_TRUE(std::none_of(stage->steps.begin(), stage->steps.end(), [](const auto& s) { return s.IsFill(); }));
      const Game played = Played(game, autoDelete, stage->steps);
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

// With no time left after its first band, a sweep goes on at one board a band
// where it would keep sixteen: another stage, and still one the engine plays to
// its end.
TEST(BandSweep, ASweepLateForItsTimeGoesOnNarrowerToTheEnd) {
  const Game game = RandomPosition(2, 100'000, kInPlay).WithoutMoves();
  const SearchBoard board(game, false, 1 << 20);
  SweepParams late = Narrow();
  late.time = {};
  const std::optional<SweptStage> stage = SweepStage(board, late, [] { return false; });
  ASSERT_TRUE(stage);
  const Game played = Played(game, false, stage->steps);
  EXPECT_EQ(played.RecountLeft(), stage->inPlay);
  EXPECT_FALSE(played.Hint());
  const std::optional<SweptStage> onTime = SweepStage(board, Narrow(), [] { return false; });
  ASSERT_TRUE(onTime);
  EXPECT_NE(stage->steps, onTime->steps);
}

DescentParams Descent(int leastToFill) {
  DescentParams params;
  params.sweep = Narrow();
  params.width = [](int, bool, int) { return Narrow().width; };
  params.leastToFill = leastToFill;
  params.population = 0;  // stages one after another only
  return params;
}

// Ends that are still large are filled and swept again: the steps, named on the
// first board's cells across fills and compactions, are a game the engine plays
// to the end they count. On these boards the descent's end is smaller than the
// first stage's (26 numbers against 4 after five fills, 38 against 20 after
// four); an end below the bound is kept as it is.
TEST(BandSweep, ADescentFillsLargeEndsSweepsThemAgainAndKeepsTheSmallest) {
  for (const std::uint32_t seed : {3u, 9u}) {
    const Game game = RandomPosition(seed, 100'000, kInPlay).WithoutMoves();
    for (const bool autoDelete : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (autoDelete ? ", line removal on" : ""));
      const SearchBoard board(game, autoDelete, 1 << 20);
      const std::optional<SweptStage> first = SweepStage(board, Narrow(), [] { return false; });
      ASSERT_TRUE(first);
      const std::optional<SweptDescent> descent = SweepDown(board, Descent(1), [] { return false; });
      ASSERT_TRUE(descent);
      EXPECT_GE(descent->fills, 1);
      EXPECT_LT(descent->inPlay, first->inPlay);
      EXPECT_EQ(Played(game, autoDelete, descent->steps).RecountLeft(), descent->inPlay);

      const std::optional<SweptDescent> kept = SweepDown(board, Descent(first->inPlay + 1), [] { return false; });
      ASSERT_TRUE(kept);
      EXPECT_EQ(kept->fills, 0);
      EXPECT_EQ(kept->steps, first->steps);
      EXPECT_EQ(kept->inPlay, first->inPlay);
    }
  }
}

// Where a walk of stages stops gaining, ends bred from its smallest go much
// further: on this board the walk holds at 234 numbers after its first stage,
// and a population of four ends, four children 8 wide each, clears it in 39
// fills. The steps, across the fills and compactions of compactions, are a game
// the engine plays to the end they count.
TEST(BandSweep, EndsBredWhereAWalkStopsGainingGoFurtherAndTheEnginePlaysThem) {
  const Game game = RandomPosition(6, 100'000, kInPlay).WithoutMoves();
  for (const bool autoDelete : {false, true}) {
    SCOPED_TRACE(autoDelete ? "line removal on" : "line removal off");
    const SearchBoard board(game, autoDelete, 1 << 20);
    const std::optional<SweptDescent> walk = SweepDown(board, Descent(1), [] { return false; });
    ASSERT_TRUE(walk);
    DescentParams breeding = Descent(1);
    breeding.population = 4;
    breeding.children = 4;
    breeding.childWidth = 8;
    breeding.breedBelow = 0;  // only where the walk stops gaining
    const std::optional<SweptDescent> bred = SweepDown(board, breeding, [] { return false; });
    ASSERT_TRUE(bred);
    EXPECT_LT(bred->inPlay, walk->inPlay / 2);
    EXPECT_GT(bred->fills, walk->fills + 1);
    EXPECT_EQ(Played(game, autoDelete, bred->steps).RecountLeft(), bred->inPlay);
  }
}

}  // namespace
}  // namespace orv::test
