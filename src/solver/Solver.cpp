#include "Solver.h"

#include <algorithm>
#include <array>
#include <deque>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Errors.h"
#include "PackedRows.h"
#include "TranspositionTable.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;
using Pos = Board::Pos;

// Each cell's value as the engine converts it (-1 where it cannot), and for each
// value the smallest value it pairs with: values pair exactly when these agree.
struct ValueTable {
  std::array<int, 256> value{};
  std::array<int, 10> pairClass{};

  ValueTable() {
    for (int b = 0; b < 256; ++b) {
      try {
        const std::int32_t v = StrToInt(TextOf(static_cast<unsigned char>(b)));
        value[b] = v >= 0 && v <= 9 ? v : -1;
      } catch (const ConvertError&) {
        value[b] = -1;
      }
    }
    for (int v = 0; v <= 9; ++v)
      for (int u = 0; u <= v; ++u)
        if (ValuesPair(u, v)) {
          pairClass[v] = u;
          break;
        }
  }
};

const ValueTable& Values() {
  static const ValueTable table;
  return table;
}

struct InPlayCell {
  Cell cell;
  int value;
};

// What the search needs of a position: its numbers in play in reading order,
// how many of each pairing class, and a key.
struct Scan {
  std::vector<unsigned char> rows;  // rows 0..LastRow packed, as Board::ReadPackedRows gives them
  std::vector<InPlayCell> cells;
  std::array<int, 10> classCount{};
  int oddClasses = 0;
  std::uint64_t key = 0;
};

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  return h ^ (h >> 31);
}

// Empty cells read as 0 here, and so would a character 0x00 in play; the search
// starts only from boards whose every number in play is a digit (FindCellWithoutDigit).
void ScanPosition(const Game& game, Scan& out) {
  const GameState& s = game.State();
  const int rows = s.LastRow + 1;
  const std::size_t bytes = static_cast<std::size_t>(std::max(rows, 0)) * packedrows::kPitch;
  out.rows.assign((bytes + 7) / 8 * 8, 0);
  if (rows > 0) game.Board().ReadPackedRows(0, rows, out.rows.data(), 0, 0);

  std::uint64_t h = Mix(0x9e3779b97f4a7c15ULL ^ (std::uint64_t(std::uint32_t(s.LastRow)) << 8) ^
                        std::uint64_t(s.LastCol & 0xF) ^ (s.AddAllowed ? 0x10 : 0));
  for (std::size_t i = 0; i < out.rows.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, out.rows.data() + i, 8);
    h = Mix(h ^ word);
  }
  out.key = h;

  out.cells.clear();
  out.classCount.fill(0);
  const unsigned char symbol = s.DelSymbol ? *s.DelSymbol : 0;
  const ValueTable& values = Values();
  for (int row = 0; row < rows; ++row) {
    const unsigned char* p = out.rows.data() + static_cast<std::size_t>(row) * packedrows::kPitch;
    for (int col = 0; col < Board::kColumns; ++col) {
      if (p[col] == 0 || p[col] == symbol) continue;
      const int v = values.value[p[col]];
      if (v >= 0) ++out.classCount[values.pairClass[v]];
      out.cells.push_back({{col, row}, v});
    }
  }
  out.oddClasses = 0;
  for (int n : out.classCount) out.oddClasses += n & 1;
}

// The first cell in play that holds no digit: it can never be removed.
std::optional<Cell> FindCellWithoutDigit(const Game& game) {
  const GameState& s = game.State();
  const ValueTable& values = Values();
  for (int row = 0; row <= s.LastRow; ++row)
    for (int col = 0; col < Board::kColumns; ++col) {
      const CellText text = game.Board().Cell(col, row);
      if (text && text != s.DelSymbol && (*text == 0 || values.value[*text] < 0)) return Cell{col, row};
    }
  return std::nullopt;
}

struct Candidate {
  Cell first;
  Cell second;
};

