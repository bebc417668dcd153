#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "Game.h"
#include "Plan.h"

namespace orv {

struct SolveLimits {
  // Everything included: the copy and scan of the board, the search, and writing
  // and checking the plan.
  std::chrono::milliseconds time{10'000};
  // The table of positions the shortest-plan search has ruled out.
  std::size_t tableBytes = std::size_t{32} << 20;
  // The search's copies of the board. A board with more numbers in play than a
  // tenth of this holds is not searched at all.
  std::size_t boardBytes = std::size_t{128} << 20;
  // Searches beside the first, each playing on with its own random choices and
  // sharing the best plan. One thread searches in a fixed order, so the same
  // position in the same time gets the same plan.
  int threads = 1;
  // The shortest-plan search makes no fill that would leave more numbers in play
  // than this: its proof holds for plans within it. The search for any plan is
  // bounded by boardBytes only.
  int maxInPlay = 1000;
  // The paper game's rule for the shortest-plan search: a fill only when no pair is left.
  bool fillOnlyWhenStuck = false;
  // Each better plan as the search goes on, replayed like the answer, on the
  // search's thread; a long plan, whose check would take time from the search,
  // waits for the answer.
  std::function<void(const Plan&)> onBetterPlan;
};

enum class SolveStatus {
  Found,      // plan holds a win
  NoWin,      // proven: no sequence of moves clears the board
  TimedOut,   // no plan within the time
  Cancelled,  // the flag was raised first
};

// Why no win exists, when that is proven.
enum class NoWinReason {
  None,
  CellWithoutDigit,  // a cell in play holds no digit: it can never go
  NoMovesLeft,       // every sequence of pairs and fills was tried
};

struct SolveResult {
  SolveStatus status = SolveStatus::TimedOut;
  // The best plan found, replayed through the engine before it is returned. A
  // cancelled search returns the best it had too.
  Plan plan;
  // No plan has fewer fills, nor as many fills and fewer pairs.
  bool provenShortest = false;
  NoWinReason reason = NoWinReason::None;
  Cell cell;  // the cell of CellWithoutDigit
  std::uint64_t positions = 0;
  std::chrono::nanoseconds elapsed{0};
  std::chrono::nanoseconds firstPlanAfter{0};
  std::size_t tableBytes = 0;
};

// Searches for a plan that wins from the game's position, preferring fewer
// fills, then fewer pairs: a first plan fast, then better ones for as long as
// the time lasts, and a proof that the best is the shortest where the search can
// finish. `game` is never changed. Stops at the time limit, or soon after
// `cancel` is raised, with the best plan found so far.
SolveResult Solve(const Game& game, bool autoDelete, const SolveLimits& limits = {},
                  const std::atomic<bool>* cancel = nullptr);

}  // namespace orv
