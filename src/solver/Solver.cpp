#include "Solver.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "BandSweep.h"
#include "Errors.h"
#include "ExactSearch.h"
#include "PlanWriter.h"
#include "SearchBoard.h"
#include "StageBeam.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;
using Step = SearchBoard::Step;

// The first cell in play that holds no digit: it can never be removed.
std::optional<Cell> FindCellWithoutDigit(const Game& game) {
  const GameState& s = game.State();
  const Board& board = game.Board();
  const int rows = s.LastRow + 1;
  for (int row = board.NextRowInPlay(0, rows, s.DelSymbol); row < rows;
       row = board.NextRowInPlay(row + 1, rows, s.DelSymbol))
    for (int col = 0; col < Board::kColumns; ++col) {
      const CellText text = board.Cell(col, row);
      if (text && text != s.DelSymbol && !DigitValue(*text)) return Cell{col, row};
    }
  return std::nullopt;
}

// A pair the player left half-chosen is closed by a click that removes nothing:
// the same cell again, or the corner when that cell has left the board.
std::vector<PlanMove> ClosePendingPair(Game& root, bool autoDelete) {
  const GameState& s = root.State();
  if (s.ClickPhase != ClickPhase::FirstChosen) return {};
  const Cell cell = s.FirstRow <= s.LastRow ? Cell{s.FirstCol, s.FirstRow} : Cell{0, 0};
  root.OnCellSelected(cell.col, cell.row);
  if (autoDelete) root.RemoveClearedRows();
  return {PlanMove::Click(cell)};
}

// The best plan so far, shared by the searches.
class Best {
public:
  explicit Best(Clock::time_point start) : m_start(start) {}

  void Offer(const std::vector<Step>& steps, Cost cost) {
    std::lock_guard lock(m_mutex);
    if (m_found && !(cost < m_cost)) return;
    if (!m_found) m_firstAfter = Clock::now() - m_start;
    m_found = true;
    m_cost = cost;
    m_steps = steps;
  }
  // The cost a new plan must beat (a cost no plan reaches when none is known).
  Cost ToBeat() const {
    std::lock_guard lock(m_mutex);
    return m_found ? m_cost : Cost{1 << 30, 0};
  }
  bool Found() const {
    std::lock_guard lock(m_mutex);
    return m_found;
  }
  std::vector<Step> Steps() const {
    std::lock_guard lock(m_mutex);
    return m_steps;
  }
  Clock::duration FirstAfter() const {
    std::lock_guard lock(m_mutex);
    return m_firstAfter;
  }

private:
  Clock::time_point m_start;
  mutable std::mutex m_mutex;
  bool m_found = false;
  Cost m_cost;
  std::vector<Step> m_steps;
  Clock::duration m_firstAfter{};
};

// The search for plans by levels: the greedy player first, then beams each four
// times the work of the one before, each with its own random choices.
StageBeam::Params Level(int level, std::uint64_t seed, std::size_t boardBytes, int maxInPlay) {
  StageBeam::Params p;
  p.boardBytes = boardBytes;
  p.maxInPlay = maxInPlay;
  p.seed = seed;
  if (level == 0) return p;  // the greedy player
  // Measured on the bench's positions: of 50 to 90, 60 to 70 won the most.
  p.earliestPercent = 70;
  p.width = 4 << std::min(level - 1, 16);
  p.plays = 8 << std::min(level - 1, 16);
  return p;
}

