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

// An end on a board of its own, and the steps to it from the board swept first.
struct Bred {
  SearchBoard::Compaction end;  // its cells named on the first board's
  std::vector<Step> steps;
  int fills = 0;
};

// `board`, on `onto`'s cells and the cells its fills added, compacted and named
// on the cells `onto` names.
SearchBoard::Compaction CompactedOnto(const SearchBoard::Compaction& onto, const SearchBoard& board) {
  SearchBoard::Compaction out = board.Compacted();
  for (SearchBoard::Ref& c : out.original) c = onto.ToOriginal(c);
  out.cells = static_cast<std::size_t>(onto.ToOriginal(static_cast<SearchBoard::Ref>(out.cells)));
  return out;
}

// The generations bred from `first` (see DescentParams::population), until one
// leaves fewer than leastToFill, `stop` ends a sweep or the generations stop
// gaining: the smallest end when it is smaller than `smallest`, else nothing.
std::optional<SweptDescent> Breed(Bred first, int smallest, const DescentParams& params,
                                  const std::function<bool()>& stop) {
  std::optional<SweptDescent> best;
  std::vector<Bred> generation;
  generation.push_back(std::move(first));
  std::uint64_t sweeps = 0;
  for (int sinceGain = 0; sinceGain < params.generationsWithoutGain;) {
    std::vector<Bred> children;
    std::vector<std::size_t> familyOf;
    for (std::size_t family = 0; family < generation.size(); ++family) {
      const Bred& parent = generation[family];
      const SearchBoard& end = parent.end.board;
      if (end.CanFill() != SearchBoard::FillRefusal::None || end.InPlay() + end.FillSize() > params.mostInPlay) continue;
      SearchBoard filled(end);
      filled.Apply(Step::Fill());
      filled.Forget();
      for (int c = 0; c < params.children; ++c) {
        SweepParams sweep = params.sweep;
        sweep.plays = params.refilledPlays;
        sweep.earliestPercent = params.refilledEarliestPercent;
        sweep.width = params.childWidth;
        sweep.seed = params.sweep.seed ^ SplitMix64(++sweeps).Next();
        sweep.time = params.stageTime;
        const std::optional<SweptStage> swept = SweepStage(filled, sweep, stop);
        if (!swept) return best;
        SearchBoard child(filled);
        familyOf.push_back(family);
        Bred& bred = children.emplace_back();
        bred.steps.reserve(parent.steps.size() + 1 + swept->steps.size());
        bred.steps = parent.steps;
        bred.steps.push_back(Step::Fill());
        for (const Step& pair : swept->steps) {
          child.Apply(pair);
          bred.steps.push_back(parent.end.ToOriginal(pair));
        }
        bred.end = CompactedOnto(parent.end, child);
        bred.fills = parent.fills + 1;
      }
    }
    if (children.empty()) break;
    // A child's own end says little of the ends it leads to, its family's more: each
    // is judged by its numbers and half its family's mean (every family has all its
    // children).
    std::vector<double> familySum(generation.size(), 0.0);
    for (std::size_t i = 0; i < children.size(); ++i) familySum[familyOf[i]] += children[i].end.board.InPlay();
    std::vector<std::pair<double, std::size_t>> judged;
    for (std::size_t i = 0; i < children.size(); ++i)
      judged.push_back({children[i].end.board.InPlay() + familySum[familyOf[i]] / params.children / 2, i});
    std::stable_sort(judged.begin(), judged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const Bred& smallestChild = *std::min_element(children.begin(), children.end(), [](const Bred& a, const Bred& b) {
      return a.end.board.InPlay() < b.end.board.InPlay();
    });
    if (smallestChild.end.board.InPlay() < (best ? best->inPlay : smallest)) {
      best = SweptDescent{smallestChild.steps, smallestChild.fills, smallestChild.end.board.InPlay()};
      if (best->inPlay < std::max(params.leastToFill, 1)) break;
      sinceGain = 0;
    } else {
      ++sinceGain;
    }
    generation.clear();
    std::unordered_set<std::uint64_t> seen;
    for (const auto& [score, i] : judged)
      if (generation.size() < static_cast<std::size_t>(params.population) && seen.insert(children[i].end.board.Key()).second)
        generation.push_back(std::move(children[i]));
  }
  return best;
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
  std::optional<Bred> breedFrom;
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
      if (params.population > 0) breedFrom = Bred{from.CompactedAfter(smallest->steps), smallest->steps, smallest->fills};
      break;
    }
    if (descent.inPlay < std::max(params.leastToFill, 1) || end.CanFill() != SearchBoard::FillRefusal::None ||
        end.InPlay() + end.FillSize() > params.mostInPlay)
      break;
    if (params.population > 0 && end.InPlay() + end.FillSize() < params.breedBelow) {
      breedFrom = Bred{end.Compacted(), descent.steps, descent.fills};
      break;
    }
    filled = end.Compacted();
    filled->board.Apply(Step::Fill());
    filled->board.Forget();
    end.Apply(Step::Fill());
    end.Forget();
    descent.steps.push_back(Step::Fill());
    ++descent.fills;
  }
  if (breedFrom)
    if (std::optional<SweptDescent> bred = Breed(std::move(*breedFrom), smallest->inPlay, params, stop))
      smallest = std::move(bred);
  return smallest;
}

}  // namespace orv