bool CellsPair(const InPlayCell& a, const InPlayCell& b) {
  return a.value >= 0 && b.value >= 0 && ValuesPair(a.value, b.value);
}

// Every pair that may be neighbours: each number with the next one in reading
// order (one row, or reading order), with the next one down its column, and the
// last number with the first (across the end). The engine judges each.
void Candidates(const Scan& scan, std::vector<Candidate>& out) {
  out.clear();
  const auto& cells = scan.cells;
  const int n = static_cast<int>(cells.size());
  std::array<int, Board::kColumns> lastInColumn;
  lastInColumn.fill(-1);
  bool wrapListed = n < 3;  // with two numbers the wrap pair is the reading-order pair
  for (int i = 0; i < n; ++i) {
    if (i > 0 && CellsPair(cells[i - 1], cells[i])) out.push_back({cells[i - 1].cell, cells[i].cell});
    const int above = lastInColumn[cells[i].cell.col];
    if (above >= 0 && above != i - 1 && CellsPair(cells[above], cells[i])) {
      out.push_back({cells[above].cell, cells[i].cell});
      if (above == 0 && i == n - 1) wrapListed = true;
    }
    lastInColumn[cells[i].cell.col] = i;
  }
  if (!wrapListed && CellsPair(cells.front(), cells.back())) out.push_back({cells.front().cell, cells.back().cell});
}

std::uint64_t PackCost(Cost c) {
  return (std::uint64_t(std::uint32_t(c.fills)) << 32) | std::uint32_t(c.pairs);
}

Cost UnpackCost(std::uint64_t v) {
  return {static_cast<std::int32_t>(v >> 32), static_cast<std::int32_t>(v & 0xFFFFFFFFu)};
}

// What the threads of one solve share: the best plan so far, the bound it sets,
// and when to stop.
struct Shared {
  Clock::time_point start;
  Clock::time_point deadline;
  const std::atomic<bool>* cancel = nullptr;
  std::atomic<bool> stop{false};  // the time ran out or the caller cancelled
  std::atomic<bool> done{false};  // one thread finished its search: the others stop
  std::atomic<std::uint64_t> bound{0};
  std::atomic<std::uint64_t> positions{0};
  std::mutex mutex;
  bool found = false;
  Plan best;
  Clock::duration firstPlanAfter{};

  Cost Bound() const { return UnpackCost(bound.load(std::memory_order_relaxed)); }

  // Plans with up to `fills` fills are looked for, unless one was found already.
  // A thread opens a level only once the levels below have none, so the bound only grows here.
  void OpenLevel(int fills) {
    std::lock_guard lock(mutex);
    const Cost level{fills + 1, 0};
    if (!found && Bound() < level) bound.store(PackCost(level), std::memory_order_relaxed);
  }

  void Record(const std::vector<PlanMove>& moves, Cost cost) {
    std::lock_guard lock(mutex);
    if (!(cost < Bound())) return;
    if (!found) firstPlanAfter = Clock::now() - start;
    found = true;
    best.moves = moves;
    bound.store(PackCost(cost), std::memory_order_relaxed);
  }
};

class Search {
public:
  Search(Shared& shared, TranspositionTable& table, bool autoDelete, const SolveLimits& limits, bool columnsFirst,
         std::vector<PlanMove> prefix)
      : m_shared(shared), m_table(table), m_autoDelete(autoDelete), m_maxInPlay(limits.maxInPlay),
        m_fillOnlyWhenStuck(limits.fillOnlyWhenStuck), m_columnsFirst(columnsFirst), m_path(std::move(prefix)) {}

  ~Search() { m_shared.positions += m_positions; }

  // Searches the position for a plan cheaper than the shared bound; true when
  // nothing was cut short below it but by the rules.
  bool Visit(const Game& game, Cost used);
  bool Stopped();

private:
  struct Frame {
    Scan scan;
    Scan pendingScan;
    std::vector<Candidate> candidates;
  };