// Positions the shortest-plan search may visit in its n-th run: the runs double,
// each starting again with the table's help, so a position it cannot finish
// costs the search for plans no more than a part of the time.
std::uint64_t ExactBudget(int run) { return std::uint64_t{20'000} << std::min(run, 30); }

constexpr std::int64_t kLeastBeamInPlay = 1000;
// Plans of more steps are checked as soon as they are found (see checkEarly).
constexpr std::size_t kLongPlan = 20'000;
// Better plans of at most this many steps are handed on as they are found.
constexpr std::size_t kMostStepsReported = 4'096;
// Past this many fills a greedy descent has stopped finding smaller positions.
constexpr int kMostDescentFills = 64;
constexpr std::int64_t kMostInPlayToProve = 80;
constexpr std::int64_t kMostInPlayToGlance = 1000;
// Below the least a beam from the root wins as often as from a swept stage's end,
// and with shorter plans (measured on the bench's positions with sweeps from 150
// and from 300 numbers on). Up to the most, random-play boards of about 2,500
// numbers are won 5 times in 6 in 10 s, of 4,400 4 times, of 7,000 4 times and of
// 10,000 to 17,000 9 to 11 times in 12, from run to run; past it a sweep that
// fits the time is narrow.
constexpr std::int64_t kLeastInPlayToSweep = 500;
constexpr std::int64_t kMostInPlayToSweep = 20'000;
// A descent's end with fewer numbers is left to the beams.
constexpr int kLeastToSweepAgain = 40;

// The greedy player's stages from the root, each played until no pair is left:
// the steps to the end of the stage that left the fewest numbers in play. On a
// board of repeated blocks the greedy player shrinks the board stage after stage
// where random choices break the blocks apart and make it grow; from the smallest
// end a beam has a board of a few hundred numbers to clear. Nothing unless the
// descent at least halves what the first stage leaves: a beam from the root finds
// the shorter plans, and on a board that greedy play does not shrink it finds them
// as soon.
struct Descent {
  std::vector<Step> steps;
  Cost cost;
};

std::optional<Descent> Descend(const SearchBoard& root, int maxInPlay, const std::function<bool()>& stop) {
  SearchBoard board(root);
  board.Forget();
  std::vector<Step> steps;
  Cost cost;
  std::optional<Descent> best;
  int fewest = board.InPlay();
  int firstStage = 0;
  for (;;) {
    while (board.PairCount() > 0) {
      const Step pair = board.FirstPair();
      board.Apply(pair);
      board.Forget();
      steps.push_back(pair);
      ++cost.pairs;
      if ((cost.pairs & 1023) == 0 && stop()) return best;
    }
    if (board.InPlay() == 0) return best;  // the greedy player's win, which the search finds itself
    if (cost.fills == 0) firstStage = board.InPlay();
    if (board.InPlay() < fewest) {
      fewest = board.InPlay();
      if (2 * fewest <= firstStage) best = Descent{steps, cost};
    }
    if (board.InPlay() > 2 * fewest || cost.fills >= kMostDescentFills || stop() ||
        board.CanFill() != SearchBoard::FillRefusal::None || board.InPlay() + board.FillSize() > maxInPlay)
      return best;
    board.Apply(Step::Fill());
    board.Forget();
    steps.push_back(Step::Fill());
    ++cost.fills;
  }
}

// The width at which a sweep of `plays` plays a band from each board takes about
// `budget`. Measured at the full width: about 0.03 s on 1,000 to 1,500 numbers,
// growing with the numbers in play to the power 1.5 at most, and in proportion to
// the plays.
int SweepWidth(std::int64_t inPlay, std::chrono::milliseconds budget, int plays, int most) {
  const double fullWidthSeconds = 0.03 * std::pow(static_cast<double>(inPlay) / 1300.0, 1.5);
  const SweepParams full;
  const double width = full.width * full.plays / plays * static_cast<double>(budget.count()) / 1'000.0 / fullWidthSeconds;
  return static_cast<int>(std::clamp(width, 1.0, static_cast<double>(most)));
}

// The widths of a descent's stages in a search of `time`. The first sweep takes
// about an eighth of the time: on boards of 10,000 numbers a narrower one wins
// less (measured before ends were swept again: a sixteenth won 3 of 12 boards, an
// eighth or a fifth 5). Each later stage takes about a thirty-second, twice that
// for each stage since a smaller end. The later ends are small: of four ends of
// 230 to 400 numbers that the beams did not win in 4 s, stages down to 40 numbers
// won 2 at a width of 1,024 and 3 at 4,096; there the sweep's memory bounds the
// width before the most here does. The most widths of the first stage and the
// later ones, measured on 12 boards of 10,000 numbers, two searches at a time:
// 128 and 4,096 won 9; 512 and 4,096 10; 128 and 16,384 10; 512 and 16,384 11;
// 1,024 and 16,384 10; 512 and 65,536 10.
int DescentWidth(const DescentParams& params, int inPlay, bool first, int sinceSmaller, std::chrono::milliseconds time) {
  if (first) return SweepWidth(inPlay, time / 8, params.sweep.plays, 512);
  return SweepWidth(inPlay, time / 32 * (1 << std::min(sinceSmaller, 8)), params.refilledPlays, 16'384);
}

// The best plan's tail, searched again from the position after one of its fills
// (the last first, then earlier ones in turn) with the round's width: a cheaper
// tail makes a cheaper plan, and a tail is a smaller search than the whole. The
// pairs played so far from the root stay as they are.
std::uint64_t ImproveTail(const SearchBoard& root, Best& best, StageBeam::Params params, int round,
                          const std::function<bool()>& stop, StageBeam& beam) {
  if (!best.Found()) return 0;
  const std::vector<Step> steps = best.Steps();
  std::vector<std::size_t> afterFill;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].IsFill()) afterFill.push_back(i + 1);
  if (afterFill.empty()) return 0;
  const std::size_t at = afterFill[afterFill.size() - 1 - static_cast<std::size_t>(round) % afterFill.size()];
  SearchBoard tail(root);
  Cost played;
  for (std::size_t i = 0; i < at; ++i) {
    tail.Apply(steps[i]);
    if (steps[i].IsFill()) ++played.fills;
    else ++played.pairs;
  }
  const SearchBoard::Compaction compact = tail.Compacted();
  const Cost toBeat = best.ToBeat();
  params.seed += 1u << 20;
  const StageBeam::Result r =
      beam.Run(compact.board, params, {toBeat.fills - played.fills, toBeat.pairs - played.pairs}, stop);
  if (r.found) {
    std::vector<Step> plan(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at));
    for (const Step& step : r.plan) plan.push_back(compact.ToOriginal(step));
    best.Offer(plan, {played.fills + r.cost.fills, played.pairs + r.cost.pairs});
  }
  return r.moves;
}

}  // namespace

