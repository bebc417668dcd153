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
    board.PairsBefore(limit, pairs);
    if (pairs.empty()) return;
    const Step pair = random.Below(100) < static_cast<std::size_t>(earliestPercent) ? pairs.front()
                                                                                    : pairs[random.Below(pairs.size())];
    board.Apply(pair);
    steps.push_back(pair);
  }
}

int InPlayBefore(const SearchBoard& board, std::int32_t pos) {
  int count = 0;
  for (auto c = board.FirstInPlay(); c && board.PosOf(*c) < pos; c = board.NextInPlay(*c)) ++count;
  return count;
}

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
  for (std::int32_t row = top / Board::kColumns + params.bandRows;; row += params.bandRows) {
    if (stop()) return std::nullopt;
    const bool last = row * Board::kColumns > root.LastPos();
    const std::int32_t limit = last ? kEnd : row * Board::kColumns;
    const std::int32_t judged = last ? kEnd : limit - params.settledRows * Board::kColumns;
    BestEnds ends(width);  // the fewest numbers in play above the band
    std::unordered_set<std::uint64_t> seen;
    for (std::size_t n = 0; n < beam.size(); ++n) {
      SearchBoard& board = *beam[n].board;
      // A band's pairs lie before its limit: what they take from above the judged
      // rows is counted from the pairs themselves.
      const int before = last ? board.InPlay() : InPlayBefore(board, judged);
      for (int p = 0; p < params.plays; ++p) {
        play.clear();
        // Each kept play goes on once as the greedy player would.
        PlayBand(board, limit, random, p == 0 ? 100 : params.earliestPercent, pairs, play);
        if (seen.insert(board.Key()).second) {
          int left = before;
          for (const Step& pair : play) left -= (board.PosOf(pair.first) < judged) + (board.PosOf(pair.second) < judged);
          ends.Offer({left, random.Next(), n, play});
        }
        for (std::size_t i = 0; i < play.size(); ++i) board.Undo();
      }
    }
    std::vector<Node> next;
    for (End& end : ends.Sorted()) {
      const Node& from = beam[end.node];
      std::unique_ptr<SearchBoard> board = spare.Copy(*from.board);
      for (const Step& step : end.steps) board->Apply(step);
      board->Forget();
      const Cost base = from.path ? from.path->cost : Cost{};
      const Cost cost{0, base.pairs + static_cast<std::int32_t>(end.steps.size())};
      next.push_back({std::move(board), std::make_shared<Path>(from.path, std::move(end.steps), cost)});
    }
    spare.Take(beam, width);
    beam = std::move(next);
    if (last) return SweptStage{StepsOf(beam.front().path.get()), beam.front().board->InPlay()};
  }
}

}  // namespace orv
