#include "StageBeam.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_set>

#include "BeamParts.h"
#include "SplitMix64.h"

namespace orv {

namespace {

using Step = SearchBoard::Step;

using Random = SplitMix64;

// Plays pairs until none is left: the hint's pair `earliestPercent` times in a
// hundred, else any pair, each as likely. False when `stop`, asked every 256
// moves, said so.
bool Play(SearchBoard& board, Random& random, int earliestPercent, std::vector<Step>& steps, std::uint64_t& moves,
          const std::function<bool()>& stop) {
  while (board.PairCount() > 0) {
    const bool earliest = random.Below(100) < static_cast<std::size_t>(earliestPercent);
    const Step pair = earliest ? board.FirstPair() : board.PairAt(random.Below(board.PairCount()));
    board.Apply(pair);
    steps.push_back(pair);
    if ((++moves & 255) == 0 && stop()) return false;
  }
  return true;
}

}  // namespace

StageBeam::Result StageBeam::Run(const SearchBoard& root, const Params& params, Cost better,
                                 const std::function<bool()>& stop) {
  Result result;
  result.cost = better;
  Random random(params.seed);

  std::vector<Node> beam;
  beam.push_back({m_spare.Copy(root), nullptr});
  beam.back().board->Forget();
  std::uint64_t moves = 0;
  bool stopped = false;
  std::vector<Step> play;
  while (!beam.empty() && !stopped) {
    // The positions kept are whole boards, and the spare ones as many: the width
    // shrinks to what fits, a fill making each board up to twice what it is.
    std::size_t largest = 1;
    for (const Node& node : beam) largest = std::max(largest, node.board->Bytes());
    const std::size_t width =
        std::clamp<std::size_t>(params.boardBytes / (4 * largest), 1, static_cast<std::size_t>(params.width));
    BestEnds ends(width);  // the fewest numbers in play
    std::unordered_set<std::uint64_t> seen;
    for (std::size_t n = 0; n < beam.size() && !stopped; ++n) {
      SearchBoard& board = *beam[n].board;
      const Cost base = beam[n].path ? beam[n].path->cost : Cost{};
      for (int p = 0; p < params.plays && !stopped; ++p) {
        play.clear();
        stopped = !Play(board, random, params.earliestPercent, play, moves, stop);
        const Cost cost{base.fills, base.pairs + static_cast<std::int32_t>(play.size())};
        if (!stopped && board.InPlay() == 0 && cost < result.cost) {
          result.found = true;
          result.cost = cost;
          result.plan = StepsOf(beam[n].path.get());
          result.plan.insert(result.plan.end(), play.begin(), play.end());
        }
        const bool keep = !stopped && board.InPlay() > 0 && board.CanFill() == SearchBoard::FillRefusal::None &&
                          board.InPlay() + board.FillSize() <= params.maxInPlay &&
                          Cost{cost.fills + 1, cost.pairs} < result.cost && seen.insert(board.Key()).second;
        if (keep) ends.Offer({board.InPlay(), random.Next(), n, play});
        for (std::size_t i = 0; i < play.size(); ++i) board.Undo();
        // One play is the whole answer of a greedy player.
        if (params.earliestPercent >= 100) break;
      }
    }
    if (result.found || stopped) break;
    std::vector<Node> next;
    for (End& end : ends.Sorted()) {
      const Node& from = beam[end.node];
      std::unique_ptr<SearchBoard> board = m_spare.Copy(*from.board);
      std::vector<Step> steps = std::move(end.steps);
      for (const Step& step : steps) board->Apply(step);
      board->Apply(Step::Fill());
      board->Forget();
      const Cost base = from.path ? from.path->cost : Cost{};
      const Cost cost{base.fills + 1, base.pairs + static_cast<std::int32_t>(steps.size())};
      steps.push_back(Step::Fill());
      next.push_back({std::move(board), std::make_shared<Path>(from.path, std::move(steps), cost)});
    }
    m_spare.Take(beam, width);
    beam = std::move(next);
  }
  m_spare.Take(beam, std::numeric_limits<std::size_t>::max());
  result.moves = moves;
  return result;
}

}  // namespace orv
