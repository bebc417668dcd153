#include "BandSweep.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_set>

#include "BeamParts.h"
#include "SplitMix64.h"

namespace orv {

namespace {

using Step = SearchBoard::Step;

// Plays the pairs whose later cell comes before `limit` until none is left: the
// hint's pair `earliestPercent` times in a hundred, else any, each as likely.
void PlayBand(SearchBoard& board, std::int32_t limit, SplitMix64& random, int earliestPercent, std::vector<Step>& pairs,
              std::vector<Step>& steps) {
  for (;;) {
    Step pair = board.FirstPairBefore(limit);
    if (pair.second == SearchBoard::kNone) return;
    if (random.Below(100) >= static_cast<std::size_t>(earliestPercent)) {
      board.PairsBefore(limit, pairs);
      pair = pairs[random.Below(pairs.size())];
    }
    board.Apply(pair);
    steps.push_back(pair);
  }
}

// The numbers in play before a line on the sweep's boards. A band's pairs lie
// before its limit, so from there on every board is as the root: only the rows
// between the line and the limit are counted on the board itself.
class InPlayBefore {
public:
  explicit InPlayBefore(const SearchBoard& root) : m_root(root), m_inPlayFrom(root.Cells() + 1, 0) {
    for (std::size_t c = root.Cells(); c-- > 0;)
      m_inPlayFrom[c] = m_inPlayFrom[c + 1] + (root.IsInPlay(static_cast<SearchBoard::Ref>(c)) ? 1 : 0);
  }

  // The band's line and limit, once for all its boards.
  void SetBand(std::int32_t line, std::int32_t limit) {
    m_from = FirstAt(line);
    m_until = FirstAt(limit);
  }

  int operator()(const SearchBoard& board) const {
    int count = board.InPlay() - m_inPlayFrom[m_until];
    for (std::size_t c = m_from; c < m_until; ++c) count -= board.IsInPlay(static_cast<SearchBoard::Ref>(c)) ? 1 : 0;
    return count;
  }

private:
  // The first cell at `pos` or later: cells are numbered in reading order.
  std::size_t FirstAt(std::int32_t pos) const {
    std::size_t low = 0, high = m_root.Cells();
    while (low < high) {
      const std::size_t mid = (low + high) / 2;
      if (m_root.PosOf(static_cast<SearchBoard::Ref>(mid)) < pos) low = mid + 1;
      else high = mid;
    }
    return low;
  }

  const SearchBoard& m_root;
  std::vector<int> m_inPlayFrom;  // per cell: the root's numbers in play from it on
  std::size_t m_from = 0;         // the band's cells between its line and its limit
  std::size_t m_until = 0;
};

}  // namespace

std::optional<SweptStage> SweepStage(const SearchBoard& root, const SweepParams& params,
                                     const std::function<bool()>& stop) {
  constexpr std::int32_t kEnd = std::numeric_limits<std::int32_t>::max();
  if (root.PairCount() == 0) return SweptStage{{}, root.InPlay()};
  const std::int32_t top = root.PosOf(root.FirstPair().first);  // nothing to play above it
  // The kept boards and the next band's, whole boards each.
  const std::size_t width = std::clamp<std::size_t>(params.boardBytes / (2 * std::max<std::size_t>(root.Bytes(), 1)), 1,
                                                    static_cast<std::size_t>(std::max(params.width, 1)));
  SplitMix64 random(params.seed);
  BoardPool spare;
  std::vector<Node> beam;
  beam.push_back({spare.Copy(root), nullptr});
  beam.back().board->Forget();
  std::vector<Step> pairs;
  std::vector<Step> play;
  InPlayBefore inPlayBefore(root);
  for (std::int32_t row = top / Board::kColumns + params.bandRows;; row += params.bandRows) {
    if (stop()) return std::nullopt;
    const bool last = row * Board::kColumns > root.LastPos();
    const std::int32_t limit = last ? kEnd : row * Board::kColumns;
    const std::int32_t judged = last ? kEnd : limit - params.settledRows * Board::kColumns;
    if (!last) inPlayBefore.SetBand(judged, limit);
    BestEnds ends(width);  // the fewest numbers in play above the band
    std::unordered_set<std::uint64_t> seen;
    for (std::size_t n = 0; n < beam.size(); ++n) {
      SearchBoard& board = *beam[n].board;
      // A band's pairs lie before its limit: what they take from above the judged
      // rows is counted from the pairs themselves.
      const int before = last ? board.InPlay() : inPlayBefore(board);
      for (int p = 0; p < params.plays; ++p) {
        play.clear();
        // Each kept play goes on once as the greedy player would.
        PlayBand(board, limit, random, p == 0 ? 100 : params.earliestPercent, pairs, play);
        if (seen.insert(board.Key()).second) {
          int left = before;
          for (const Step& pair : play) left -= (board.PosOf(pair.first) < judged) + (board.PosOf(pair.second) < judged);
          if (const std::uint64_t tie = random.Next(); ends.Keeps(left, tie)) ends.Offer({left, tie, n, play});
        }
        for (std::size_t i = 0; i < play.size(); ++i) board.Undo();
      }
    }
    // A kept board goes on in place for the first play chosen from it; the others
    // copy it first, while it is as it was.
    std::vector<End> chosen = ends.Sorted();
    std::vector<Node> next(chosen.size());
    std::vector<bool> goesOn(beam.size(), false);
    std::vector<bool> inPlace(chosen.size(), false);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      inPlace[i] = !goesOn[chosen[i].node];
      goesOn[chosen[i].node] = true;
      if (!inPlace[i]) next[i].board = spare.Copy(*beam[chosen[i].node].board);
    }
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      End& end = chosen[i];
      const Node& from = beam[end.node];
      if (inPlace[i]) next[i].board = std::move(beam[end.node].board);
      for (const Step& step : end.steps) next[i].board->Apply(step);
      next[i].board->Forget();
      const Cost base = from.path ? from.path->cost : Cost{};
      const Cost cost{0, base.pairs + static_cast<std::int32_t>(end.steps.size())};
      next[i].path = std::make_shared<Path>(from.path, std::move(end.steps), cost);
    }
    spare.Take(beam, width);
    beam = std::move(next);
    if (last) return SweptStage{StepsOf(beam.front().path.get()), beam.front().board->InPlay()};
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
    sweep.width = params.width(played.InPlay(), stage == 0, sinceSmaller);
    sweep.seed = params.sweep.seed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(stage);
    const auto stageEnd = std::chrono::steady_clock::now() + params.stageTime;
    const std::optional<SweptStage> swept =
        SweepStage(played, sweep, [&] { return stop() || std::chrono::steady_clock::now() >= stageEnd; });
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
