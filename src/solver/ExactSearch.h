#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <functional>
#include <vector>

#include "SearchBoard.h"
#include "TranspositionTable.h"

namespace orv {

// Depth-first search for the cheapest plan, fewest fills first, then fewest
// pairs: one level of fills at a time, each searched to its end. Pairs are tried
// in the board's order (SortedPairs) and the fill after them, so of the cheapest
// plans it keeps the first in that order, whatever bound it started from.
class ExactSearch {
public:
  struct Limits {
    int maxInPlay = 1000;  // no fill that would leave more numbers in play
    bool fillOnlyWhenStuck = false;
  };

  // The table of positions ruled out starts small and grows, up to `tableBytes`,
  // as the search shows it needs more: a large table's first touches cost more
  // than a small search.
  ExactSearch(SearchBoard& board, std::size_t tableBytes, Limits limits);

  enum class Outcome {
    Finished,     // the levels up to the plan's (or every level) were searched to their end
    OutOfBudget,  // the positions allowed were used up; a later run starts again, with the table's help
    Stopped,      // `stop` said so
  };

  // Looks for plans cheaper than `bound` (a known plan's cost and one pair more finds
  // the first plan of that cost in the order), visiting at most `budget` positions.
  Outcome Run(Cost bound, std::uint64_t budget, const std::function<bool()>& stop);

  bool Found() const { return m_found; }
  const std::vector<SearchBoard::Step>& Plan() const { return m_plan; }
  Cost PlanCost() const { return m_planCost; }
  // Nothing but the bound cut the levels searched: no plan is cheaper than the one
  // found (or than the bound, when none was).
  bool Proven() const { return m_finished && !m_limitCut; }
  // The whole tree was searched with nothing cut at all: no plan exists.
  bool NoWin() const { return m_finished && m_exhausted; }
  std::uint64_t Positions() const { return m_positions; }
  std::size_t TableBytes() const { return m_table->Bytes(); }

private:
  bool Visit(Cost used);
  bool VisitFill(Cost used, bool anyPair);
  bool OutOfTime();
  Cost Relative(Cost used) const { return {m_bound.fills - used.fills, m_bound.pairs - used.pairs}; }

  SearchBoard& m_board;
  std::size_t m_tableBytes;
  std::unique_ptr<TranspositionTable> m_table;
  std::uint64_t m_stores = 0;
  Limits m_limits;
  const std::function<bool()>* m_stop = nullptr;
  std::uint64_t m_budgetEnd = 0;
  bool m_abandoned = false;
  bool m_stopped = false;

  Cost m_bound;
  std::vector<SearchBoard::Step> m_path;
  // Per depth; a deque, as deeper levels are added while a shallower one is read.
  std::deque<std::vector<SearchBoard::Step>> m_pairs;
  std::deque<std::vector<SearchBoard::Step>> m_asleep;  // pairs whose plans are searched elsewhere
  bool m_found = false;
  std::vector<SearchBoard::Step> m_plan;
  Cost m_planCost;
  bool m_finished = false;
  // Kept across runs: the table remembers what a cut subtree held.
  bool m_limitCut = false;
  bool m_exhausted = false;
  std::uint64_t m_positions = 0;
};

}  // namespace orv
