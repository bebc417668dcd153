#include "BandSweep.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_set>

#include "BeamParts.h"
#include "SplitMix64.h"
#include "SweepBoard.h"

namespace orv {

namespace {

using Step = SearchBoard::Step;

// Plays the band's pairs until none is left: the hint's pair `earliestPercent`
// times in a hundred, else any, each as likely.
void PlayBand(SweepBoard& board, SplitMix64& random, int earliestPercent, std::vector<Step>& steps) {
  for (;;) {
    const std::vector<Step>& pairs = board.Pairs();
    if (pairs.empty()) return;
    Step pair = pairs.front();
    if (random.Below(100) >= static_cast<std::size_t>(earliestPercent)) pair = pairs[random.Below(pairs.size())];
    board.Apply(pair);
    steps.push_back(pair);
  }
}

}  // namespace

std::optional<SweptStage> SweepStage(const SearchBoard& root, const SweepParams& params,
                                     const std::function<bool()>& stop) {
  constexpr std::int32_t kEnd = std::numeric_limits<std::int32_t>::max();
  if (root.PairCount() == 0) return SweptStage{{}, root.InPlay()};
  const std::int32_t top = root.PosOf(root.FirstPair().first);  // nothing to play above it
  SweepBoard first(root);
  // The kept boards and the next band's, whole boards each.
  std::size_t width = std::clamp<std::size_t>(params.boardBytes / (2 * std::max<std::size_t>(first.Bytes(), 1)), 1,
                                              static_cast<std::size_t>(std::max(params.width, 1)));
  const auto began = std::chrono::steady_clock::now();
  const std::int32_t bands = (root.LastPos() / Board::kColumns - top / Board::kColumns) / params.bandRows + 1;
  std::size_t boardBands = 0;  // the bands played so far, a board's at a time
  SplitMix64 random(params.seed);
  BoardPoolOf<SweepBoard> spare;
  std::vector<NodeOf<SweepBoard>> beam;
  beam.push_back({std::make_unique<SweepBoard>(std::move(first)), nullptr});
  std::vector<Step> play;
  for (std::int32_t row = top / Board::kColumns + params.bandRows, band = 1;; row += params.bandRows, ++band) {
    if (stop()) return std::nullopt;
    const bool last = row * Board::kColumns > root.LastPos();
    const std::int32_t limit = last ? kEnd : row * Board::kColumns;
    const std::int32_t judged = last ? kEnd : limit - params.settledRows * Board::kColumns;
    BestEnds ends(width);  // the fewest numbers in play above the band
    boardBands += beam.size();
    std::unordered_set<std::uint64_t> seen;
    for (std::size_t n = 0; n < beam.size(); ++n) {
      SweepBoard& board = *beam[n].board;
      board.BeginBand(limit);
      // A band's pairs lie before its limit: what they take from above the judged
      // rows is counted from the pairs themselves.
      const int before = board.InPlayBefore(judged);
      for (int p = 0; p < params.plays; ++p) {
        play.clear();
        // Each kept play goes on once as the greedy player would.
        PlayBand(board, random, p == 0 ? 100 : params.earliestPercent, play);
        if (seen.insert(board.Key()).second) {
          int left = before;
          for (const Step& pair : play) left -= (board.PosOf(pair.first) < judged) + (board.PosOf(pair.second) < judged);
          if (const std::uint64_t tie = random.Next(); ends.Keeps(left, tie)) ends.Offer({left, tie, n, play});
        }
        board.Rewind();
      }
    }
    // A kept board goes on in place for the first play chosen from it; the others
    // copy it first, while it is as it was.
    std::vector<End> chosen = ends.Sorted();
    std::vector<NodeOf<SweepBoard>> next(chosen.size());
    std::vector<bool> goesOn(beam.size(), false);
    std::vector<bool> inPlace(chosen.size(), false);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      inPlace[i] = !goesOn[chosen[i].node];
      goesOn[chosen[i].node] = true;
      if (!inPlace[i]) next[i].board = spare.Copy(*beam[chosen[i].node].board);
    }
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      End& end = chosen[i];
      const NodeOf<SweepBoard>& from = beam[end.node];
      if (inPlace[i]) next[i].board = std::move(beam[end.node].board);
      for (const Step& step : end.steps) next[i].board->Apply(step);
      const Cost base = from.path ? from.path->cost : Cost{};
      const Cost cost{0, base.pairs + static_cast<std::int32_t>(end.steps.size())};
      next[i].path = std::make_shared<Path>(from.path, std::move(end.steps), cost);
    }
    spare.Take(beam, width);
    beam = std::move(next);
    if (last) return SweptStage{StepsOf(beam.front().path.get()), beam.front().board->InPlay()};
    // Late for the time at the pace so far, a board's band at a time: the bands left
    // get the width that fits what is left of it (on a machine slower than the
    // widths were measured on, or a busy one).
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
    const double needed = elapsed.count() / static_cast<double>(boardBands) * static_cast<double>(width) *
                          std::max(bands - band, 1);
    const double timeLeft = std::chrono::duration<double>(params.time).count() - elapsed.count();
    if (needed > timeLeft)
      width = std::clamp<std::size_t>(static_cast<std::size_t>(static_cast<double>(width) * std::max(timeLeft, 0.0) / needed),
                                      1, width);
  }
}

std::optional<SweptDescent> SweepDown(const SearchBoard& from, const DescentParams& params,
                                      const std::function<bool()>& stop) {
  SearchBoard end(from);  // where the steps lead, on the first board's cells
  end.Forget();
  SweptDescent descent;
  std::optional<SweptDescent> smallest;
  std::optional<SearchBoard::Compaction> filled;  // the end filled, where the next stage is played
  for (int stage = 0, sinceSmaller = 0;; ++stage) {
    const SearchBoard& played = filled ? filled->board : from;
    SweepParams sweep = params.sweep;
    if (filled) {
      sweep.plays = params.refilledPlays;
      sweep.earliestPercent = params.refilledEarliestPercent;
    }
    sweep.width = params.width(played.InPlay(), stage == 0, sinceSmaller);
    sweep.seed = params.sweep.seed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(stage);
    sweep.time = params.stageTime;
    const std::optional<SweptStage> swept = SweepStage(played, sweep, stop);
    if (!swept) break;
    for (const Step& pair : swept->steps) {
      const Step step = filled ? filled->ToOriginal(pair) : pair;
      end.Apply(step);
      descent.steps.push_back(step);
    }
    end.Forget();
    descent.inPlay = end.InPlay();
    if (!smallest || descent.inPlay < smallest->inPlay) {
      smallest = descent;
      sinceSmaller = 0;
    } else if (++sinceSmaller == params.stagesWithoutGain) {
      break;
    }
    if (descent.inPlay < std::max(params.leastToFill, 1) || end.CanFill() != SearchBoard::FillRefusal::None ||
        end.InPlay() + end.FillSize() > params.mostInPlay)
      break;
    filled = end.Compacted();
    filled->board.Apply(Step::Fill());
    filled->board.Forget();
    end.Apply(Step::Fill());
    end.Forget();
    descent.steps.push_back(Step::Fill());
    ++descent.fills;
  }
  return smallest;
}

}  // namespace orv
