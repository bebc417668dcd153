// The solver on positions reached by play, one thread, release build: how many it
// wins with a plan that replays to a win within a second, how soon the first plan
// comes and how long plans are, beside a greedy player (the hint's pair, a fill when
// none is left); the opening's shortest plan and when it is proven; large boards.
// A study rather than a micro-benchmark: each search runs for seconds, so it
// prints its own table, and writes it to the file ORV_SOLVER_TABLE names for
// make bench to print last.
//
//   orvenda-solver-bench                      what make bench runs (about eight minutes)
//   orvenda-solver-bench --reference SECONDS [FIRST COUNT]
//       each generated position (or COUNT of them from FIRST) searched for one second
//       and for SECONDS: the median of the ratio of the two plans' lengths. With 60 it
//       takes an hour and a half, too long for make bench, which compares its plans
//       with the lengths stored in reference-60s.txt (this output, kept).
//   orvenda-solver-bench --large              the large boards alone
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "RandomPlay.h"
#include "Solver.h"

namespace {

using namespace orv;
using Seconds = std::chrono::duration<double>;
using Clock = std::chrono::steady_clock;

constexpr int kPositions = 100;
constexpr std::uint32_t kSeed = 2024;
constexpr std::int64_t kMostInPlay = 500;  // no fill of the generator passes it
constexpr auto kBudget = std::chrono::seconds(1);
constexpr auto kLargeBudget = std::chrono::seconds(10);
constexpr std::uint32_t kRandomBoards = 12;  // random-play boards of about 1,000 and of 10,000 numbers

std::string g_table;

// Printed now and kept for the table at the end.
void Out(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Out(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fputs(line, stdout);
  g_table += line;
}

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

void Click(Game& game, bool autoDelete, Cell cell) {
  game.OnCellSelected(cell.col, cell.row);
  if (autoDelete) game.RemoveClearedRows();
}

// Random moves from the opening: each legal move as likely as another, the fill
// being one of them while it is offered and keeps the board within kMostInPlay.
Game RandomPosition(std::mt19937& random, int moves, bool autoDelete) {
  Game game = Opening();
  for (int m = 0; m < moves && game.RecountLeft() > 0; ++m) {
    const auto pairs = test::RemovablePairs(game);
    const bool fillOffered = game.AddAllowed() && game.FillFitsBoard() && 2 * game.RecountLeft() <= kMostInPlay;
    const std::size_t choices = pairs.size() + (fillOffered ? 1 : 0);
    if (choices == 0) break;
    const std::size_t pick = random() % choices;
    if (pick == pairs.size()) {
      game.FillMore();
      continue;
    }
    Click(game, autoDelete, pairs[pick].first);
    Click(game, autoDelete, pairs[pick].second);
  }
  return game;
}

struct Generated {
  Game game;
  bool autoDelete;
};

std::vector<Generated> GeneratedPositions() {
  std::mt19937 random(kSeed);
  std::vector<Generated> positions;
  for (int i = 0; i < kPositions; ++i) {
    const int moves = std::array{10, 30, 60, 100}[i % 4];
    const bool autoDelete = (i / 4) % 2 == 1;
    positions.push_back({RandomPosition(random, moves, autoDelete), autoDelete});
  }
  return positions;
}

// The greedy player within the budget: its moves, or -1 when it does not win.
// With line removal on, rows waiting to go leave at the first click, so the hint
// is read on the board without them.
int GreedyMoves(const Game& start, bool autoDelete) {
  Game game = start.WithoutMoves();
  const Clock::time_point end = Clock::now() + kBudget;
  int moves = 0;
  while (game.RecountLeft() > 0) {
    if (Clock::now() >= end) return -1;
    Game settled = game.WithoutMoves();
    if (autoDelete) settled.RemoveClearedRows();
    if (const auto pair = settled.Hint()) {
      Click(game, autoDelete, pair->first);
      Click(game, autoDelete, pair->second);
    } else if (game.AddAllowed() && game.FillFitsBoard()) {
      game.FillMore();
    } else {
      return -1;
    }
    ++moves;
  }
  return moves;
}

struct Outcome {
  std::int64_t inPlay = 0;
  bool won = false;  // a plan that replays to a win
  bool replayFailed = false;
  bool proven = false;
  double firstPlan = 0;  // seconds
  int pairs = 0;
  int fills = 0;
  int greedyMoves = -1;

  int Length() const { return pairs + fills; }
};

Outcome Run(const Game& game, bool autoDelete, std::chrono::milliseconds budget) {
  SolveLimits limits;
  limits.time = budget;
  const SolveResult r = Solve(game, autoDelete, limits);
  Outcome o;
  o.inPlay = game.RecountLeft();
  if (r.status == SolveStatus::Found) {
    o.won = ReplayWins(game, autoDelete, r.plan);
    o.replayFailed = !o.won;
  }
  o.proven = o.won && r.provenShortest;
  o.firstPlan = Seconds(r.firstPlanAfter).count();
  o.pairs = r.plan.Pairs();
  o.fills = r.plan.Fills();
  return o;
}

template <class T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A plan's length over the shortest known for its position: the stored or longer
// search's, or its own when that is shorter.
double LengthRatio(int length, int reference) { return static_cast<double>(length) / std::min(length, reference); }

// The lengths of the plans a long search found for the generated positions, by
// position (reference-60s.txt, as --reference printed them): the numbers in play
// tell whether the file still matches the positions; -1: no plan, or no line.
struct Reference {
  std::int64_t inPlay = -1;
  int length = -1;
  int seconds = 0;  // how long the search ran
};

std::optional<std::vector<Reference>> StoredReference() {
  FILE* file = std::fopen(ORV_SOLVER_REFERENCE, "r");
  if (!file) return std::nullopt;
  std::vector<Reference> stored(kPositions);
  char line[256];
  while (std::fgets(line, sizeof line, file)) {
    int i = 0, quickLength = 0, seconds = 0, length = 0;
    long long inPlay = 0;
    char quick[8], best[8];
    if (std::sscanf(line, " %d: %lld in play; 1 s: %7s %d moves; %d s: %7s %d moves", &i, &inPlay, quick, &quickLength,
                    &seconds, best, &length) != 7 ||
        i < 0 || i >= kPositions)
      continue;
    stored[static_cast<std::size_t>(i)] = {inPlay, std::strcmp(best, "plan") == 0 ? length : -1, seconds};
  }
  std::fclose(file);
  return stored;
}

// The target on plan lengths: the median of LengthRatio against the stored plans.
void ReferenceRow(const std::vector<Outcome>& outcomes) {
  const std::optional<std::vector<Reference>> stored = StoredReference();
  if (!stored) {
    Out("plan lengths against the stored search: %s cannot be read\n", ORV_SOLVER_REFERENCE);
    return;
  }
  std::vector<double> ratios;
  int differ = 0;
  int seconds = 0;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    const Reference& r = (*stored)[i];
    seconds = std::max(seconds, r.seconds);
    if (r.inPlay != outcomes[i].inPlay) ++differ;
    else if (outcomes[i].won && r.length > 0) ratios.push_back(LengthRatio(outcomes[i].Length(), r.length));
  }
  if (differ > 0)
    Out("plan lengths against the stored search: %d of the positions stored in reference-60s.txt differ from the "
        "generated ones; run --reference 60 again\n",
        differ);
  else
    Out("plan length within 1 s over the shortest of it and the %d s search (stored in reference-60s.txt), median "
        "over %zu positions with both: %.2f (target 1.2)\n",
        seconds, ratios.size(), Median(ratios));
}

template <class T>
T Percentile90(std::vector<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[values.size() * 9 / 10];
}

void Row(const char* name, const std::vector<Outcome>& outcomes) {
  std::vector<double> first;
  std::vector<int> pairs, fills;
  int won = 0, greedy = 0, proven = 0;
  for (const Outcome& o : outcomes) {
    won += o.won;
    greedy += o.greedyMoves >= 0;
    proven += o.proven;
    if (!o.won) continue;
    first.push_back(o.firstPlan * 1000);
    pairs.push_back(o.pairs);
    fills.push_back(o.fills);
  }
  const int n = static_cast<int>(outcomes.size());
  Out("%-14s %9d %6d %5.0f%% %7d %8d %9.0f %9.0f %7d %7d\n", name, n, won, n ? 100.0 * won / n : 0.0, greedy, proven,
      Median(first), Percentile90(first), Median(pairs), Median(fills));
}

void GeneratedRuns(const std::vector<Generated>& positions) {
  std::printf("%d positions after 10, 30, 60 and 100 random moves from the opening (seed %u), line removal on for\n"
              "half; each searched for 1 s on one thread, and played by the greedy player for 1 s\n",
              kPositions, kSeed);
  std::vector<Outcome> outcomes;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Generated& p = positions[i];
    Outcome o = Run(p.game, p.autoDelete, kBudget);
    o.greedyMoves = GreedyMoves(p.game, p.autoDelete);
    std::printf("  %3zu: %4lld in play, %s", i, static_cast<long long>(o.inPlay), o.won ? "won" : "no plan");
    if (o.won) std::printf(" after %.3f s, %d pairs %d fills%s", o.firstPlan, o.pairs, o.fills, o.proven ? ", shortest" : "");
    std::printf("; greedy %s%s\n", o.greedyMoves >= 0 ? "won" : "lost", o.replayFailed ? "; REPLAY FAILED" : "");
    outcomes.push_back(o);
  }

