#include "ExactSearch.h"

#include <algorithm>

namespace orv {

namespace {

// Beyond it a plan is no use to a player; it also bounds the levels' loop.
constexpr int kMostFills = 64;

}  // namespace

namespace {

constexpr std::size_t kFirstTableBytes = std::size_t{1} << 20;

}  // namespace

ExactSearch::ExactSearch(SearchBoard& board, std::size_t tableBytes, Limits limits)
    : m_board(board), m_tableBytes(tableBytes),
      m_table(std::make_unique<TranspositionTable>(std::min(tableBytes, kFirstTableBytes))), m_limits(limits) {}

bool ExactSearch::OutOfTime() {
  if (m_abandoned) return true;
  if (m_positions >= m_budgetEnd) m_abandoned = true;
  else if ((m_positions & 255) == 0 && (*m_stop)()) m_abandoned = m_stopped = true;
  return m_abandoned;
}

ExactSearch::Outcome ExactSearch::Run(Cost bound, std::uint64_t budget, const std::function<bool()>& stop) {
  m_stop = &stop;
  // A table that has taken twice its entries is replaced by one four times larger.
  if (m_stores > 2 * m_table->Entries() && m_table->Bytes() < m_tableBytes) {
    m_table = std::make_unique<TranspositionTable>(std::min(m_tableBytes, 4 * m_table->Bytes()));
    m_stores = 0;
  }
  m_budgetEnd = m_positions + budget;
  m_abandoned = m_stopped = false;
  m_finished = m_exhausted = false;
  if (m_found && m_planCost < bound) bound = m_planCost;
  // Pairs take two numbers of one class: an odd class needs a fill first.
  const int firstLevel = m_board.OddClasses() > 0 ? 1 : 0;
  m_pairs.resize(1);
  m_asleep.assign(1, {});
  for (int level = firstLevel; level <= kMostFills; ++level) {
    const Cost levelBound{level + 1, 0};
    m_bound = levelBound < bound ? levelBound : bound;
    if (m_found && m_planCost < m_bound) m_bound = m_planCost;
    const bool all = Visit({0, 0});
    if (m_abandoned) return m_stopped ? Outcome::Stopped : Outcome::OutOfBudget;
    if (all && !m_found) {
      m_exhausted = true;
      break;
    }
    // A plan of this level, or none cheaper than the bound within it.
    if (m_found || !(levelBound < bound)) break;
  }
  m_finished = true;
  return Outcome::Finished;
}

// True when nothing below was cut short, by the bound or by a limit.
bool ExactSearch::Visit(Cost used) {
  if (OutOfTime()) return false;
  ++m_positions;
  const int n = m_board.InPlay();
  const int odd = m_board.OddClasses();
  // Every number still needs a pair; only a fill evens out an odd class, and it
  // adds at least one number of each.
  const Cost least{used.fills + (odd > 0 ? 1 : 0), used.pairs + (n + odd) / 2};
  if (!(least < m_bound)) return false;
  const std::uint64_t key = m_board.Key();
  TranspositionTable::Hit hit;
  if (m_table->Find(key, hit) && (hit.complete || !(hit.bound < Relative(used)))) return hit.complete;

  const std::size_t depth = m_path.size();
  if (m_pairs.size() <= depth + 1) {
    m_pairs.resize(depth + 2);
    m_asleep.resize(depth + 2);
  }
  std::vector<SearchBoard::Step>& pairs = m_pairs[depth];
  m_board.SortedPairs(pairs);
  // Two pairs without a common cell can be removed in either order to the same
  // position (a removal never parts neighbours), so once a pair's plans are
  // searched, the later pairs' plans do not try it again: it sleeps in them.
  std::vector<SearchBoard::Step>& asleep = m_asleep[depth];
  const std::size_t inherited = asleep.size();
  bool complete = true;
  const Cost next{used.fills, used.pairs + 1};
  for (const SearchBoard::Step& pair : pairs) {
    if (std::find(asleep.begin(), asleep.begin() + static_cast<std::ptrdiff_t>(inherited), pair) !=
        asleep.begin() + static_cast<std::ptrdiff_t>(inherited))
      continue;
    std::vector<SearchBoard::Step>& childAsleep = m_asleep[depth + 1];
    childAsleep.clear();
    for (const SearchBoard::Step& s : asleep)
      if (s.first != pair.first && s.first != pair.second && s.second != pair.first && s.second != pair.second)
        childAsleep.push_back(s);
    // The pairs searched here sleep in the later ones' plans.
    asleep.push_back(pair);
    m_board.Apply(pair);
    m_path.push_back(pair);
    if (m_board.InPlay() == 0) {
      if (next < m_bound) {
        m_found = true;
        m_plan = m_path;
        m_planCost = next;
        m_bound = next;
      }
    } else {
      complete = Visit(next) && complete;
    }
    m_path.pop_back();
    m_board.Undo();
    if (m_abandoned) return false;
  }
  asleep.resize(inherited);
  complete = VisitFill(used, !pairs.empty()) && complete;
  if (!m_abandoned) {
    m_table->Store(key, Relative(used), complete);
    ++m_stores;
  }
  return complete;
}

bool ExactSearch::VisitFill(Cost used, bool anyPair) {
  if (m_limits.fillOnlyWhenStuck && anyPair) return true;
  const SearchBoard::FillRefusal refusal = m_board.CanFill();
  if (refusal == SearchBoard::FillRefusal::NotOffered) return true;
  // Past the bound, a limit hides nothing.
  if (!(Cost{used.fills + 1, used.pairs} < m_bound)) return false;
  switch (refusal) {
    case SearchBoard::FillRefusal::None:
      break;
    default:
      m_limitCut = true;
      return false;
  }
  if (2 * m_board.InPlay() > m_limits.maxInPlay) {
    m_limitCut = true;
    return false;
  }
  m_board.Apply(SearchBoard::Step::Fill());
  m_path.push_back(SearchBoard::Step::Fill());
  // A fill changes what every pair leaves behind: nothing sleeps past it.
  const std::size_t depth = m_path.size() - 1;
  if (m_asleep.size() <= depth + 1) m_asleep.resize(depth + 2);
  m_asleep[depth + 1].clear();
  const bool complete = Visit({used.fills + 1, used.pairs});
  m_path.pop_back();
  m_board.Undo();
  return complete;
}

}  // namespace orv
