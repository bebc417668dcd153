#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "BeamParts.h"
#include "SearchBoard.h"
#include "TranspositionTable.h"

namespace orv {

// The search for a first plan and for better ones, on any board. It plays in
// stages: from each position it keeps, it plays pairs until none is left, many
// times over; of the ends it keeps the `width` distinct ones with the fewest
// numbers in play, fills each, and goes on. The first stage in which a play
// clears the board gives the plan, the cheapest of that stage.
//
// A play takes the hint's pair (the earliest) most of the time and a pair at
// random otherwise: the numbers that have waited longest are the hardest to
// clear later, as a fill copies them and they can only go by the cells after them.
class StageBeam {
public:
  struct Params {
    int width = 1;
    int plays = 1;                // from each position kept
    int earliestPercent = 100;    // 100: the greedy player, always the hint's pair
    std::uint64_t seed = 0;
    std::size_t boardBytes = 0;   // room for the positions kept, of the whole beam
    int maxInPlay = 0;            // no fill that would leave more numbers in play
  };
  struct Result {
    bool found = false;
    std::vector<SearchBoard::Step> plan;
    Cost cost;
    std::uint64_t moves = 0;  // pairs played, for the count of positions
  };

  // `stop` is asked every few hundred moves; `better` is the cost a plan must beat.
  Result Run(const SearchBoard& root, const Params& params, Cost better, const std::function<bool()>& stop);

private:
  BoardPool m_spare;  // boards of stages and runs gone
};

}  // namespace orv