  Out("\nThe solver on %d positions reached by random play, 1 s each, one thread\n", kPositions);
  Out("%-14s %9s %6s %6s %7s %8s %9s %9s %7s %7s\n", "in play", "positions", "won", "", "greedy", "shortest",
      "first ms", "p90 ms", "pairs", "fills");
  const std::array<std::pair<std::int64_t, std::int64_t>, 4> sizes{{{1, 50}, {51, 150}, {151, 300}, {301, 100000}}};
  for (const auto& [low, high] : sizes) {
    std::vector<Outcome> part;
    for (const Outcome& o : outcomes)
      if (o.inPlay >= low && o.inPlay <= high) part.push_back(o);
    const std::string name = high > 1000 ? std::to_string(low) + " and more" : std::to_string(low) + "-" + std::to_string(high);
    Row(name.c_str(), part);
  }
  Row("all", outcomes);
  int greedyOnly = 0, replayFailed = 0;
  for (const Outcome& o : outcomes) {
    greedyOnly += o.greedyMoves >= 0 && !o.won;
    replayFailed += o.replayFailed;
  }
  Out("(won: a plan that replays to a win; first ms and p90 ms: time to the first plan, median and 90th percentile;\n"
      " pairs and fills: median of the plans. Targets: 95%% won, none that the greedy player wins lost.)\n");
  Out("won by the greedy player but not by the solver: %d; plans that did not replay to a win: %d\n", greedyOnly,
      replayFailed);
  ReferenceRow(outcomes);
}

