#include "StageBeam.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "SplitMix64.h"
#include "StepPath.h"

namespace orv {

namespace {

using Step = SearchBoard::Step;

using Random = SplitMix64;

struct Node {
  std::unique_ptr<SearchBoard> board;
  std::shared_ptr<Path> path;
};

// A play's end worth keeping: the fewest numbers in play first, ties at random.
struct End {
  int inPlay;
  std::uint64_t tie;
  std::size_t node;
  std::vector<Step> steps;
  bool operator<(const End& other) const { return inPlay != other.inPlay ? inPlay < other.inPlay : tie < other.tie; }
};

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

  const auto copy = [&](const SearchBoard& from) {
    if (m_spare.empty()) return std::make_unique<SearchBoard>(from);
    std::unique_ptr<SearchBoard> board = std::move(m_spare.back());
    m_spare.pop_back();
    *board = from;
    return board;
  };
  std::vector<Node> beam;
  beam.push_back({copy(root), nullptr});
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
    std::vector<End> ends;  // a max-heap of the best `width`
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
        if (keep) {
          End end{board.InPlay(), random.Next(), n, play};
          if (ends.size() < width) {
            ends.push_back(std::move(end));
            std::push_heap(ends.begin(), ends.end());
          } else if (end < ends.front()) {
            std::pop_heap(ends.begin(), ends.end());
            ends.back() = std::move(end);
            std::push_heap(ends.begin(), ends.end());
          }
        }
        for (std::size_t i = 0; i < play.size(); ++i) board.Undo();
        // One play is the whole answer of a greedy player.
        if (params.earliestPercent >= 100) break;
      }
    }
    if (result.found || stopped) break;
    std::sort(ends.begin(), ends.end());
    std::vector<Node> next;
    for (End& end : ends) {
      const Node& from = beam[end.node];
      std::unique_ptr<SearchBoard> board = copy(*from.board);
      std::vector<Step> steps = std::move(end.steps);
      for (const Step& step : steps) board->Apply(step);
      board->Apply(Step::Fill());
      board->Forget();
      const Cost base = from.path ? from.path->cost : Cost{};
      const Cost cost{base.fills + 1, base.pairs + static_cast<std::int32_t>(steps.size())};
      steps.push_back(Step::Fill());
      next.push_back({std::move(board), std::make_shared<Path>(from.path, std::move(steps), cost)});
    }
    for (Node& node : beam) m_spare.push_back(std::move(node.board));
    if (m_spare.size() > width) m_spare.resize(width);
    beam = std::move(next);
  }
  for (Node& node : beam) m_spare.push_back(std::move(node.board));
  result.moves = moves;
  return result;
}

}  // namespace orv
