#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "Game.h"
#include "Plan.h"

namespace orv {

struct SolveLimits {
  std::chrono::milliseconds time{10'000};
  std::size_t tableBytes = std::size_t{32} << 20;
  // One thread searches in a fixed order, so the same position gets the same
  // plan; a second one searches the same tree in another order beside it.
  int threads = 1;
  // The search makes no fill that would leave more numbers in play than this:
  // such plans would be too long to follow, and each position costs in proportion.
  int maxInPlay = 1000;
  // The paper game's rule, for comparison: a fill only when no pair is left.
  bool fillOnlyWhenStuck = false;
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
// fills, then fewer pairs. It works on copies through the engine's own rules:
// `game` is never changed. Stops at the time limit, or soon after `cancel` is raised.
SolveResult Solve(const Game& game, bool autoDelete, const SolveLimits& limits = {},
                  const std::atomic<bool>* cancel = nullptr);

}  // namespace orv
