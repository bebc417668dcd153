#include "Deal.h"

#include <functional>

#include "ExactSearch.h"
#include "PlanWriter.h"
#include "SearchBoard.h"
#include "SplitMix64.h"
#include "StageBeam.h"

namespace orv {

namespace {

// A candidate whose plays need more numbers in play than this is passed over:
// its plans would be hundreds of fills long.
constexpr int kMostInPlay = 300;
// The par's proof holds for plans within this, as the solver's own does.
constexpr int kMostInPlayToProve = 1000;
constexpr std::size_t kBoardBytes = std::size_t{32} << 20;
constexpr std::size_t kTableBytes = std::size_t{8} << 20;
// The search that decides whether a candidate can be won: the greedy player,
// then beams each four times the work of the one before, looking only for plans
// of at most kMostFills fills and giving up after kMostMoves pairs played. Both
// bounds count moves, not time, so every machine passes over the same candidates.
constexpr int kBeamLevels = 4;
constexpr int kMostFills = 10;
constexpr std::uint64_t kMostMoves = 4'000'000;
constexpr std::uint32_t kMostCandidates = 64;
// The par's search: positions it may visit before the par counts as unknown.
constexpr std::uint64_t kParPositions = 600'000;

const std::function<bool()> kNeverStop = [] { return false; };

Game OpeningGame(const Opening& opening) {
  Game game;
  game.TakeDelSymbol('X');
  game.NewGame(opening);
  return game;
}

StageBeam::Params Level(int level) {
  StageBeam::Params p;
  p.boardBytes = kBoardBytes;
  p.maxInPlay = kMostInPlay;
  p.seed = static_cast<std::uint64_t>(level);
  if (level == 0) return p;
  p.earliestPercent = 70;
  p.width = 4 << (level - 1);
  p.plays = 8 << (level - 1);
  return p;
}

struct Found {
  std::vector<SearchBoard::Step> steps;
  Cost cost;
};

std::optional<Found> FirstPlan(const SearchBoard& board) {
  StageBeam beam;
  std::uint64_t moves = 0;
  for (int level = 0; level < kBeamLevels && moves < kMostMoves; ++level) {
    // Asked every 256 moves of a play: at the same moves on every machine.
    std::uint64_t asked = 0;
    const std::function<bool()> outOfMoves = [&] { return moves + 256 * ++asked >= kMostMoves; };
    const StageBeam::Result r = beam.Run(board, Level(level), Cost{kMostFills + 1, 0}, outOfMoves);
    moves += r.moves;
    if (r.found) return Found{r.plan, r.cost};
  }
  return std::nullopt;
}

std::optional<Cost> Par(SearchBoard& board, Cost known) {
  ExactSearch exact(board, kTableBytes, {kMostInPlayToProve, false});
  // One pair more than the known plan: the search finds it or a cheaper one.
  const Cost bound{known.fills, known.pairs + 1};
  if (exact.Run(bound, kParPositions, kNeverStop) != ExactSearch::Outcome::Finished) return std::nullopt;
  if (!exact.Proven() || !exact.Found()) return std::nullopt;
  return exact.PlanCost();
}

}  // namespace

namespace deal {

Opening Candidate(std::uint32_t number, std::uint32_t candidate) {
  SplitMix64 random((std::uint64_t{number} << 32) | candidate);
  Opening opening{};
  for (char& digit : opening) digit = static_cast<char>('1' + (((random.Next() >> 32) * 9) >> 32));
  return opening;
}

// Days from 1 March of year 0 (a proleptic Gregorian count) mixed into the range.
std::uint32_t DailyNumber(int year, int month, int day) {
  const int y = month <= 2 ? year - 1 : year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const auto days = static_cast<std::uint64_t>(static_cast<std::int64_t>(era) * 146097 + dayOfEra);
  SplitMix64 random(days);
  return kFirstNumber + static_cast<std::uint32_t>(random.Next() % (kLastNumber - kFirstNumber + 1));
}

}  // namespace deal

DealtGame DealGame(std::uint32_t number, bool withPar) {
  DealtGame dealt;
  dealt.number = number;
  for (std::uint32_t candidate = 0; candidate < kMostCandidates; ++candidate) {
    const Opening opening = deal::Candidate(number, candidate);
    const Game game = OpeningGame(opening);
    SearchBoard board(game, true, kBoardBytes / SearchBoard::kBytesPerCell);
    const std::optional<Found> found = FirstPlan(board);
    if (!found) continue;
    dealt.opening = opening;
    dealt.candidate = candidate;
    dealt.plan = PlanWriter(game, true).Write(found->steps);
    if (withPar) dealt.par = Par(board, found->cost);
    return dealt;
  }
  // Never seen: about one candidate in thirteen is passed over. The classic start
  // can be won, and is the same everywhere.
  dealt.opening = ClassicOpening();
  dealt.candidate = kMostCandidates;
  const Game game = OpeningGame(dealt.opening);
  SearchBoard board(game, true, kBoardBytes / SearchBoard::kBytesPerCell);
  if (const std::optional<Found> found = FirstPlan(board)) {
    dealt.plan = PlanWriter(game, true).Write(found->steps);
    if (withPar) dealt.par = Par(board, found->cost);
  }
  return dealt;
}

std::optional<Cost> ProvenPar(const Opening& opening) {
  const Game game = OpeningGame(opening);
  SearchBoard board(game, true, kBoardBytes / SearchBoard::kBytesPerCell);
  const std::optional<Found> found = FirstPlan(board);
  if (!found) return std::nullopt;
  return Par(board, found->cost);
}

}  // namespace orv