SolveResult Solve(const Game& game, bool autoDelete, const SolveLimits& limits, const std::atomic<bool>* cancel) {
  SolveResult result;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + limits.time;
  const auto finish = [&](SolveStatus status) {
    result.status = status;
    result.elapsed = Clock::now() - start;
    return result;
  };

  if (const auto cell = FindCellWithoutDigit(game)) {
    result.reason = NoWinReason::CellWithoutDigit;
    result.cell = *cell;
    return finish(SolveStatus::NoWin);
  }
  Game root = game.WithoutMoves();
  std::vector<PlanMove> prefix;
  try {
    prefix = ClosePendingPair(root, autoDelete);
  } catch (const OrvError&) {
    // The half-chosen cell holds no digit; the scan above has said so already.
  }
  const std::int64_t inPlay = root.RecountLeft();
  if (inPlay == 0) {
    // Nothing is left in play: any click wins.
    result.plan.moves = {PlanMove::Click({0, 0})};
    result.provenShortest = true;
    return finish(SolveStatus::Found);
  }
  // A board that would not leave room to play on is not searched.
  const std::size_t cellRoom = limits.boardBytes / SearchBoard::kBytesPerCell;
  if (static_cast<std::size_t>(inPlay) > cellRoom / 10) return finish(SolveStatus::TimedOut);

  // Writing the plan and replaying it to check it need a moment of their own.
  // A long plan takes longer: the end moves earlier once one has been checked (below).
  std::atomic<Clock::rep> searchEnd{(deadline - limits.time / 16).time_since_epoch().count()};
  const auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
  const auto searchEndTime = [&] { return Clock::time_point(Clock::duration(searchEnd.load(std::memory_order_relaxed))); };
  const std::function<bool()> stop = [&] { return cancelled() || Clock::now() >= searchEndTime(); };

  SearchBoard board(root, autoDelete, cellRoom);
  Best best(start);
  std::atomic<std::uint64_t> moves{0};
  std::atomic<bool> done{false};
  // The searches for plans beside the first thread: each its own board and random choices.
  const int helpers = std::max(limits.threads, 1) - 1;
  const std::size_t beamBytes = limits.boardBytes / static_cast<std::size_t>(helpers + 1);

  // Where the searches for plans start: the end of a greedy descent where that
  // found a much smaller board, and the root, in turn; a plan from the descent's
  // end is the descent's steps and its own.
  struct Start {
    const SearchBoard* board;
    const SearchBoard::Compaction* compaction;  // of the board the steps lead to; none at the root
    std::vector<Step> steps;
    Cost played;
    int inPlay;  // no beam from it fills past this
    int level = 0;
    Clock::duration lastBeam{};
  };
  // A beam whose positions grow past a few times the board's numbers is lost:
  // the time is better spent on the next one.
  const auto beamInPlay = [&](const SearchBoard& from) {
    return static_cast<int>(
        std::min<std::size_t>(std::max<std::int64_t>(3 * std::int64_t{from.InPlay()}, kLeastBeamInPlay), cellRoom / 10));
  };
  std::vector<Start> starts;
  std::optional<SearchBoard::Compaction> descended;
  if (const std::optional<Descent> descent =
          Descend(board, static_cast<int>(std::min<std::size_t>(cellRoom / 10, std::numeric_limits<int>::max())), stop)) {
    descended = board.CompactedAfter(descent->steps);
    starts.push_back({&descended->board, &*descended, descent->steps, descent->cost, beamInPlay(descended->board)});
  }
  // On a large board a stage played band by band leaves far fewer numbers than
  // whole plays (on random-play boards of 1,000 to 1,900 numbers a tenth of the
  // board on average, where the greedy player leaves four tenths). An end that is
  // still large is filled and swept again, and a beam from the smallest end has
  // the fewest numbers to clear: it is searched first. An end that no beam wins
  // from soon is seldom won from later; another sweep, with other choices, takes
  // its place (the ends stay: a helper thread may be on one).
  std::deque<SearchBoard::Compaction> swept;
  Clock::duration sweepTook{};
  Clock::time_point lastSweep{};
  // A board with no pair left, as a player who asks for help often has, is swept
  // after its fill.
  const auto sweepable = [](std::int64_t n) { return n >= kLeastInPlayToSweep && n <= kMostInPlayToSweep; };
  std::optional<SearchBoard> filled;
  if (board.PairCount() == 0 && sweepable(std::int64_t{board.InPlay()} + board.FillSize()) &&
      board.CanFill() == SearchBoard::FillRefusal::None) {
    filled.emplace(board);
    filled->Apply(Step::Fill());
    filled->Forget();
  }
  const SearchBoard& sweepFrom = filled ? *filled : board;
  const auto sweep = [&](std::uint64_t seed) -> std::optional<Start> {
    DescentParams params;
    params.sweep.boardBytes = beamBytes;
    params.sweep.seed = seed;
    params.width = [&](int n, bool first, int sinceSmaller) {
      return DescentWidth(params, n, first, sinceSmaller, limits.time);
    };
    params.leastToFill = kLeastToSweepAgain;
    params.mostInPlay = static_cast<int>(kMostInPlayToSweep);
    params.stageTime = limits.time / 4;
    const Clock::time_point began = Clock::now();
    // Its later stages and bred ends are what wins the largest boards, and they
    // come late: on the random-play board of 1,000 numbers whose stages hold near
    // 300, ends bred from the first stage's came below 40 numbers after 3 to 14 s
    // on one machine. The beams from a few dozen numbers win within a second.
    const Clock::time_point descentEnd = began + limits.time * 17 / 20;
    const std::optional<SweptDescent> descent =
        SweepDown(sweepFrom, params, [&] { return stop() || Clock::now() >= descentEnd; });
    lastSweep = Clock::now();
    sweepTook = lastSweep - began;
    if (!descent) return std::nullopt;
    std::vector<Step> steps = filled ? std::vector<Step>{Step::Fill()} : std::vector<Step>{};
    steps.insert(steps.end(), descent->steps.begin(), descent->steps.end());
    const Cost played{descent->fills + (filled ? 1 : 0),
                      static_cast<std::int32_t>(descent->steps.size()) - descent->fills};
    if (descent->inPlay == 0) {
      best.Offer(steps, played);
      return std::nullopt;
    }
    const SearchBoard::Compaction& end = swept.emplace_back(board.CompactedAfter(steps));
    return Start{&end.board, &end, std::move(steps), played, beamInPlay(end.board)};
  };
  const bool sweeps = sweepFrom.PairCount() > 0 && sweepable(sweepFrom.InPlay());
  bool sweptFirst = false;  // starts.front() is a swept stage's end
  if (sweeps)
    if (std::optional<Start> s = sweep(0)) {
      starts.insert(starts.begin(), std::move(*s));
      sweptFirst = true;
    }
  // On a large board a beam from the root costs seconds and finds nothing the
  // descent's end does not: random pairs break the blocks the descent lives on.
  if (starts.empty() || inPlay <= kMostInPlayToGlance) starts.push_back({&board, nullptr, {}, {}, beamInPlay(board)});
  const auto run = [&](StageBeam& beam, const Start& from, int level, std::uint64_t seed,
                       const std::function<bool()>& until) {
    const Cost c = best.ToBeat();
    const StageBeam::Result r = beam.Run(*from.board, Level(level, seed, beamBytes, from.inPlay),
                                         {c.fills - from.played.fills, c.pairs - from.played.pairs}, until);
    moves += r.moves;
    if (!r.found) return;
    std::vector<Step> plan = from.steps;
    for (const Step& step : r.plan) plan.push_back(from.compaction ? from.compaction->ToOriginal(step) : step);
    best.Offer(plan, {from.played.fills + r.cost.fills, from.played.pairs + r.cost.pairs});
  };

  std::vector<std::thread> threads;
  for (int t = 1; t <= helpers; ++t) {
    // Its own copy of each start: a board is searched by one thread only.
    std::vector<std::unique_ptr<SearchBoard>> own;
    std::vector<Start> mine = starts;
    for (Start& s : mine) s.board = own.emplace_back(std::make_unique<SearchBoard>(*s.board)).get();
    threads.emplace_back([&, t, own = std::move(own), mine = std::move(mine)] {
      StageBeam beam;
      for (int level = 1; !stop() && !done; ++level)
        run(beam, mine[static_cast<std::size_t>(level) % mine.size()], level, 1000 * t + level,
            [&] { return stop() || done; });
    });
  }

  ExactSearch exact(board, limits.tableBytes, {limits.maxInPlay, limits.fillOnlyWhenStuck});
  bool exactDone = false;
  bool noWin = false;
  std::optional<std::vector<Step>> provenPlan;
  // The plan written and replayed through the engine, with the cost it had. On a
  // large board that takes seconds (with line removal each click moves the rows
  // below it), so the first long plan is checked at once: the time it took, with
  // room for a longer one, is kept back for checking the best at the end, and the
  // plan checked is the answer when a better one cannot be.
  const auto write = [&](const std::vector<Step>& steps) -> std::optional<Plan> {
    Plan plan = PlanWriter(root, autoDelete).Write(steps, prefix);
    // A plan that does not replay to a win is a fault of the search; it is not shown.
    if (!ReplayWins(game, autoDelete, plan)) return std::nullopt;
    return plan;
  };
  std::optional<std::pair<Plan, Cost>> checked;
  bool checkedOnce = false;
  const auto checkEarly = [&] {
    if (checkedOnce || !best.Found()) return;
    const std::vector<Step> steps = best.Steps();
    if (steps.size() < kLongPlan) return;
    checkedOnce = true;
    const Clock::time_point before = Clock::now();
    if (std::optional<Plan> plan = write(steps)) checked.emplace(std::move(*plan), best.ToBeat());
    const Clock::duration took = Clock::now() - before;
    const Clock::time_point end = std::min(searchEndTime(), deadline - 2 * took);
    searchEnd.store(end.time_since_epoch().count(), std::memory_order_relaxed);
  };

  // The player may see the best plan's next move long before the answer. Each
  // check takes time from the search: none for a long plan, nor when the last
  // one's time would run into the answer's.
  std::optional<Cost> reported;
  Clock::duration lastReportCheck{};
  const auto reportBetter = [&] {
    if (!limits.onBetterPlan || !best.Found() || (reported && !(best.ToBeat() < *reported))) return;
    const Cost cost = best.ToBeat();
    const std::vector<Step> steps = best.Steps();
    if (steps.size() > kMostStepsReported || Clock::now() + 2 * lastReportCheck >= searchEndTime()) return;
    const Clock::time_point before = Clock::now();
    const std::optional<Plan> plan = write(steps);
    lastReportCheck = Clock::now() - before;
    if (!plan) return;
    reported = cost;
    limits.onBetterPlan(*plan);
  };

  StageBeam beam;
  std::uint64_t sweepSeed = 0;
  // Measured on random-play boards of about 1,000 numbers: a tenth of the time
  // from each end wins as many as the whole time from one.
  const auto sweepDue = [&] {
    return sweeps && !best.Found() && Clock::now() - lastSweep >= std::max<Clock::duration>(3 * sweepTook, limits.time / 10);
  };
  const std::function<bool()> stopOrSweep = [&] { return stop() || sweepDue(); };
  for (int round = 0; !stop(); ++round) {
    reportBetter();
    if (sweepDue())
      if (std::optional<Start> s = sweep(++sweepSeed)) {
        if (sweptFirst) starts.front() = std::move(*s);
        else starts.insert(starts.begin(), std::move(*s));
        sweptFirst = true;
      }
    Start& from = starts[static_cast<std::size_t>(round) % starts.size()];
    // The next level when it can end in time, else the same level with new choices:
    // a beam cut off by the time leaves nothing.
    if (round >= static_cast<int>(starts.size()) && (from.level == 0 || Clock::now() + 4 * from.lastBeam <= searchEndTime()))
      ++from.level;
    const Clock::time_point beamStart = Clock::now();
    run(beam, from, from.level, static_cast<std::uint64_t>(round), stopOrSweep);
    from.lastBeam = Clock::now() - beamStart;
    checkEarly();
    reportBetter();
    if (from.level > 0 && !stop())
      moves += ImproveTail(board, best, Level(from.level, round, beamBytes, starts.back().inPlay), round, stop, beam);
    // Past a few dozen numbers the shortest-plan search cannot finish even its
    // first level; after a glance it leaves the time to the search for plans. On a
    // large board not even that: each level of its depth keeps the pairs it tries.
    if (exactDone || stop() || inPlay > kMostInPlayToGlance || (inPlay > kMostInPlayToProve && round >= 2)) continue;
    // One pair more than the best: of the plans as cheap as it, the first in the
    // search's order is the one kept, so a proven plan does not depend on the time.
    Cost bound = best.ToBeat();
    bound.pairs += 1;
    const ExactSearch::Outcome outcome = exact.Run(bound, ExactBudget(round), stop);
    if (outcome != ExactSearch::Outcome::Finished) continue;
    exactDone = true;
    noWin = exact.NoWin();
    if (noWin) break;
    if (!exact.Found()) continue;
    best.Offer(exact.Plan(), exact.PlanCost());
    if (exact.Proven()) {
      // Nothing better is left to look for.
      provenPlan = exact.Plan();
      break;
    }
  }
  done = true;
  for (std::thread& t : threads) t.join();
  result.positions = exact.Positions() + moves;
  result.tableBytes = exact.TableBytes();

  if (noWin && !best.Found()) {
    result.reason = NoWinReason::NoMovesLeft;
    return finish(SolveStatus::NoWin);
  }
  if (best.Found()) {
    result.firstPlanAfter = best.FirstAfter();
    std::optional<Plan> plan;
    if (checked && !provenPlan && checked->second == best.ToBeat()) plan = std::move(checked->first);
    else plan = write(provenPlan ? *provenPlan : best.Steps());
    const bool proven = plan && provenPlan;
    if (!plan && checked) plan = std::move(checked->first);
    if (plan) {
      result.plan = std::move(*plan);
      result.provenShortest = proven;
      return finish(cancelled() ? SolveStatus::Cancelled : SolveStatus::Found);
    }
  }
  return finish(cancelled() ? SolveStatus::Cancelled : SolveStatus::TimedOut);
}

}  // namespace orv
