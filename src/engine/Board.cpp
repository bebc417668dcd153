#include "Board.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "ByteScan.h"
#include "PackedRows.h"

namespace orv {

namespace {

// Counts of one row's nine bytes: in play (neither 0 nor the symbol) and the symbol.
void CountRow(const unsigned char* p, unsigned char symbol, int& inPlay, int& symbolCells) {
  int zeros = 0;
  symbolCells = 0;
  for (int k = 0; k < 9; ++k) {
    zeros += p[k] == 0;
    symbolCells += p[k] == symbol;
  }
  inPlay = 9 - zeros - symbolCells;
}

}  // namespace

const RowSummary* Board::SummaryFor(CellText symbol) const {
  if (!symbol || *symbol == 0) return nullptr;
  if (!m_summaryValid || m_summarySymbol != *symbol) RebuildSummary(*symbol);
  return &m_summary;
}

void Board::RebuildSummary(unsigned char symbol) const {
  m_summary = RowSummary();
  m_summary.Resize(StoredRows());
  m_summarySymbol = symbol;
  m_summaryValid = true;
  for (int row = 0; row < StoredRows(); ++row) RecountRow(row);
}

void Board::RecountRow(int row) const {
  int inPlay = 0;
  int symbolCells = 0;
  CountRow(m_chars.data() + PosOf(0, row), m_summarySymbol, inPlay, symbolCells);
  // A 0x00 character reads as an empty byte but is in play.
  inPlay += static_cast<int>(ZerosIn(PosOf(0, row), PosOf(0, row + 1)));
  m_summary.SetRow(row, inPlay, symbolCells);
}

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
  ForgetSummary();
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
  ForgetSummary();
  unsigned char* p = m_chars.data() + begin;
  for (std::size_t i = 0; i < count; ++i) p[i] = bytes[i] == emptyByte ? 0 : bytes[i];
  // The side set follows only when it is in use or a 0x00 character arrived.
  const bool zeroChars = emptyByte != 0 && std::memchr(bytes, 0, count) != nullptr;
  if (zeroChars || !m_zeroCells.empty())
    for (std::size_t i = 0; i < count; ++i)
      Put(begin + static_cast<Pos>(i), bytes[i] == emptyByte ? CellText() : CellText(bytes[i]));
}

void Board::ClearFrom(Pos begin) {
  begin = std::max<Pos>(begin, 0);
  // Storage stays whole rows: the row that holds `begin` is emptied cell by cell.
  const Pos rowEnd = (begin + kColumns - 1) / kColumns * kColumns;
  TruncateCells(rowEnd);
  for (Pos pos = begin; pos < std::min(rowEnd, StoredCells()); ++pos) Put(pos, std::nullopt);
}

