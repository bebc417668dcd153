/*
 * Keeps two counts for each row, the cells in play and the cells holding the symbol, with a
 * running total and two RowBits derived from them. Each change must update counts, total and bits
 * together, because the row searches read only the bits and never look at the counts.
 */
#include "RowSummary.h"

#include <algorithm>
#include <numeric>

namespace orv {

namespace {
constexpr int kColumns = 9;
}  // namespace

void RowSummary::Resize(int rows) {
  const auto size = static_cast<std::size_t>(std::max(rows, 0));
  // Must come before the resize, while the counts of the dropped rows can still be summed.
  if (size < m_inPlay.size()) m_total -= InPlayIn(static_cast<int>(size), Rows());
  m_inPlay.resize(size, 0);
  m_symbolCells.resize(size, 0);
  m_hasInPlay.Resize(size);
  m_cleared.Resize(size);
}

void RowSummary::SetRow(int row, int inPlay, int symbolCells) {
  const auto r = static_cast<std::size_t>(row);
  // Adds the difference, so the old count is needed before it is overwritten: 9 becoming 7 adds
  // -2.
  m_total += inPlay - m_inPlay[r];
  m_inPlay[r] = static_cast<std::uint8_t>(inPlay);
  m_symbolCells[r] = static_cast<std::uint8_t>(symbolCells);
  m_hasInPlay.Set(r, inPlay != 0);
  m_cleared.Set(r, symbolCells == kColumns);
}

void RowSummary::SetRowsInPlay(int first, int last) {
  if (first >= last) return;
  // Three rows that held 20 in play now hold 27, so the total grows by 7.
  m_total += std::int64_t{kColumns} * (last - first) - InPlayIn(first, last);
  std::fill(m_inPlay.begin() + first, m_inPlay.begin() + last, std::uint8_t{kColumns});
  std::fill(m_symbolCells.begin() + first, m_symbolCells.begin() + last, std::uint8_t{0});
  m_hasInPlay.Assign(static_cast<std::size_t>(first), static_cast<std::size_t>(last), true);
  m_cleared.Assign(static_cast<std::size_t>(first), static_cast<std::size_t>(last), false);
}

// `rows` must be ascending without duplicates: `next` moves on only at a match, so an entry out of
// order would block those after it. Erasing {2, 4} from six rows moves row 3 to 2 and row 5 to 3.
void RowSummary::EraseRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  std::size_t write = static_cast<std::size_t>(rows.front());
  std::size_t next = 0;
  for (std::size_t r = write; r < m_inPlay.size(); ++r) {
    if (next < rows.size() && static_cast<std::size_t>(rows[next]) == r) {
      ++next;
      m_total -= m_inPlay[r];
      continue;
    }
    m_inPlay[write] = m_inPlay[r];
    m_symbolCells[write] = m_symbolCells[r];
    ++write;
  }
  m_inPlay.resize(write);
  m_symbolCells.resize(write);
  m_hasInPlay.Resize(write);
  m_cleared.Resize(write);
  // The counts have moved but the bits have not, so the bits are set again from the first erased
  // row; earlier rows kept their places.
  RebuildBitsFrom(rows.front());
}

void RowSummary::RebuildBitsFrom(int first) {
  for (std::size_t r = static_cast<std::size_t>(first); r < m_inPlay.size(); ++r) {
    m_hasInPlay.Set(r, m_inPlay[r] != 0);
    m_cleared.Set(r, m_symbolCells[r] == kColumns);
  }
}

std::int64_t RowSummary::InPlayIn(int first, int last) const {
  first = std::max(first, 0);
  last = std::min(last, Rows());
  if (first >= last) return 0;
  return std::accumulate(m_inPlay.begin() + first, m_inPlay.begin() + last, std::int64_t{0});
}

int RowSummary::NextRowInPlay(int from, int end) const {
  // Negative bounds are raised to 0 before the cast, which would otherwise turn them into huge
  // indices.
  return static_cast<int>(m_hasInPlay.FindNext(static_cast<std::size_t>(std::max(from, 0)),
                                               static_cast<std::size_t>(std::max(end, 0))));
}

int RowSummary::NextClearedRow(int from, int end) const {
  return static_cast<int>(m_cleared.FindNext(static_cast<std::size_t>(std::max(from, 0)),
                                             static_cast<std::size_t>(std::max(end, 0))));
}

std::size_t RowSummary::MemoryBytes() const {
  return m_inPlay.capacity() + m_symbolCells.capacity() + m_hasInPlay.MemoryBytes() + m_cleared.MemoryBytes();
}

}  // namespace orv