void OpeningRuns() {
  Out("\nThe new game's opening: the shortest plan and when it is proven (target 0.3 s)\n");
  for (bool autoDelete : {false, true}) {
    SolveLimits limits;
    limits.time = std::chrono::seconds(10);
    const Game game = Opening();
    const SolveResult r = Solve(game, autoDelete, limits);
    const bool won = r.status == SolveStatus::Found && ReplayWins(game, autoDelete, r.plan);
    Out("line removal %-3s: %d pairs %d fills, %s after %.3f s, first plan after %.3f s%s\n", autoDelete ? "on" : "off",
        r.plan.Pairs(), r.plan.Fills(), r.provenShortest ? "proven shortest" : "not proven",
        Seconds(r.elapsed).count(), Seconds(r.firstPlanAfter).count(), won ? "" : "  REPLAY FAILED");
  }
}

// The opening with a first pair gone, then filled until it holds `inPlay` numbers or more.
Game FilledOpening(std::int64_t inPlay) {
  Game game = Opening();
  game.OnCellSelected(0, 0);
  game.OnCellSelected(0, 1);
  while (game.RecountLeft() < inPlay) game.FillMore();
  return game;
}

// Random moves (as the generated positions) with no bound on the fills, until the
// board holds `inPlay` numbers or more.
Game PlayedUntil(std::int64_t inPlay, std::uint32_t seed) {
  std::mt19937 random(seed);
  Game game = Opening();
  while (game.RecountLeft() < inPlay) {
    const auto pairs = test::RemovablePairs(game);
    const bool fillOffered = game.AddAllowed() && game.FillFitsBoard();
    if (pairs.empty() && !fillOffered) break;
    const std::size_t pick = random() % (pairs.size() + (fillOffered ? 1 : 0));
    if (pick == pairs.size()) {
      game.FillMore();
    } else {
      Click(game, false, pairs[pick].first);
      Click(game, false, pairs[pick].second);
    }
  }
  return game;
}

