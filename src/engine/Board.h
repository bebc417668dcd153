#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "CellText.h"
#include "RowSummary.h"

namespace orv {

// The board: nine columns, rows from 0 down, one byte a cell in reading order.
// The byte 0 stands for an empty cell; the rare cell that holds the character
// 0x00 (only a saved game can bring one) is listed in a side set, so the hot
// scans stay plain byte loops.
class Board {
public:
  using Pos = std::int64_t;  // reading-order position: row * 9 + column

  static constexpr int kColumns = 9;
  // The board's bound: fills that would pass it are refused, loads that would are rejected.
  static constexpr Pos kMaxCells = 10'000'000;
  // Rounded up: a fill may end in the row that holds the last cell below the bound.
  static constexpr int kMaxRows = static_cast<int>((kMaxCells + kColumns - 1) / kColumns);

  static constexpr Pos PosOf(int col, int row) { return Pos{row} * kColumns + col; }

  CellText Cell(int col, int row) const;
  // Any row from 0 up to kMaxRows - 1, also at or beyond RowCount.
  void SetCell(int col, int row, CellText text);

  // Rows packed ten bytes apart (PackedRows.h) from `firstRow` (>= 0) on: each row's
  // nine cells, an empty one as `emptyByte`, then `separator`.
  void ReadPackedRows(int firstRow, int rows, unsigned char* out, unsigned char emptyByte,
                      unsigned char separator) const;
  // Writes packed rows from `firstRow` on for as long as they are regular (see
  // packedrows::Unpack), each `emptyByte` as an empty cell; returns how many it wrote.
  std::size_t SetPackedRows(int firstRow, const unsigned char* packed, std::size_t rows, unsigned char emptyByte,
                            unsigned char separator, unsigned char stop);
  // Writes `count` cells in reading order from position `begin` on (below kMaxRows),
  // each byte its character, or an empty cell where it is `emptyByte`.
  void SetCells(Pos begin, const unsigned char* bytes, std::size_t count, unsigned char emptyByte);
  // Empties every cell from position `begin` on, in the rows shown and below them.
  void ClearFrom(Pos begin);

  int RowCount() const { return m_rowCount; }
  // A lower value empties every row at or beyond it.
  void SetRowCount(int rowCount);

  // A clear cell is empty or holds exactly `symbol` (an empty symbol matches empty cells only).
  bool IsClear(Pos pos, CellText symbol) const;
  // Cells in [begin, end) that are not clear.
  Pos CountInPlay(Pos begin, Pos end, CellText symbol) const;
  bool AllClear(Pos begin, Pos end, CellText symbol) const;
  // The first row in [from, end) holding a cell that is not clear, or `end`.
  int NextRowInPlay(int from, int end, CellText symbol) const;
  // Nine cells of the row all hold exactly `symbol`.
  bool RowHoldsOnly(int row, CellText symbol) const;
  // The first row from `from` to `last` whose cells all hold exactly `symbol`, or -1.
  int NextRowHoldingOnly(int from, int last, CellText symbol) const;

  // Cells of [begin, end) that hold exactly `from` (an empty `from` matches empty
  // cells) take `to`.
  void ReplaceCells(Pos begin, Pos end, CellText from, CellText to);

  // Copies, in order and without gaps, every cell of [0, srcEnd) that is not clear to
  // the positions from dst on (dst >= srcEnd). `count` is CountInPlay(0, srcEnd, symbol).
  void AppendInPlay(Pos srcEnd, Pos dst, CellText symbol, Pos count);
  // Removes the given rows (ascending) of rows 0..lastRow, moving the rows below up.
  void EraseRows(const std::vector<int>& rows, int lastRow);
  // Puts back rows that EraseRows removed: `rows` as it was given there, each
  // row holding nine `fill` cells again.
  void InsertRows(const std::vector<int>& rows, CellText fill);

  // Bytes held for the cells, for the memory benchmark.
  std::size_t MemoryBytes() const;

private:
  Pos StoredCells() const { return static_cast<Pos>(m_chars.size()); }
  int StoredRows() const { return static_cast<int>(m_chars.size() / kColumns); }
  // The row summary for `symbol`, built when first asked for after a change it
  // could not follow; null for a symbol it does not serve (none, or 0x00).
  const RowSummary* SummaryFor(CellText symbol) const;
  void RebuildSummary(unsigned char symbol) const;
  void ForgetSummary() const { m_summaryValid = false; }
  // The row's counts as the summary keeps them, read from its cells.
  void RecountRow(int row) const;
  // The summary follows `count` cells in play written from `dst` on.
  void FollowAppend(Pos dst, Pos count, CellText symbol);
  // Cells in [begin, end) that are not clear, read from the cells themselves.
  Pos ScanInPlay(Pos begin, Pos end, CellText symbol) const;
  void EnsureCells(Pos cells);
  void TruncateCells(Pos cells);
  bool ZeroAt(Pos pos) const { return !m_zeroCells.empty() && m_zeroCells.count(pos) != 0; }
  Pos ZerosIn(Pos begin, Pos end) const;
  void Put(Pos pos, CellText text);
  // How the summary counts a stored cell: empty, the summary's symbol, or in play.
  enum class CellKind { Empty, Symbol, InPlay };
  CellKind KindAt(Pos pos) const {
    const unsigned char c = m_chars[static_cast<std::size_t>(pos)];
    if (c == m_summarySymbol) return CellKind::Symbol;
    // A 0x00 character reads as an empty byte but is in play.
    return c != 0 || ZeroAt(pos) ? CellKind::InPlay : CellKind::Empty;
  }

  std::vector<unsigned char> m_chars;
  std::set<Pos> m_zeroCells;
  int m_rowCount = 0;
  // Kept in step with the cells by every change, or rebuilt when next needed.
  mutable RowSummary m_summary;
  mutable unsigned char m_summarySymbol = 0;
  mutable bool m_summaryValid = false;
};

}  // namespace orv
