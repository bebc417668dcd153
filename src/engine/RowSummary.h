#pragma once

#include <cstdint>
#include <vector>

#include "RowBits.h"

namespace orv {

// For one removal symbol, each row's count of cells in play and of cells holding
// the symbol, with the total and bit maps of the rows holding a number in play and
// of the cleared rows (all nine cells the symbol). Counts, walks and the
// cleared-row scan read these instead of the cells.
class RowSummary {
public:
  int Rows() const { return static_cast<int>(m_inPlay.size()); }
  std::int64_t Total() const { return m_total; }

  // New rows count nothing; dropped rows leave the total.
  void Resize(int rows);
  void SetRow(int row, int inPlay, int symbolCells);
  // One cell of the row changed: its counts move by the deltas. Inline, as every
  // cell written calls it; the bit maps change only when a count crosses its bound.
  void ChangeRow(int row, int inPlayDelta, int symbolDelta) {
    const auto r = static_cast<std::size_t>(row);
    const int inPlayBefore = m_inPlay[r];
    const int symbolBefore = m_symbolCells[r];
    const int inPlay = inPlayBefore + inPlayDelta;
    const int symbolCells = symbolBefore + symbolDelta;
    m_total += inPlayDelta;
    m_inPlay[r] = static_cast<std::uint8_t>(inPlay);
    m_symbolCells[r] = static_cast<std::uint8_t>(symbolCells);
    if ((inPlay != 0) != (inPlayBefore != 0)) m_hasInPlay.Set(r, inPlay != 0);
    if ((symbolCells == kRowCells) != (symbolBefore == kRowCells)) m_cleared.Set(r, symbolCells == kRowCells);
  }
  // Rows [first, last) hold nine numbers in play each.
  void SetRowsInPlay(int first, int last);
  // Drops the given rows (ascending) and moves the rows after them up.
  void EraseRows(const std::vector<int>& rows);

  // Sum of the rows [first, last).
  std::int64_t InPlayIn(int first, int last) const;
  // The first row in [from, end) with a number in play / that is cleared, or `end`.
  int NextRowInPlay(int from, int end) const;
  int NextClearedRow(int from, int end) const;

  std::size_t MemoryBytes() const;

private:
  static constexpr int kRowCells = 9;
  void RebuildBitsFrom(int first);

  std::vector<std::uint8_t> m_inPlay;
  std::vector<std::uint8_t> m_symbolCells;
  RowBits m_hasInPlay;
  RowBits m_cleared;
  std::int64_t m_total = 0;
};

}  // namespace orv