void LargeRuns() {
  Out("\nLarge boards, 10 s each (target: a plan)\n");
  const auto run = [](const std::string& what, const Game& game) {
    const Clock::time_point start = Clock::now();
    const Outcome o = Run(game, false, kLargeBudget);
    const double elapsed = Seconds(Clock::now() - start).count();
    if (o.won)
      Out("%-34s %6lld in play: a plan after %.2f s, %d pairs %d fills; answered after %.2f s\n", what.c_str(),
          static_cast<long long>(o.inPlay), o.firstPlan, o.pairs, o.fills, elapsed);
    else
      Out("%-34s %6lld in play: no plan%s; answered after %.2f s\n", what.c_str(), static_cast<long long>(o.inPlay),
          o.replayFailed ? " (REPLAY FAILED)" : "", elapsed);
    return o.won;
  };
  run("the opening filled", FilledOpening(1000));
  int won = run("random play", PlayedUntil(1000, 1)) ? 1 : 0;
  run("the opening filled", FilledOpening(10000));
  int wonLarge = run("random play", PlayedUntil(10000, 1)) ? 1 : 0;
  // Whether a random-play board is won depends much on the board: a few more of
  // them show the rate.
  for (std::uint32_t seed = 2; seed <= kRandomBoards; ++seed)
    won += run("random play, seed " + std::to_string(seed), PlayedUntil(1000, seed)) ? 1 : 0;
  Out("random play until 1,000 numbers or more, seeds 1 to %u: %d won\n", kRandomBoards, won);
  for (std::uint32_t seed = 2; seed <= kRandomBoards; ++seed)
    wonLarge += run("random play, seed " + std::to_string(seed), PlayedUntil(10000, seed)) ? 1 : 0;
  Out("random play until 10,000 numbers or more, seeds 1 to %u: %d won\n", kRandomBoards, wonLarge);
}

void ReferenceRuns(double seconds, int first, int count) {
  const std::vector<Generated> positions = GeneratedPositions();
  std::vector<double> ratios;
  for (int i = first; i < std::min(first + count, kPositions); ++i) {
    const Generated& p = positions[static_cast<std::size_t>(i)];
    const Outcome quick = Run(p.game, p.autoDelete, kBudget);
    const Outcome best = Run(p.game, p.autoDelete, std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
    std::printf("  %3d: %4lld in play; 1 s: %s %d moves; %.0f s: %s %d moves\n", i, static_cast<long long>(quick.inPlay),
                quick.won ? "plan" : "none", quick.Length(), seconds, best.won ? "plan" : "none", best.Length());
    if (quick.won && best.won) ratios.push_back(LengthRatio(quick.Length(), best.Length()));
  }
  std::printf("plan length within 1 s over the best of 1 s and %.0f s, median over %zu positions with both: %.2f "
              "(target 1.2)\n",
              seconds, ratios.size(), Median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as soon as it is known
  if (argc > 2 && std::strcmp(argv[1], "--reference") == 0) {
    ReferenceRuns(std::atof(argv[2]), argc > 3 ? std::atoi(argv[3]) : 0, argc > 4 ? std::atoi(argv[4]) : kPositions);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--large") == 0) {
    LargeRuns();
    std::printf("peak memory: %ld KiB\n", PeakKiB());
    return 0;
  }
  GeneratedRuns(GeneratedPositions());
  OpeningRuns();
  LargeRuns();
  Out("peak memory: %ld KiB\n", PeakKiB());
  if (const char* path = std::getenv("ORV_SOLVER_TABLE")) {
    if (FILE* f = std::fopen(path, "w")) {
      std::fputs(g_table.c_str(), f);
      std::fclose(f);
    }
  }
}
