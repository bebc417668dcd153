#pragma once

#include <cstdint>
#include <vector>

#include "CellText.h"

namespace orv {

// The board: nine columns, rows from 0 down. One byte a cell plus one bit that
// tells an empty cell from one holding a character.
class TBoard {
public:
  static constexpr int kColumns = 9;
  // The board's bound: fills that would pass it are refused, loads that would are rejected.
  static constexpr std::int64_t kMaxCells = 10'000'000;
  static constexpr int kMaxRows = static_cast<int>(kMaxCells / kColumns);

  CellText Cell(int col, int row) const;
  // Any row from 0 up to kMaxRows - 1, also at or beyond RowCount.
  void SetCell(int col, int row, CellText text);

  int RowCount() const { return m_rowCount; }
  // A lower value empties every row at or beyond it.
  void SetRowCount(int rowCount);

  // Rows that have storage; cells beyond read as empty.
  int StoredRows() const { return static_cast<int>(m_chars.size() / kColumns); }

  // Hot-path access by reading-order position (row * 9 + col), within StoredRows().
  bool HasText(std::int64_t pos) const { return (m_present[pos >> 6] >> (pos & 63)) & 1u; }
  unsigned char CharAt(std::int64_t pos) const { return m_chars[pos]; }
  // True when the cell is empty or holds exactly `symbol` (empty symbol: only empty cells).
  bool IsClear(std::int64_t pos, CellText symbol) const {
    if (!HasTextSafe(pos)) return true;
    return symbol && m_chars[pos] == *symbol;
  }

  // Bytes held for the cells, for the memory benchmark.
  std::size_t MemoryBytes() const;

  bool HasTextSafe(std::int64_t pos) const {
    return pos < static_cast<std::int64_t>(m_chars.size()) && HasText(pos);
  }
private:
  void EnsureRows(int rows);
  void TruncateRows(int rows);

  std::vector<unsigned char> m_chars;
  std::vector<std::uint64_t> m_present;
  int m_rowCount = 0;
};

}  // namespace orv
