/*
 * Keeps the cells in two arrays that grow and shrink together, one character and one presence bit
 * per cell, both indexed by row * 9 + col. Storage follows writes, not the row count: a character
 * may be set beyond the count without raising it, and raising the count allocates nothing.
 * Lowering the count cuts the storage off there.
 */
#include "TBoard.h"

#include <algorithm>
#include <stdexcept>

namespace orv {

namespace {
std::size_t WordsFor(std::size_t cells) { return (cells + 63) / 64; }
}  // namespace

CellText TBoard::Cell(int col, int row) const {
  if (col < 0 || col >= kColumns || row < 0 || row >= StoredRows()) return std::nullopt;
  const std::int64_t pos = std::int64_t{row} * kColumns + col;
  if (!HasText(pos)) return std::nullopt;
  return m_chars[pos];
}

void TBoard::SetCell(int col, int row, CellText text) {
  if (col < 0 || col >= kColumns || row < 0 || row >= kMaxRows)
    throw std::out_of_range("cell outside the board");
  if (row >= StoredRows()) {
    if (!text) return;  // unstored cells read as empty already
    EnsureRows(row + 1);
  }
  // Column 2 of row 7 is position 65: bit 1 of word 1.
  const std::int64_t pos = std::int64_t{row} * kColumns + col;
  const std::uint64_t bit = std::uint64_t{1} << (pos & 63);
  if (text) {
    m_chars[pos] = *text;
    m_present[pos >> 6] |= bit;
  } else {
    m_chars[pos] = 0;
    m_present[pos >> 6] &= ~bit;
  }
}

void TBoard::SetRowCount(int rowCount) {
  rowCount = std::max(rowCount, 0);
  if (rowCount < m_rowCount) TruncateRows(rowCount);
  m_rowCount = rowCount;
}

void TBoard::EnsureRows(int rows) {
  const std::size_t cells = static_cast<std::size_t>(rows) * kColumns;
  if (cells <= m_chars.size()) return;
  // Grow by half again rather than doubling, to keep well under two bytes a cell.
  if (cells > m_chars.capacity()) {
    // With room for 900 cells, a need of 909 reserves 1350; the board's bound caps the growth.
    const std::size_t grown = std::min<std::size_t>(
        std::max(cells, m_chars.capacity() + m_chars.capacity() / 2),
        static_cast<std::size_t>(kMaxRows) * kColumns);
    m_chars.reserve(grown);
    m_present.reserve(WordsFor(grown));
  }
  m_chars.resize(cells, 0);
  m_present.resize(WordsFor(cells), 0);
}

void TBoard::TruncateRows(int rows) {
  const std::size_t cells = static_cast<std::size_t>(rows) * kColumns;
  if (cells >= m_chars.size()) return;
  m_chars.resize(cells);
  m_present.resize(WordsFor(cells));
  // Clear the tail bits of the last word so a later growth finds those cells empty.
  if (cells % 64 != 0) m_present.back() &= (std::uint64_t{1} << (cells % 64)) - 1;
  // The 4096 spare cells keep small boards from reallocating at each cut.
  if (m_chars.capacity() > 2 * m_chars.size() + 4096) {
    m_chars.shrink_to_fit();
    m_present.shrink_to_fit();
  }
}

std::size_t TBoard::MemoryBytes() const {
  return m_chars.capacity() + m_present.capacity() * sizeof(std::uint64_t);
}

}  // namespace orv
