// The solver on the new game's opening and on positions reached by random play:
// time to the first plan, the best plan within the time, positions a second,
// peak memory. A study rather than a micro-benchmark: each search runs for
// seconds, so it prints its own table.
//
//   orvenda-solver-bench [OPENING_SECONDS [RANDOM_POSITIONS [RANDOM_SECONDS]]]
//
// make bench runs it short (10 s, 20 positions, 2 s); the figures of the
// closing note came from 60 100 10.
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "Solver.h"

namespace {

using namespace orv;
using Seconds = std::chrono::duration<double>;

Game Opening() {
  Game game;
  game.State().DelSymbol = 'X';
  game.NewGame();
  return game;
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void OpeningRuns(double seconds) {
  std::printf("new game opening, %.0f s each\n", seconds);
  std::printf("%-8s %-7s %12s %14s %8s %6s %7s %12s %10s\n", "autodel", "threads", "first plan s", "best", "proven",
              "s", "Mpos", "positions/s", "table MiB");
  for (int threads : {1, 2})
    for (bool autoDelete : {false, true}) {
      SolveLimits limits;
      limits.time = std::chrono::milliseconds(static_cast<long>(seconds * 1000));
      limits.threads = threads;
      const Game game = Opening();
      const SolveResult r = Solve(game, autoDelete, limits);
      const double elapsed = Seconds(r.elapsed).count();
      char best[32] = "none";
      if (r.status == SolveStatus::Found) std::snprintf(best, sizeof best, "%dp %df", r.plan.Pairs(), r.plan.Fills());
      std::printf("%-8s %-7d %12.3f %14s %8s %6.2f %7.2f %12.0f %10.0f%s\n", autoDelete ? "on" : "off", threads,
                  Seconds(r.firstPlanAfter).count(), best, r.provenShortest ? "yes" : "no", elapsed,
                  static_cast<double>(r.positions) / 1e6, static_cast<double>(r.positions) / elapsed,
                  static_cast<double>(r.tableBytes) / (1 << 20),
                  r.status == SolveStatus::Found && !ReplayWins(game, autoDelete, r.plan) ? "  REPLAY FAILED" : "");
    }
  // The paper game rewrites the numbers only when no pair is left.
  SolveLimits limits;
  limits.time = std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  limits.fillOnlyWhenStuck = true;
  const Game game = Opening();
  const SolveResult r = Solve(game, false, limits);
  std::printf("a fill only when no pair is left: %d pairs, %d fills (%s), first plan after %.3f s, %s%s\n",
              r.plan.Pairs(), r.plan.Fills(), r.status == SolveStatus::Found ? "found" : "none",
              Seconds(r.firstPlanAfter).count(), r.provenShortest ? "proven shortest" : "not proven",
              r.status == SolveStatus::Found && !ReplayWins(game, false, r.plan) ? "  REPLAY FAILED" : "");
  std::printf("peak memory: %ld KiB\n\n", PeakKiB());
}

// Every pair the rules allow now. Only a number's next one in reading order, its
// next one down its column and the first with the last can be neighbours; the
// engine judges each.
std::vector<std::pair<Cell, Cell>> LegalPairs(const Game& game) {
  const GameState& s = game.State();
  std::vector<Cell> cells;
  for (int row = 0; row <= s.LastRow; ++row)
    for (int col = 0; col < Board::kColumns; ++col) {
      const CellText t = game.Board().Cell(col, row);
      if (t && t != s.DelSymbol) cells.push_back({col, row});
    }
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

// A position after `moves` random moves from the opening: a random pair while
// there is one, else a fill; line removal on. Random play fills far more than a
// player would, so it stops before a fill would pass kMostInPlay numbers.
constexpr long long kMostInPlay = 150;

Game RandomPosition(std::mt19937& random, int moves) {
  Game game = Opening();
  for (int m = 0; m < moves && game.RecountLeft() > 0; ++m) {
    const auto pairs = LegalPairs(game);
    if (!pairs.empty()) {
      const auto& [a, b] = pairs[random() % pairs.size()];
      game.OnCellSelected(a.col, a.row);
      game.RemoveClearedRows();
      game.OnCellSelected(b.col, b.row);
      game.RemoveClearedRows();
    } else if (game.AddAllowed() && game.FillFitsBoard() && 2 * game.RecountLeft() <= kMostInPlay) {
      game.FillMore();
    } else {
      break;
    }
  }
  return game;
}

void RandomRuns(int count, double seconds) {
  std::printf("%d random positions (20 to 200 random moves, a fill when no pair is left, at most %lld in play), line removal on, %.0f s each, 2 threads\n", count, kMostInPlay,
              seconds);
  std::mt19937 random(18);
  std::vector<double> times;
  int within1 = 0, solved = 0, noWin = 0, proven = 0;
  long long inPlay = 0;
  for (int i = 0; i < count; ++i) {
    const Game game = RandomPosition(random, 20 + static_cast<int>(random() % 181));
    inPlay += game.RecountLeft();
    SolveLimits limits;
    limits.time = std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    limits.threads = 2;
    const SolveResult r = Solve(game, true, limits);
    // The time to the answer: the first plan, or the proof that none exists.
    double t = seconds;
    if (r.status == SolveStatus::Found) {
      t = Seconds(r.firstPlanAfter).count();
      ++solved;
      proven += r.provenShortest;
      if (!ReplayWins(game, true, r.plan)) std::printf("position %d: REPLAY FAILED\n", i);
    } else if (r.status == SolveStatus::NoWin) {
      t = Seconds(r.elapsed).count();
      ++noWin;
    }
    if (r.status != SolveStatus::TimedOut && t <= 1.0) ++within1;
    times.push_back(t);
  }
  std::sort(times.begin(), times.end());
  std::printf("numbers in play: %.1f on average\n", static_cast<double>(inPlay) / count);
  std::printf("answered within 1 s: %d of %d; within %.0f s: %d (%d plans, %d of them proven shortest; %d proven "
              "without a win)\n",
              within1, count, seconds, solved + noWin, solved, proven, noWin);
  std::printf("median time to the answer: %.3f s (a search that ran out counts as %.0f s)\n", times[times.size() / 2],
              seconds);
  std::printf("peak memory: %ld KiB\n", PeakKiB());
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as soon as it is known
  const double openingSeconds = argc > 1 ? std::atof(argv[1]) : 10;
  const int randomCount = argc > 2 ? std::atoi(argv[2]) : 20;
  const double randomSeconds = argc > 3 ? std::atof(argv[3]) : 2;
  OpeningRuns(openingSeconds);
  if (randomCount > 0) RandomRuns(randomCount, randomSeconds);
}
