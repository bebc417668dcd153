#include "Game.h"

#include <algorithm>
#include <string>

#include "Cp1251.h"
#include "Errors.h"

namespace orv {

namespace {
constexpr int kCols = Board::kColumns;
}  // namespace

void Game::NewGame() {
  if (!m_state.QuietNew && !m_window.Confirm(text::kAskNewGame)) return;
  m_window.SetGridVisible(true);
  m_state.QuietNew = false;
  m_state.LastCol = -1;
  m_state.LastRow = 0;
  m_state.NextNumber = 1;
  m_state.FillCount = 0;
  m_state.ClickPhase = 0;
  m_state.LeftCount = 27;
  m_state.Score = 0;
  m_state.FirstCol = m_state.SecondCol = m_state.FirstRow = m_state.SecondRow = 0;
  m_state.Minutes = m_state.Seconds = m_state.Hours = 0;
  Fill();
  m_state.StatusText = text::kNewGameCreated;
  m_state.AddAllowed = false;
  Refresh();
}

Board::Pos Game::CellsToFill() const {
  if (m_state.FillCount == 0) return 27;
  const Board::Pos last = Board::PosOf(m_state.LastCol, m_state.LastRow);
  return m_board.CountInPlay(0, last + 1, m_state.DelSymbol);
}

bool Game::Fits(Board::Pos added) const {
  return Board::PosOf(m_state.LastCol, m_state.LastRow) + added < Board::kMaxCells;
}

void Game::Fill() {
  const Board::Pos added = CellsToFill();
  if (!Fits(added)) throw OrvError(text::kBoardFull);
  FillBoardAdding(added);
}

void Game::FillBoardAdding(Board::Pos added) {
  ++m_state.FillCount;
  if (m_state.FillCount == 1) FirstFill();
  else FillMore(added);
  m_state.NextNumber = 1;
  m_board.SetRowCount(m_state.LastRow + 1);
  m_window.BoardChanged();
  Refresh();
}

void Game::FirstFill() {
  int col = m_state.LastCol;
  int row = m_state.LastRow;
  const auto write = [&](char digit) {
    if (++col > 8) {
      col = 0;
      ++row;
    }
    // A loaded game may leave the cursor above the board; such cells do not exist.
    if (row >= 0) m_board.SetCell(col, row, static_cast<unsigned char>(digit));
  };
  for (; m_state.NextNumber < 20; ++m_state.NextNumber) {
    if (m_state.NextNumber == 10) continue;
    const std::string digits = std::to_string(m_state.NextNumber);
    for (char digit : digits) write(digit);
  }
  m_state.LastCol = col;
  m_state.LastRow = row;
}

void Game::FillMore(Board::Pos copied) {
  const Board::Pos last = Board::PosOf(m_state.LastCol, m_state.LastRow);
  if (last < 0) copied = 0;
  if (copied > 0) {
    m_board.AppendInPlay(last + 1, last + 1, m_state.DelSymbol, copied);
    const Board::Pos cursor = last + copied;
    m_state.LastCol = static_cast<std::int32_t>(cursor % kCols);
    m_state.LastRow = static_cast<std::int32_t>(cursor / kCols);
  }
  if (m_state.LastCol < 8 && m_state.LastRow >= 0)
    for (int col = m_state.LastCol + 1; col <= 8; ++col) m_board.SetCell(col, m_state.LastRow, std::nullopt);
}

bool Game::IsFillMoreEnabled() const { return m_state.AddAllowed; }

void Game::OnFillMoreChosen() {
  const Board::Pos added = CellsToFill();
  if (!Fits(added)) {
    m_window.ShowInfo(text::kBoardFull);
    return;
  }
  m_state.StatusText = text::kAdded;
  --m_state.Score;
  FillBoardAdding(added);
}

void Game::OnCellSelected(int col, int row) {
  if (++m_state.ClickPhase >= 3) m_state.ClickPhase = 1;
  if (m_state.ClickPhase == 1) {
    m_state.FirstCol = col;
    m_state.FirstRow = row;
  } else {
    m_state.SecondCol = col;
    m_state.SecondRow = row;
  }
  Analizy();
}

void Game::Analizy() {
  JudgePair();
  MoveOutcome();
}

void Game::JudgePair() {
  if (m_state.ClickPhase != 2) {
    m_state.StatusText = text::kWaitSecond;
    return;
  }
  m_state.StatusText = text::kCannotRemove;
  const CellText first = m_board.Cell(m_state.FirstCol, m_state.FirstRow);
  const CellText second = m_board.Cell(m_state.SecondCol, m_state.SecondRow);
  if (first == m_state.DelSymbol || second == m_state.DelSymbol || !first || !second) return;
  const std::int32_t a = StrToInt(TextOf(first));
  const std::int32_t b = StrToInt(TextOf(second));
  if (m_state.FirstCol == m_state.SecondCol && m_state.FirstRow == m_state.SecondRow) return;
  if (a != b && std::int64_t{a} + b != 10) return;
  if (NeighbourTestsPass()) m_state.StatusText = text::kRemoved;
}

bool Game::NeighbourTestsPass() const {
  if (m_state.FirstRow == m_state.SecondRow && RowTest()) return true;
  if (m_state.FirstCol == m_state.SecondCol && ColumnTest()) return true;
  return ReadingOrderTest() || WrapTest();
}

bool Game::RowTest() const {
  const int lo = std::min(m_state.FirstCol, m_state.SecondCol);
  const int hi = std::max(m_state.FirstCol, m_state.SecondCol);
  return m_board.AllClear(Board::PosOf(lo + 1, m_state.FirstRow), Board::PosOf(hi, m_state.FirstRow),
                          m_state.DelSymbol);
}

bool Game::ColumnTest() const {
  const int lo = std::min(m_state.FirstRow, m_state.SecondRow);
  const int hi = std::max(m_state.FirstRow, m_state.SecondRow);
  for (int row = lo + 1; row < hi; ++row)
    if (!m_board.IsClear(Board::PosOf(m_state.FirstCol, row), m_state.DelSymbol)) return false;
  return true;
}

bool Game::ReadingOrderTest() const {
  const Board::Pos first = Board::PosOf(m_state.FirstCol, m_state.FirstRow);
  const Board::Pos second = Board::PosOf(m_state.SecondCol, m_state.SecondRow);
  return m_board.AllClear(std::min(first, second) + 1, std::max(first, second), m_state.DelSymbol);
}

// The walk goes from its start to the end of row LastRow, then on from (0, 0);
// a start below the board goes to (0, 0) at its first step.
bool Game::WrapTest() const {
  const bool firstStarts = m_state.FirstRow > m_state.SecondRow;
  const int startRow = firstStarts ? m_state.FirstRow : m_state.SecondRow;
  const Board::Pos start = firstStarts ? Board::PosOf(m_state.FirstCol, m_state.FirstRow)
                                        : Board::PosOf(m_state.SecondCol, m_state.SecondRow);
  const Board::Pos target = firstStarts ? Board::PosOf(m_state.SecondCol, m_state.SecondRow)
                                         : Board::PosOf(m_state.FirstCol, m_state.FirstRow);
  const Board::Pos boardEnd = Board::PosOf(0, m_state.LastRow + 1);  // one past (8, LastRow)
  const CellText symbol = m_state.DelSymbol;
  if (startRow <= m_state.LastRow) {
    if (target > start && target < boardEnd) return m_board.AllClear(start + 1, target, symbol);
    if (!m_board.AllClear(start + 1, boardEnd, symbol)) return false;
  }
  // From (0, 0) on. A target outside the board is never reached: the walk would not end.
  if (target >= boardEnd && target != 0) return false;
  return m_board.AllClear(0, target, symbol);
}

void Game::MoveOutcome() {
  if (m_state.StatusText == text::kRemoved) {
    m_board.SetCell(m_state.FirstCol, m_state.FirstRow, m_state.DelSymbol);
    m_board.SetCell(m_state.SecondCol, m_state.SecondRow, m_state.DelSymbol);
    m_state.AddAllowed = true;
    m_state.Score += static_cast<std::int32_t>(m_score.Next(2)) + 1;
    m_window.BoardChanged();
  }
  m_state.LeftCount = static_cast<std::int32_t>(CountLeft());
  if (m_state.LeftCount == 0) {
    m_window.SetGridVisible(false);
    m_window.StopClock();
    m_state.StatusText = text::kWon;
    m_window.ShowCongratulations();
  }
  RemoveClearedRows();
  Refresh();
}

std::int64_t Game::CountLeft() const {
  if (m_state.LastRow < 0) return 0;
  return m_board.CountInPlay(0, Board::PosOf(0, m_state.LastRow + 1), m_state.DelSymbol);
}

// The scan steps on after removing a row, so the row that moved up into its
// place waits for the next selection: of each run of cleared rows every second goes.
void Game::RemoveClearedRows() {
  const CellText symbol = m_state.DelSymbol;
  int row = m_board.NextRowHoldingOnly(0, m_state.LastRow, symbol);
  if (row < 0 || !m_window.AutoDelLinesChecked()) return;
  std::vector<int> removed;
  for (; row >= 0; row = m_board.NextRowHoldingOnly(row + 2, m_state.LastRow, symbol)) removed.push_back(row);
  m_board.EraseRows(removed, m_state.LastRow);
  m_state.LastRow -= static_cast<std::int32_t>(removed.size());
  m_board.SetRowCount(m_state.LastRow + 1);
  m_window.BoardChanged();
}

void Game::Refresh() {
  m_window.SetFillCountText(std::to_string(m_state.FillCount));
  m_window.SetCellsLeftText(std::to_string(m_state.LeftCount));
  m_window.SetStatusText(m_state.StatusText);
  m_window.SetRemovalSymbolText(m_state.DelSymbol ? Cp1251ToUtf8(*m_state.DelSymbol) : std::string());
  m_window.SetScoreText(std::to_string(m_state.Score));
}

}  // namespace orv
