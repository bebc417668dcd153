#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <future>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "BoardLayout.h"
#include "RandomPlay.h"
#include "SearchBoard.h"
#include "Solver.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;

struct SmallPosition {
  const char* name;
  std::vector<std::string> rows;
  bool addAllowed;
  bool autoDelete;
  int pairs;
  int fills;
};

// Each plan must win when replayed through the engine, and none shorter exists.
class SolvesSmallPosition : public ::testing::TestWithParam<SmallPosition> {};

TEST_P(SolvesSmallPosition, PlanReplaysToAWin) {
  const SmallPosition& p = GetParam();
  Game game;
  Lay(game, p.rows);
  game.State().AddAllowed = p.addAllowed;
  const SolveResult result = Solve(game, p.autoDelete);
  ASSERT_EQ(result.status, SolveStatus::Found);
  EXPECT_TRUE(ReplayWins(game, p.autoDelete, result.plan));
  EXPECT_EQ(result.plan.Pairs(), p.pairs);
  EXPECT_EQ(result.plan.Fills(), p.fills);
  EXPECT_TRUE(result.provenShortest);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolvesSmallPosition,
    ::testing::Values(
        SmallPosition{"OnePairLeft", {"X X 3 X X X X X X", "X X X X X X 7 X X"}, true, false, 1, 0},
        // 4 3 over 6 7 with a cleared row between: only the columns pair.
        SmallPosition{"ColumnPairs", {"X 4 3 X X X X X X", "X X X X X X X X X", "X 6 7 X X X X X X"}, true, false, 2, 0},
        // 5 3 5 in one row: only the walk across the end joins the 5s; the 3 then needs a fill.
        SmallPosition{"WrapPairThenFill", {"5 3 X X X X X X 5"}, false, false, 2, 1},
        SmallPosition{"FillFirst", {"7 X X X X X X X X"}, true, false, 1, 1},
        // Fill more is not offered before the first pair of a game: 2 8 go, then 6 must be copied.
        SmallPosition{"FillOnlyAfterAPair", {"6 2 8 X X X X X X"}, false, false, 2, 1},
        // Two cleared rows wait: the first click removes one of them, so the
        // second click's row is counted on the board without it.
        SmallPosition{"RowsRemovedBetweenClicks",
                      {"X X X X X X X X X", "X X X X X X X X X", "X X X X X X X X X", "X X 2 X X X X X 2"}, true, true,
                      1, 0},
        SmallPosition{"RowsRemovedAsPairsGo",
                      {"1 1 X X X X X X X", "X X X X X X X X X", "3 3 X X X X X X X", "X X 9 9 X X X X X"}, true, true,
                      3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The opening after the first fifteen moves of a shortest plan: 22 numbers left.
Game OpeningPlayedOn() {
  Game game;
  game.State().DelSymbol = 'X';
  game.NewGame();
  const Plan played{{PlanMove::Pair({0, 0}, {0, 1}), PlanMove::Pair({8, 0}, {8, 1}), PlanMove::Fill(),
                     PlanMove::Pair({1, 1}, {2, 1}), PlanMove::Pair({7, 0}, {3, 1}), PlanMove::Pair({2, 2}, {2, 3}),
                     PlanMove::Pair({1, 2}, {3, 2}), PlanMove::Pair({6, 2}, {6, 3}), PlanMove::Pair({5, 2}, {7, 2}),
                     PlanMove::Pair({7, 3}, {8, 3}), PlanMove::Pair({0, 3}, {0, 4}), PlanMove::Pair({4, 3}, {4, 4}),
                     PlanMove::Pair({6, 1}, {6, 4}), PlanMove::Pair({8, 2}, {8, 4}), PlanMove::Pair({4, 2}, {1, 3})}};
  for (const PlanMove& m : played.moves) {
    if (m.kind == PlanMove::Kind::Fill) {
      game.FillMore();
      continue;
    }
    game.OnCellSelected(m.first.col, m.first.row);
    EXPECT_EQ(game.OnCellSelected(m.second.col, m.second.row).verdict, Verdict::Removed);
  }
  return game;
}

// A proven plan is the first of the shortest in the search's order, whichever plan
// the search for plans offered first: one thread or two, the same plan.
TEST(Solve, AProvenPlanIsTheSameWithOneThreadOrTwo) {
  const Game game = OpeningPlayedOn();
  ASSERT_EQ(game.RecountLeft(), 22);
  std::optional<Plan> first;
  for (int threads : {1, 2}) {
    SolveLimits limits;
    limits.threads = threads;
    limits.time = 120s;
    const SolveResult result = Solve(game, false, limits);
    ASSERT_EQ(result.status, SolveStatus::Found) << threads;
    EXPECT_TRUE(result.provenShortest);
    EXPECT_EQ(result.plan.Pairs(), 11);
    EXPECT_EQ(result.plan.Fills(), 0);
    EXPECT_TRUE(ReplayWins(game, false, result.plan)) << threads;
    EXPECT_LE(result.firstPlanAfter, result.elapsed);
    if (first) {
      EXPECT_EQ(result.plan.moves, first->moves);
    }
    first = result.plan;
  }
}

// Past a few dozen numbers the proof cannot finish: the time runs out and the
// best plan found is returned, checked by a replay, and not claimed shortest.
// The better plans handed on meanwhile each replay to a win and each is cheaper
// than the one before; the answer is the last of them or cheaper still.
TEST(Solve, WhenTheProofCannotFinishTheBestPlanFoundIsReturned) {
  const Game game = RandomPosition(1, 60);
  ASSERT_GT(game.RecountLeft(), 100);
  SolveLimits limits;
  limits.time = 2s;
  std::vector<Plan> handedOn;
  limits.onBetterPlan = [&](const Plan& plan) { handedOn.push_back(plan); };
  const SolveResult result = Solve(game, true, limits);
  ASSERT_EQ(result.status, SolveStatus::Found);
  EXPECT_FALSE(result.provenShortest);
  EXPECT_TRUE(ReplayWins(game, true, result.plan));
  EXPECT_LE(result.firstPlanAfter, result.elapsed);

  const auto cost = [](const Plan& plan) { return std::pair{plan.Fills(), plan.Pairs()}; };
  ASSERT_FALSE(handedOn.empty());
  for (std::size_t i = 0; i < handedOn.size(); ++i) {
    EXPECT_TRUE(ReplayWins(game, true, handedOn[i])) << i;
    if (i > 0) {
      EXPECT_LT(cost(handedOn[i]), cost(handedOn[i - 1])) << i;
    }
  }
  EXPECT_LE(cost(result.plan), cost(handedOn.back()));
}

// The opening with a pair gone, filled six times: 64 copies of 25 numbers. The
// greedy player's stages shrink it to a few hundred numbers and a beam clears
// those; the plan joins the descent's steps to the beam's, named on the board
// compacted after the descent, and must replay to a win with line removal off and on.
TEST(Solve, ABoardOfRepeatedBlocksIsWonFromTheGreedyDescent) {
  Game game;
  game.State().DelSymbol = 'X';
  game.NewGame();
  game.OnCellSelected(0, 0);
  game.OnCellSelected(0, 1);
  for (int i = 0; i < 6; ++i) game.FillMore();
  ASSERT_EQ(game.RecountLeft(), 1600);
  for (const bool autoDelete : {false, true}) {
    SolveLimits limits;
    limits.time = 8s;
    const SolveResult result = Solve(game, autoDelete, limits);
    ASSERT_EQ(result.status, SolveStatus::Found) << autoDelete;
    EXPECT_TRUE(ReplayWins(game, autoDelete, result.plan)) << autoDelete;
  }
}

// Random play with a fill only when stuck leaves a board of 628 numbers full of
// holes, which beams from the root alone did not win in 3 s; a stage swept band by
// band leaves less than half of it, and the plan joins the sweep's pairs to a
// beam's from its end.
TEST(Solve, ABoardFullOfHolesIsWonFromASweptStage) {
  const Game game = RandomPosition(1, 100'000, 600);
  ASSERT_EQ(game.RecountLeft(), 628);
  for (const bool autoDelete : {false, true}) {
    // The first plan ends the search: how soon it comes depends on the machine.
    std::atomic<bool> found{false};
    SolveLimits limits;
    limits.time = 60s;
    limits.onBetterPlan = [&](const Plan&) { found = true; };
    const SolveResult result = Solve(game, autoDelete, limits, &found);
    ASSERT_TRUE(found) << autoDelete;
    EXPECT_TRUE(ReplayWins(game, autoDelete, result.plan)) << autoDelete;
  }
}

// The same random play, then the hint's pairs until none is left: 602 numbers
// and no pair, as a player who asks for help often has. The sweep starts after
// the fill, and a plan from its end joins the fill, the swept pairs (named on the
// filled board) and a beam's steps: each plan handed on must replay to a win.
TEST(Solve, ABoardWithNoPairLeftIsSweptAfterItsFill) {
  Game game = RandomPosition(9, 100'000, 1200);
  while (const auto pair = game.Hint()) {
    game.OnCellSelected(pair->first.col, pair->first.row);
    game.OnCellSelected(pair->second.col, pair->second.row);
  }
  ASSERT_EQ(game.RecountLeft(), 602);
  std::optional<Plan> first;
  std::atomic<bool> found{false};
  SolveLimits limits;
  limits.time = 60s;
  limits.onBetterPlan = [&](const Plan& plan) {
    first = plan;
    found = true;
  };
  Solve(game, false, limits, &found);
  ASSERT_TRUE(first);
  EXPECT_TRUE(ReplayWins(game, false, *first));
}

TEST(Solve, ABoardLargerThanItsRoomIsNotSearched) {
  const Game game = RandomPosition(3, 20);
  SolveLimits limits;
  limits.boardBytes = 100 * SearchBoard::kBytesPerCell;  // room for ten numbers
  ASSERT_GT(game.RecountLeft(), 10);
  const SolveResult result = Solve(game, false, limits);
  EXPECT_EQ(result.status, SolveStatus::TimedOut);
  EXPECT_EQ(result.positions, 0u);
  EXPECT_TRUE(result.plan.moves.empty());
}

// The cheapest win found the slow way: every two cells in play tried through the
// engine, fills at any time up to `fillsLeft`, no pruning but a memo. Cost is
// {fills, pairs}.
std::optional<std::pair<int, int>> CheapestWin(const Game& game, bool autoDelete, int fillsLeft,
                                               std::map<std::string, std::optional<std::pair<int, int>>>& memo) {
  std::string key = std::to_string(fillsLeft) + (game.AddAllowed() ? "+" : "-");
  for (const std::string& row : Rows(game.Board())) key += row + "/";
  if (const auto known = memo.find(key); known != memo.end()) return known->second;
  // A row left cleared goes at the first click: the second is counted without it.
  Game base = game;
  if (autoDelete) base.RemoveClearedRows();
  std::vector<Cell> cells;
  for (int r = 0; r <= base.State().LastRow; ++r)
    for (int c = 0; c < Board::kColumns; ++c)
      if (const CellText t = base.Board().Cell(c, r); t && t != base.State().DelSymbol) cells.push_back({c, r});
  std::optional<std::pair<int, int>> best;
  const auto consider = [&](std::pair<int, int> cost) {
    if (!best || cost < *best) best = cost;
  };
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      Game child = base;
      child.OnCellSelected(cells[i].col, cells[i].row);
      const SelectionOutcome outcome = child.OnCellSelected(cells[j].col, cells[j].row);
      if (outcome.verdict != Verdict::Removed) continue;
      if (autoDelete) child.RemoveClearedRows();
      if (outcome.won) {
        consider({0, 1});
      } else if (const auto rest = CheapestWin(child, autoDelete, fillsLeft, memo)) {
        consider({rest->first, rest->second + 1});
      }
    }
  if (fillsLeft > 0 && game.AddAllowed()) {
    Game child = game;
    child.FillMore();
    if (const auto rest = CheapestWin(child, autoDelete, fillsLeft - 1, memo)) consider({rest->first + 1, rest->second});
  }
  memo[key] = best;
  return best;
}

// Small random boards: the search's plans cost exactly what trying everything
// finds, so neither its candidate pairs nor its pruning lose a cheaper plan.
TEST(Solve, AgreesWithTryingEveryPairOnSmallBoards) {
  std::mt19937 random(7);
  SolveLimits limits;
  limits.maxInPlay = 16;  // room for one fill of these boards, and quick to exhaust
  // A board with no plan within one fill keeps the search for others going to the end.
  limits.time = 300ms;
  for (int n = 0; n < 100; ++n) {
    Game game;
    std::vector<std::string> rows(2, "");
    for (std::string& row : rows)
      for (int c = 0; c < Board::kColumns; ++c) {
        const bool digit = random() % 3 == 0;
        row += (c > 0 ? " " : "") + (digit ? std::to_string(1 + random() % 9) : std::string("X"));
      }
    Lay(game, rows);
    game.State().AddAllowed = random() % 2 == 0;
    const bool autoDelete = random() % 2 == 0;
    if (game.RecountLeft() == 0 || game.RecountLeft() > 7) continue;

    std::map<std::string, std::optional<std::pair<int, int>>> memo;
    const auto cheapest = CheapestWin(game, autoDelete, 1, memo);
    const SolveResult result = Solve(game, autoDelete, limits);
    SCOPED_TRACE(rows[0] + " / " + rows[1]);
    if (cheapest) {
      ASSERT_EQ(result.status, SolveStatus::Found);
      EXPECT_TRUE(result.provenShortest);
      EXPECT_EQ(std::make_pair(result.plan.Fills(), result.plan.Pairs()), *cheapest);
    } else if (result.status == SolveStatus::Found) {
      EXPECT_GT(result.plan.Fills(), 1);
    }
    if (result.status == SolveStatus::Found) {
      EXPECT_TRUE(ReplayWins(game, autoDelete, result.plan));
    }
  }
}

TEST(Solve, KeepsTheGameAsItWas) {
  Game game;
  Lay(game, {"5 3 X X X X X X 5"});
  game.OnCellSelected(1, 0);  // a first cell chosen
  const auto rows = Rows(game.Board());
  const GameState before = game.State();
  Solve(game, true);
  EXPECT_EQ(Rows(game.Board()), rows);
  EXPECT_EQ(game.State().ClickPhase, before.ClickPhase);
  EXPECT_EQ(game.State().LastRow, before.LastRow);
  EXPECT_EQ(game.State().Score, before.Score);
  EXPECT_EQ(game.State().FillCount, before.FillCount);
}

// The player's half-chosen pair is closed first, so the plan's pairs are judged as planned.
TEST(Solve, ClosesAHalfChosenPairFirst) {
  Game game;
  Lay(game, {"4 6 X X X X X X X", "1 9 X X X X X X X"});
  game.OnCellSelected(1, 1);
  const SolveResult result = Solve(game, false);
  ASSERT_EQ(result.status, SolveStatus::Found);
  ASSERT_FALSE(result.plan.moves.empty());
  EXPECT_EQ(result.plan.moves.front(), PlanMove::Click({1, 1}));
  EXPECT_EQ(result.plan.Pairs(), 2);
  EXPECT_TRUE(ReplayWins(game, false, result.plan));
}

struct Unwinnable {
  const char* name;
  std::vector<std::string> rows;
  NoWinReason reason;
  Cell cell;
};

class ReportsNoWin : public ::testing::TestWithParam<Unwinnable> {};

TEST_P(ReportsNoWin, WithItsReason) {
  const Unwinnable& p = GetParam();
  Game game;
  Lay(game, p.rows);
  const SolveResult result = Solve(game, false);
  EXPECT_EQ(result.status, SolveStatus::NoWin);
  EXPECT_EQ(result.reason, p.reason);
  if (p.reason == NoWinReason::CellWithoutDigit) {
    EXPECT_EQ(result.cell, p.cell);
    EXPECT_EQ(result.positions, 0u);  // known before any search
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportsNoWin,
    ::testing::Values(Unwinnable{"Letter", {"5 5 X X X X X X X", "X X A X X X X X X"}, NoWinReason::CellWithoutDigit, {2, 1}},
                      // The lower-case x is a character in play while the symbol is X.
                      Unwinnable{"OtherCase", {"x X 1 9 X X X X X"}, NoWinReason::CellWithoutDigit, {0, 0}},
                      // No pair, and fill more is not offered before a pair has gone.
                      Unwinnable{"NoPairNoFill", {"1 2 X X X X X X X"}, NoWinReason::NoMovesLeft, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Solve, BoardWithNothingInPlayIsWonByAnyClick) {
  Game game;
  Lay(game, {"X X X X X X X X X"});
  const SolveResult result = Solve(game, true);
  ASSERT_EQ(result.status, SolveStatus::Found);
  EXPECT_EQ(result.plan.Pairs(), 0);
  EXPECT_TRUE(ReplayWins(game, true, result.plan));
}

TEST(Solve, CancellingStopsTheSearch) {
  // A board whose search runs far longer than the wait below.
  Game game;
  game.State().DelSymbol = 'X';
  game.NewGame();
  game.OnCellSelected(8, 0);
  game.OnCellSelected(0, 1);
  for (int i = 0; i < 3; ++i) game.Fill();
  std::atomic<bool> cancel{false};
  SolveLimits limits;
  limits.time = 600s;
  limits.threads = 2;
  auto search = std::async(std::launch::async, [&] { return Solve(game, false, limits, &cancel); });
  ASSERT_EQ(search.wait_for(100ms), std::future_status::timeout);
  cancel = true;
  // A correctness bound, not a speed test: the search answers the flag within
  // a few positions; the wait allows for a slow, instrumented build.
  ASSERT_EQ(search.wait_for(5s), std::future_status::ready);
  const SolveResult result = search.get();
  EXPECT_EQ(result.status, SolveStatus::Cancelled);
  // The best plan found before, if any, comes back checked.
  if (!result.plan.moves.empty()) {
    EXPECT_TRUE(ReplayWins(game, false, result.plan));
  }
}

TEST(ReplayWins, RejectsPlansThatDoNotWin) {
  Game game;
  Lay(game, {"1 9 5 X X X X X X", "X X 5 X X X X X X"});
  const Plan good{{PlanMove::Pair({0, 0}, {1, 0}), PlanMove::Pair({2, 0}, {2, 1})}};
  EXPECT_TRUE(ReplayWins(game, false, good));
  const Plan shortOfAWin{{PlanMove::Pair({0, 0}, {1, 0})}};
  EXPECT_FALSE(ReplayWins(game, false, shortOfAWin));
  const Plan refusedPair{{PlanMove::Pair({0, 0}, {2, 0}), PlanMove::Pair({1, 0}, {2, 1})}};
  EXPECT_FALSE(ReplayWins(game, false, refusedPair));
  const Plan fillNotOffered{{PlanMove::Fill(), PlanMove::Pair({0, 0}, {1, 0}), PlanMove::Pair({2, 0}, {2, 1})}};
  EXPECT_FALSE(ReplayWins(game, false, fillNotOffered));
}

TEST(PlanCommands, PairsClickTwiceFillsOnce) {
  const Plan plan{{PlanMove::Click({3, 4}), PlanMove::Pair({0, 1}, {8, 2}), PlanMove::Fill()}};
  EXPECT_EQ(plan.Commands(), (std::vector<std::string>{"click 3 4", "click 0 1", "click 8 2", "fill"}));
  EXPECT_EQ(plan.Pairs(), 1);
  EXPECT_EQ(plan.Fills(), 1);
}

}  // namespace
}  // namespace orv::test