void Board::Put(Pos pos, CellText text) {
  if (pos >= StoredCells()) {
    if (!text) return;  // unstored cells read as empty already
    EnsureCells((pos / kColumns + 1) * kColumns);
  }
  const CellKind before = m_summaryValid ? KindAt(pos) : CellKind::Empty;
  m_chars[pos] = text ? *text : 0;
  if (text && *text == 0) m_zeroCells.insert(pos);
  else if (!m_zeroCells.empty()) m_zeroCells.erase(pos);
  if (m_summaryValid) {
    const CellKind after = KindAt(pos);
    if (after != before)
      m_summary.ChangeRow(static_cast<int>(pos / kColumns),
                          (after == CellKind::InPlay) - (before == CellKind::InPlay),
                          (after == CellKind::Symbol) - (before == CellKind::Symbol));
  }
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

Board::Pos Board::ScanInPlay(Pos begin, Pos end, CellText symbol) const {
  if (begin >= end) return 0;
  // A symbol of 0x00 or none never matches a stored non-zero byte, so it folds into the empty test.
  Pos n = static_cast<Pos>(bytescan::CountKept(m_chars.data() + begin, static_cast<std::size_t>(end - begin),
                                               symbol ? *symbol : 0));
  // Cells holding the character 0x00 are in play unless that is the symbol.
  if (!symbol || *symbol != 0) n += ZerosIn(begin, end);
  return n;
}

namespace {
// Below this many cells a range is read directly rather than through the row summary.
constexpr Board::Pos kShortRange = 4 * Board::kColumns;
}  // namespace

Board::Pos Board::CountInPlay(Pos begin, Pos end, CellText symbol) const {
  begin = std::max<Pos>(begin, 0);
  end = std::min(end, StoredCells());
  if (end - begin < kShortRange) return ScanInPlay(begin, end, symbol);
  const RowSummary* summary = SummaryFor(symbol);
  if (!summary) return ScanInPlay(begin, end, symbol);
  // Whole rows from the summary, counted from whichever side is shorter; the ends from the cells.
  const int firstRow = static_cast<int>((begin + kColumns - 1) / kColumns);
  const int lastRow = static_cast<int>(end / kColumns);
  const std::int64_t inside = lastRow - firstRow;
  const std::int64_t outside = summary->Rows() - inside;
  const std::int64_t rows = inside <= outside
                                ? summary->InPlayIn(firstRow, lastRow)
                                : summary->Total() - summary->InPlayIn(0, firstRow) - summary->InPlayIn(lastRow, summary->Rows());
  return rows + ScanInPlay(begin, PosOf(0, firstRow), symbol) + ScanInPlay(PosOf(0, lastRow), end, symbol);
}

bool Board::AllClear(Pos begin, Pos end, CellText symbol) const {
  begin = std::max<Pos>(begin, 0);
  end = std::min(end, StoredCells());
  if (begin >= end) return true;
  const RowSummary* summary = end - begin < kShortRange ? nullptr : SummaryFor(symbol);
  if (!summary) {
    if (bytescan::AnyKept(m_chars.data() + begin, static_cast<std::size_t>(end - begin), symbol ? *symbol : 0))
      return false;
    return symbol && *symbol == 0 ? true : ZerosIn(begin, end) == 0;
  }
  const int firstRow = static_cast<int>((begin + kColumns - 1) / kColumns);
  const int lastRow = static_cast<int>(end / kColumns);
  return ScanInPlay(begin, PosOf(0, firstRow), symbol) == 0 && ScanInPlay(PosOf(0, lastRow), end, symbol) == 0 &&
         summary->NextRowInPlay(firstRow, lastRow) == lastRow;
}

int Board::NextRowInPlay(int from, int end, CellText symbol) const {
  from = std::max(from, 0);
  const int stored = std::min(end, StoredRows());
  if (const RowSummary* summary = SummaryFor(symbol)) {
    const int row = summary->NextRowInPlay(from, stored);
    return row < stored ? row : end;
  }
  for (int row = from; row < stored; ++row)
    if (ScanInPlay(PosOf(0, row), PosOf(0, row + 1), symbol) != 0) return row;
  return end;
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
  if (const RowSummary* summary = SummaryFor(symbol)) {
    if (from > scanEnd) return -1;
    const int row = summary->NextClearedRow(from, scanEnd + 1);
    return row <= scanEnd ? row : -1;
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
  FollowAppend(dst, count, symbol);
}

// Every copied cell is in play, so only the two rows at the ends need reading.
void Board::FollowAppend(Pos dst, Pos count, CellText symbol) {
  if (!m_summaryValid) return;
  if (!symbol || *symbol != m_summarySymbol) return ForgetSummary();
  const int first = static_cast<int>(dst / kColumns);
  const int last = static_cast<int>((dst + count - 1) / kColumns);
  RecountRow(first);
  m_summary.SetRowsInPlay(first + 1, last);
  RecountRow(last);
}

void Board::ReplaceCells(Pos begin, Pos end, CellText from, CellText to) {
  begin = std::max<Pos>(begin, 0);
  end = std::min(end, Pos{kMaxRows} * kColumns);
  if (begin >= end || from == to) return;
  // An empty cell and the character 0x00 are both the byte 0, told apart by the
  // side set alone: while the character takes part, cells go one by one.
  const bool zeroCharacter = (from && *from == 0) || (to && *to == 0) || (!from && !m_zeroCells.empty());
  if (zeroCharacter) {
    for (Pos pos = begin; pos < end; ++pos)
      if (Cell(static_cast<int>(pos % kColumns), static_cast<int>(pos / kColumns)) == from) Put(pos, to);
    return;
  }
  ForgetSummary();
  // Unstored cells are empty: stored first when empty cells are what changes.
  if (!from) EnsureCells((end + kColumns - 1) / kColumns * kColumns);
  const Pos stored = std::min(end, StoredCells());
  if (begin < stored)
    bytescan::Replace(m_chars.data() + begin, static_cast<std::size_t>(stored - begin), from ? *from : 0, to ? *to : 0);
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
  if (m_summaryValid) {
    std::vector<int> erased;
    for (int row : rows)
      if (row <= lastRow && row < StoredRows()) erased.push_back(row);
    m_summary.EraseRows(erased);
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

void Board::InsertRows(const std::vector<int>& rows, CellText fill) {
  if (rows.empty()) return;
  const Pos added = static_cast<Pos>(rows.size()) * kColumns;
  const Pos oldEnd = StoredCells();
  EnsureCells(std::max(oldEnd + added, PosOf(0, rows.back() + 1)));
  ForgetSummary();
  unsigned char* p = m_chars.data();
  // From the end: each stored row moves down by the number of inserted rows before it.
  Pos read = oldEnd;
  std::size_t pending = rows.size();
  for (Pos row = StoredCells() / kColumns - 1; row >= 0; --row) {
    if (pending > 0 && rows[pending - 1] == row) {
      --pending;
      std::memset(p + PosOf(0, static_cast<int>(row)), fill && *fill != 0 ? *fill : 0, kColumns);
      continue;
    }
    if (read == 0) break;
    read -= kColumns;
    std::memmove(p + PosOf(0, static_cast<int>(row)), p + read, kColumns);
  }
  if (!m_zeroCells.empty() || (fill && *fill == 0)) {
    std::set<Pos> moved;
    for (Pos z : m_zeroCells) {
      int row = static_cast<int>(z / kColumns);
      for (int inserted : rows)
        if (inserted <= row) ++row;
      moved.insert(PosOf(static_cast<int>(z % kColumns), row));
    }
    if (fill && *fill == 0)
      for (int row : rows)
        for (int col = 0; col < kColumns; ++col) moved.insert(PosOf(col, row));
    m_zeroCells.swap(moved);
  }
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
  if (m_summaryValid) m_summary.Resize(StoredRows());
}

void Board::TruncateCells(Pos cells) {
  if (cells >= StoredCells()) return;
  m_chars.resize(cells);
  m_zeroCells.erase(m_zeroCells.lower_bound(cells), m_zeroCells.end());
  if (m_summaryValid) m_summary.Resize(StoredRows());
  if (m_chars.capacity() > 2 * m_chars.size() + 4096) m_chars.shrink_to_fit();
}

std::size_t Board::MemoryBytes() const {
  return m_chars.capacity() + m_zeroCells.size() * 48 + m_summary.MemoryBytes();
}

}  // namespace orv
