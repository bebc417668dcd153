/*
 * Replays search steps on its own SearchBoard, where rows keep their positions, and names the
 * cells as they stand on a board that loses its cleared rows. Write notes each row that becomes
 * cleared, RemoveClearedRows takes some of them out of the KeptRows tree, and CellOf reads the
 * tree to turn a position into a column and row.
 */
#include "PlanWriter.h"

#include <algorithm>
#include <limits>

namespace orv {

namespace {

constexpr int kCols = Board::kColumns;

}  // namespace

// Built in one pass: each node adds its sum to its parent, found through its lowest set bit. Four
// rows give 1, 2, 1, 4 at indexes 1 to 4.
PlanWriter::KeptRows::KeptRows(std::size_t rows) : m_tree(rows + 1, 0), m_kept(rows, true) {
  for (std::size_t i = 1; i <= rows; ++i) {
    m_tree[i] += 1;
    const std::size_t parent = i + (i & (~i + 1));
    if (parent <= rows) m_tree[parent] += m_tree[i];
  }
}

// The row itself is not counted: with row 1 of four removed, row 3 has place 2.
int PlanWriter::KeptRows::Before(std::int32_t row) const {
  int sum = 0;
  for (auto i = static_cast<std::size_t>(row); i > 0; i -= i & (~i + 1)) sum += m_tree[i];
  return sum;
}

// Must be called once per row, as a second call would subtract it again from the later places.
void PlanWriter::KeptRows::Remove(std::int32_t row) {
  m_kept[static_cast<std::size_t>(row)] = false;
  for (auto i = static_cast<std::size_t>(row) + 1; i < m_tree.size(); i += i & (~i + 1)) m_tree[i] -= 1;
}

PlanWriter::PlanWriter(const Game& root, bool autoDelete) : m_root(root), m_autoDelete(autoDelete) {}

Cell PlanWriter::CellOf(const KeptRows& kept, std::int32_t pos) const {
  const std::int32_t row = pos / kCols;
  return {pos % kCols, m_autoDelete ? kept.Before(row) : row};
}

// Of each run of adjacent cleared rows every second goes: the engine looks on
// two rows after each one it takes, counted before any is removed.
void PlanWriter::RemoveClearedRows(KeptRows& kept, std::vector<std::int32_t>& cleared) const {
  if (!m_autoDelete || cleared.empty()) return;
  std::sort(cleared.begin(), cleared.end());
  std::vector<std::int32_t> waiting;
  int taken = std::numeric_limits<int>::min() / 2;
  std::vector<std::int32_t> removed;
  // With rows 3, 4 and 5 cleared and none removed yet, 3 and 5 go and 4 waits for the next click.
  // Removal comes after the loop so that the places stay as counted.
  for (const std::int32_t row : cleared) {
    const int place = kept.Before(row);
    if (place >= taken + 2) {
      removed.push_back(row);
      taken = place;
    } else {
      waiting.push_back(row);
    }
  }
  for (const std::int32_t row : removed) kept.Remove(row);
  cleared = std::move(waiting);
}

Plan PlanWriter::Write(std::span<const SearchBoard::Step> steps, std::vector<PlanMove> prefix) {
  SearchBoard board(m_root, m_autoDelete, std::numeric_limits<std::size_t>::max());
  // The rows the steps will reach, for the tree's size.
  for (const SearchBoard::Step& step : steps) board.Apply(step);
  const std::size_t rows = board.RowCount();
  while (board.Depth() > 0) board.Undo();

  // The tree is empty without row removal, so noteCleared is called only with it on.
  KeptRows kept(m_autoDelete ? rows : 0);
  std::vector<std::int32_t> cleared;
  const auto lastRow = [&] { return board.LastPos() < 0 ? -1 : board.LastPos() / kCols; };
  const auto noteCleared = [&](std::int32_t row) {
    if (row <= lastRow() && kept.Kept(row) && board.RowMask(row) == SearchBoard::kFullRow &&
        std::find(cleared.begin(), cleared.end(), row) == cleared.end())
      cleared.push_back(row);
  };
  if (m_autoDelete)
    for (std::int32_t row = 0; row <= lastRow(); ++row) noteCleared(row);

  Plan plan;
  plan.moves = std::move(prefix);
  for (const SearchBoard::Step& step : steps) {
    if (step.IsFill()) {
      // A fill writes only past the last cell, so rows before this one cannot change.
      const std::int32_t from = lastRow();
      board.Apply(step);
      plan.moves.push_back(PlanMove::Fill());
      if (m_autoDelete)
        for (std::int32_t row = std::max(from, 0); row <= lastRow(); ++row) noteCleared(row);
      continue;
    }
    // The first click removes the rows left waiting; the pair is judged on the
    // board without them, so both cells are named on it.
    RemoveClearedRows(kept, cleared);
    plan.moves.push_back(PlanMove::Pair(CellOf(kept, board.PosOf(step.first)), CellOf(kept, board.PosOf(step.second))));
    const std::int32_t rowA = board.PosOf(step.first) / kCols;
    const std::int32_t rowB = board.PosOf(step.second) / kCols;
    board.Apply(step);
    if (m_autoDelete) {
      noteCleared(rowA);
      noteCleared(rowB);
    }
    RemoveClearedRows(kept, cleared);
  }
  return plan;
}

}  // namespace orv