  bool VisitPairs(const Game& game, const Scan& scan, Frame& frame, Cost used, bool& anyPair);
  bool VisitFill(const Game& game, const Scan& scan, Cost used);

  Shared& m_shared;
  TranspositionTable& m_table;
  bool m_autoDelete;
  int m_maxInPlay;
  bool m_fillOnlyWhenStuck;
  bool m_columnsFirst;
  std::vector<PlanMove> m_path;
  std::deque<Frame> m_frames;  // references to a frame stay valid as deeper ones are added
  std::size_t m_depth = 0;
  std::uint64_t m_positions = 0;
};

bool Search::Stopped() {
  if (m_shared.stop.load(std::memory_order_relaxed) || m_shared.done.load(std::memory_order_relaxed)) return true;
  const bool over = (m_shared.cancel && m_shared.cancel->load(std::memory_order_relaxed)) ||
                    ((m_positions & 31) == 0 && Clock::now() >= m_shared.deadline);
  if (over) m_shared.stop.store(true, std::memory_order_relaxed);
  return over;
}

bool Search::Visit(const Game& game, Cost used) {
  if (Stopped()) return false;
  ++m_positions;
  if (m_frames.size() <= m_depth) m_frames.resize(m_depth + 1);
  Frame& frame = m_frames[m_depth];
  ScanPosition(game, frame.scan);
  const Scan& scan = frame.scan;
  const int n = static_cast<int>(scan.cells.size());
  // Pairs take two of one class; only a fill can even out an odd class, and it
  // adds at least one number of each odd class.
  const Cost least{used.fills + (scan.oddClasses > 0 ? 1 : 0), used.pairs + (n + scan.oddClasses) / 2};
  if (!(least < m_shared.Bound())) return false;
  const auto relative = [&] {
    const Cost b = m_shared.Bound();
    return Cost{b.fills - used.fills, b.pairs - used.pairs};
  };
  TranspositionTable::Hit hit;
  if (m_table.Find(scan.key, hit) && (hit.complete || !(hit.bound < relative()))) return hit.complete;

  ++m_depth;
  bool anyPair = false;
  bool complete = VisitPairs(game, scan, frame, used, anyPair);
  if (!Stopped() && !(m_fillOnlyWhenStuck && anyPair)) complete = VisitFill(game, scan, used) && complete;
  --m_depth;
  if (!Stopped()) m_table.Store(scan.key, relative(), complete);
  return complete;
}

bool Search::VisitPairs(const Game& game, const Scan& scan, Frame& frame, Cost used, bool& anyPair) {
  // A row left cleared by the last scan goes at the next click, before the pair is judged.
  const Game* base = &game;
  Game pending;
  const GameState& s = game.State();
  if (m_autoDelete && game.Board().NextRowHoldingOnly(0, s.LastRow, s.DelSymbol) >= 0) {
    pending = game;
    pending.RemoveClearedRows();
    ScanPosition(pending, frame.pendingScan);
    base = &pending;
  }
  Candidates(base == &game ? scan : frame.pendingScan, frame.candidates);
  if (m_columnsFirst)
    std::stable_partition(frame.candidates.begin(), frame.candidates.end(),
                          [](const Candidate& c) { return c.first.col == c.second.col; });
  bool complete = true;
  for (const Candidate& c : frame.candidates) {
    Game child = *base;
    child.OnCellSelected(c.first.col, c.first.row);
    const SelectionOutcome outcome = child.OnCellSelected(c.second.col, c.second.row);
    if (outcome.verdict != Verdict::Removed) continue;
    anyPair = true;
    if (m_autoDelete) child.RemoveClearedRows();
    child.ForgetMoves();  // else every copy below would carry the moves above it
    const Cost next{used.fills, used.pairs + 1};
    m_path.push_back(PlanMove::Pair(c.first, c.second));
    if (outcome.won) m_shared.Record(m_path, next);
    else complete = Visit(child, next) && complete;
    m_path.pop_back();
    if (Stopped()) return false;
  }
  return complete;
}

