#include "Board.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "ByteScan.h"
#include "PackedRows.h"

namespace orv {

CellText Board::Cell(int col, int row) const {
  if (col < 0 || col >= kColumns || row < 0) return std::nullopt;
  const Pos pos = PosOf(col, row);
  if (pos >= StoredCells()) return std::nullopt;
  if (m_chars[pos] != 0) return m_chars[pos];
  if (ZeroAt(pos)) return static_cast<unsigned char>(0);
  return std::nullopt;
}

void Board::SetCell(int col, int row, CellText text) {
  if (col < 0 || col >= kColumns || row < 0 || row >= kMaxRows)
    throw std::out_of_range("cell outside the board");
  Put(PosOf(col, row), text);
}

void Board::ReadPackedRows(int firstRow, int rows, unsigned char* out, unsigned char emptyByte,
                            unsigned char separator) const {
  using packedrows::kPitch;
  const int storedRows = static_cast<int>(StoredCells() / kColumns);
  const int packed = std::clamp(storedRows - firstRow, 0, rows);
  if (packed > 0)
    packedrows::Pack(m_chars.data() + PosOf(0, firstRow), static_cast<std::size_t>(packed), out, emptyByte, separator);
  for (int r = packed; r < rows; ++r) {
    unsigned char* row = out + static_cast<std::size_t>(r) * kPitch;
    std::memset(row, emptyByte, kColumns);
    row[kColumns] = separator;
  }
  // Cells holding the character 0x00 were packed as empty above.
  const Pos end = PosOf(0, firstRow + rows);
  for (auto z = m_zeroCells.lower_bound(PosOf(0, firstRow)); z != m_zeroCells.end() && *z < end; ++z)
    out[static_cast<std::size_t>(*z / kColumns - firstRow) * kPitch + static_cast<std::size_t>(*z % kColumns)] = 0;
}

std::size_t Board::SetPackedRows(int firstRow, const unsigned char* packed, std::size_t rows, unsigned char emptyByte,
                                  unsigned char separator, unsigned char stop) {
  if (rows == 0) return 0;
  if (firstRow < 0 || static_cast<std::size_t>(firstRow) + rows > static_cast<std::size_t>(kMaxRows))
    throw std::out_of_range("rows outside the board");
  const Pos begin = PosOf(0, firstRow);
  EnsureCells(PosOf(0, firstRow + static_cast<int>(rows)));
  const std::size_t written = packedrows::Unpack(packed, rows, m_chars.data() + begin, emptyByte, separator, stop);
  // Unpacked rows hold no 0x00 character, so the side set loses what they overwrote.
  if (!m_zeroCells.empty())
    m_zeroCells.erase(m_zeroCells.lower_bound(begin),
                      m_zeroCells.lower_bound(begin + static_cast<Pos>(written) * kColumns));
  return written;
}

void Board::SetCells(Pos begin, const unsigned char* bytes, std::size_t count, unsigned char emptyByte) {
  if (count == 0) return;
  const Pos end = begin + static_cast<Pos>(count);
  if (begin < 0 || end > Pos{kMaxRows} * kColumns) throw std::out_of_range("cells outside the board");
  EnsureCells((end + kColumns - 1) / kColumns * kColumns);
  unsigned char* p = m_chars.data() + begin;
  for (std::size_t i = 0; i < count; ++i) p[i] = bytes[i] == emptyByte ? 0 : bytes[i];
  // The side set follows only when it is in use or a 0x00 character arrived.
  const bool zeroChars = emptyByte != 0 && std::memchr(bytes, 0, count) != nullptr;
  if (zeroChars || !m_zeroCells.empty())
    for (std::size_t i = 0; i < count; ++i)
      Put(begin + static_cast<Pos>(i), bytes[i] == emptyByte ? CellText() : CellText(bytes[i]));
}

void Board::Put(Pos pos, CellText text) {
  if (pos >= StoredCells()) {
    if (!text) return;  // unstored cells read as empty already
    EnsureCells((pos / kColumns + 1) * kColumns);
  }
  m_chars[pos] = text ? *text : 0;
  if (text && *text == 0) m_zeroCells.insert(pos);
  else if (!m_zeroCells.empty()) m_zeroCells.erase(pos);
}

void Board::SetRowCount(int rowCount) {
  rowCount = std::max(rowCount, 0);
  if (rowCount < m_rowCount) TruncateCells(PosOf(0, rowCount));
  m_rowCount = rowCount;
}

bool Board::IsClear(Pos pos, CellText symbol) const {
  const CellText text = pos < StoredCells() ? Cell(static_cast<int>(pos % kColumns), static_cast<int>(pos / kColumns))
                                            : std::nullopt;
  return !text || text == symbol;
}

Board::Pos Board::ZerosIn(Pos begin, Pos end) const {
  if (m_zeroCells.empty() || begin >= end) return 0;
  return std::distance(m_zeroCells.lower_bound(begin), m_zeroCells.lower_bound(end));
}

Board::Pos Board::CountInPlay(Pos begin, Pos end, CellText symbol) const {
  begin = std::max<Pos>(begin, 0);
  end = std::min(end, StoredCells());
  if (begin >= end) return 0;
  // A symbol of 0x00 or none never matches a stored non-zero byte, so it folds into the empty test.
  Pos n = static_cast<Pos>(bytescan::CountKept(m_chars.data() + begin, static_cast<std::size_t>(end - begin),
                                               symbol ? *symbol : 0));
  // Cells holding the character 0x00 are in play unless that is the symbol.
  if (!symbol || *symbol != 0) n += ZerosIn(begin, end);
  return n;
}

bool Board::AllClear(Pos begin, Pos end, CellText symbol) const {
  begin = std::max<Pos>(begin, 0);
  end = std::min(end, StoredCells());
  if (begin >= end) return true;
  if (bytescan::AnyKept(m_chars.data() + begin, static_cast<std::size_t>(end - begin), symbol ? *symbol : 0))
    return false;
  return symbol && *symbol == 0 ? true : ZerosIn(begin, end) == 0;
}

bool Board::RowHoldsOnly(int row, CellText symbol) const {
  for (int col = 0; col < kColumns; ++col)
    if (Cell(col, row) != symbol) return false;
  return true;
}

int Board::NextRowHoldingOnly(int from, int last, CellText symbol) const {
  from = std::max(from, 0);
  if (from > last) return -1;
  const int stored = static_cast<int>(StoredCells() / kColumns);
  // Unstored rows are empty: they qualify only for an empty symbol.
  const int scanEnd = std::min(last, stored - 1);
  if (symbol && *symbol != 0) {
    if (from > scanEnd) return -1;
    const long long row = bytescan::FirstRowOfOnly(m_chars.data(), static_cast<std::size_t>(PosOf(0, scanEnd + 1)),
                                                   *symbol, static_cast<std::size_t>(from));
    return static_cast<int>(row);
  }
  for (int row = from; row <= scanEnd; ++row)
    if (RowHoldsOnly(row, symbol)) return row;
  if (!symbol && last >= stored) return std::max(from, stored);
  return -1;
}

void Board::AppendInPlay(Pos srcEnd, Pos dst, CellText symbol, Pos count) {
  srcEnd = std::min(srcEnd, StoredCells());
  if (count == 0) return;
  if (dst + count > kMaxCells) throw std::length_error("board bound passed");
  EnsureCells(((dst + count - 1) / kColumns + 1) * kColumns);
  const bool plainBytes = m_zeroCells.empty() || (symbol && *symbol == 0);
  if (!plainBytes) {
    // A 0x00 character is in play: go cell by cell so the side set follows.
    Pos w = dst;
    for (Pos i = 0; i < srcEnd; ++i)
      if (!IsClear(i, symbol)) Put(w++, Cell(static_cast<int>(i % kColumns), static_cast<int>(i / kColumns)));
    return;
  }
  bytescan::CompactKept(m_chars.data(), static_cast<std::size_t>(srcEnd), m_chars.data() + dst, symbol ? *symbol : 0,
                        static_cast<std::size_t>(count));
}

void Board::EraseRows(const std::vector<int>& rows, int lastRow) {
  if (rows.empty()) return;
  const Pos rowEnd = std::min(PosOf(0, lastRow + 1), StoredCells());
  unsigned char* p = m_chars.data();
  Pos w = PosOf(0, rows.front());
  std::size_t next = 0;
  for (Pos r = rows.front(); PosOf(0, static_cast<int>(r)) < rowEnd; ++r) {
    if (next < rows.size() && rows[next] == r) {
      ++next;
      continue;
    }
    std::memmove(p + w, p + PosOf(0, static_cast<int>(r)), kColumns);
    w += kColumns;
  }
  if (!m_zeroCells.empty()) {
    std::set<Pos> moved;
    for (Pos z : m_zeroCells) {
      const int row = static_cast<int>(z / kColumns);
      if (row > lastRow) continue;  // dropped with the rows below the board
      const auto before = std::lower_bound(rows.begin(), rows.end(), row);
      if (before != rows.end() && *before == row) continue;
      moved.insert(z - static_cast<Pos>(before - rows.begin()) * kColumns);
    }
    m_zeroCells.swap(moved);
  }
  // Whatever lies below the moved rows is dropped, as lowering RowCount would.
  TruncateCells(w);
}

void Board::EnsureCells(Pos cells) {
  if (cells <= StoredCells()) return;
  if (static_cast<std::size_t>(cells) > m_chars.capacity()) {
    // Grow by half again rather than doubling, to stay well under two bytes a cell.
    const auto grown = std::min<std::size_t>(std::max<std::size_t>(cells, m_chars.capacity() + m_chars.capacity() / 2),
                                             static_cast<std::size_t>(kMaxCells));
    m_chars.reserve(std::max<std::size_t>(grown, cells));
  }
  m_chars.resize(cells, 0);
}

void Board::TruncateCells(Pos cells) {
  if (cells >= StoredCells()) return;
  m_chars.resize(cells);
  m_zeroCells.erase(m_zeroCells.lower_bound(cells), m_zeroCells.end());
  if (m_chars.capacity() > 2 * m_chars.size() + 4096) m_chars.shrink_to_fit();
}

std::size_t Board::MemoryBytes() const {
  return m_chars.capacity() + m_zeroCells.size() * 48;
}

}  // namespace orv