bool Search::VisitFill(const Game& game, const Scan& scan, Cost used) {
  if (!game.AddAllowed() || !game.FillFitsBoard()) return true;
  if (2 * static_cast<int>(scan.cells.size()) > m_maxInPlay) return false;
  Game child = game;
  child.FillMore();
  child.ForgetMoves();
  m_path.push_back(PlanMove::Fill());
  const bool complete = Visit(child, {used.fills + 1, used.pairs});
  m_path.pop_back();
  return complete;
}

// A pair the player left half-chosen is closed by a click that removes nothing:
// the same cell again, or the corner when that cell has left the board.
std::vector<PlanMove> ClosePendingPair(Game& root, bool autoDelete) {
  const GameState& s = root.State();
  if (s.ClickPhase != ClickPhase::FirstChosen) return {};
  const Cell cell = s.FirstRow <= s.LastRow ? Cell{s.FirstCol, s.FirstRow} : Cell{0, 0};
  root.OnCellSelected(cell.col, cell.row);
  if (autoDelete) root.RemoveClearedRows();
  return {PlanMove::Click(cell)};
}

constexpr int kMostFills = 64;

}  // namespace

SolveResult Solve(const Game& game, bool autoDelete, const SolveLimits& limits, const std::atomic<bool>* cancel) {
  SolveResult result;
  Shared shared;
  shared.start = Clock::now();
  shared.deadline = shared.start + limits.time;
  shared.cancel = cancel;
  const auto finish = [&](SolveStatus status) {
    result.status = status;
    result.elapsed = Clock::now() - shared.start;
    result.positions = shared.positions;
    return result;
  };

  if (const auto cell = FindCellWithoutDigit(game)) {
    result.reason = NoWinReason::CellWithoutDigit;
    result.cell = *cell;
    return finish(SolveStatus::NoWin);
  }
  Game root = game.WithoutMoves();
  Scan scan;
  ScanPosition(root, scan);
  if (scan.cells.empty()) {
    // Nothing is left in play: any click wins.
    result.plan.moves = {PlanMove::Click({0, 0})};
    result.provenShortest = true;
    return finish(SolveStatus::Found);
  }
  std::vector<PlanMove> prefix;
  try {
    prefix = ClosePendingPair(root, autoDelete);
  } catch (const OrvError&) {
    // The half-chosen cell holds no digit; the scan above has said so already.
  }

  TranspositionTable table(limits.tableBytes);
  result.tableBytes = table.Bytes();
  const int firstLevel = scan.oddClasses > 0 ? 1 : 0;
  std::atomic<bool> complete{false};
  // Iterative deepening on fills; the first level with a plan is searched to its
  // end for the fewest pairs. A helper thread searches the same levels in another
  // order, sharing the table and the bound. (Starting it a level higher made the
  // opening slower: its deeper positions crowd the table.)
  const auto run = [&](bool helper) {
    Search search(shared, table, autoDelete, limits, helper, prefix);
    for (int level = firstLevel; level <= kMostFills; ++level) {
      shared.OpenLevel(level);
      const bool all = search.Visit(root, {0, 0});
      if (search.Stopped()) return;
      if (shared.found || all) {
        complete = all;
        shared.done = true;
        return;
      }
    }
  };
  {
    std::vector<std::thread> helpers;
    for (int t = 1; t < limits.threads; ++t) helpers.emplace_back(run, t % 2 == 1);
    run(false);
    for (std::thread& t : helpers) t.join();
  }
  result.firstPlanAfter = shared.firstPlanAfter;
  if (shared.found) {
    result.plan = shared.best;
    result.provenShortest = shared.done;
    return finish(SolveStatus::Found);
  }
  if (complete && shared.done) {
    result.reason = NoWinReason::NoMovesLeft;
    return finish(SolveStatus::NoWin);
  }
  return finish(cancel && cancel->load() ? SolveStatus::Cancelled : SolveStatus::TimedOut);
}

}  // namespace orv
