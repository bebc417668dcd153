/*
 * Plays the game on a board: clicks choose and remove pairs, fills append numbers, and cleared
 * rows are taken out. LastCol and LastRow mark the last cell in reading order, and the board's row
 * count follows as LastRow + 1. A removed pair that does not win, or a FillMore, is recorded
 * between two snapshots with the cells it overwrote, so Undo and Redo can redo the cells and then
 * restore the state. RemoveClearedRows adds its rows to the last recorded move, so it belongs
 * after that move.
 */
#include "Game.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Errors.h"
#include "Wrapping.h"

namespace orv {

namespace {
constexpr int kCols = Board::kColumns;
// Nine one-digit numbers and the nine two-digit ones from 11 to 19, a digit a cell: 9 + 18.
constexpr int kStartingCells = 27;
}  // namespace

void Game::NewGame() {
  Reset();
  Fill();
  m_state.Status = Status::NewGame;
  m_state.AddAllowed = false;
}

// The opening takes the place of the first fill, as the starting sequence would.
void Game::NewGame(const Opening& opening) {
  Reset();
  // Counts as the first fill already made, so the next one appends the numbers in play instead of
  // laying out 1 to 19.
  m_state.FillCount = 1;
  for (std::size_t i = 0; i < opening.size(); ++i)
    m_board.SetCell(static_cast<int>(i % kCols), static_cast<int>(i / kCols), static_cast<unsigned char>(opening[i]));
  // The 27 digits end at index 26, which is column 8 of row 2.
  m_state.LastCol = static_cast<std::int32_t>((opening.size() - 1) % kCols);
  m_state.LastRow = static_cast<std::int32_t>((opening.size() - 1) / kCols);
  m_state.NextNumber = 1;
  m_board.SetRowCount(m_state.LastRow + 1);
  m_state.Status = Status::NewGame;
  m_state.AddAllowed = false;
}

// Leaves the board's cells, the removal symbol and the score generator as they are; both NewGame
// forms set Status and AddAllowed themselves.
void Game::Reset() {
  // One step before the first cell: FirstFill steps on before it writes, so its first digit lands
  // in column 0 of row 0.
  m_state.LastCol = -1;
  m_state.LastRow = 0;
  m_state.NextNumber = 1;
  m_state.FillCount = 0;
  m_state.ClickPhase = ClickPhase::NoneChosen;
  m_state.LeftCount = kStartingCells;
  m_state.Score = 0;
  m_state.FirstCol = m_state.SecondCol = m_state.FirstRow = m_state.SecondRow = 0;
  m_clock.Reset();
  m_history.Clear();
}

Board::Pos Game::CellsToFill() const {
  if (m_state.FillCount == 0) return kStartingCells;
  const Board::Pos last = Board::PosOf(m_state.LastCol, m_state.LastRow);
  return m_board.CountInPlay(0, last + 1, m_state.DelSymbol);
}

bool Game::FillFitsBoard() const {
  // The sum is the index of the new last cell: a first fill from -1 ends at 26.
  return Board::PosOf(m_state.LastCol, m_state.LastRow) + CellsToFill() < Board::kMaxCells;
}

void Game::Fill() {
  const Board::Pos added = CellsToFill();
  if (Board::PosOf(m_state.LastCol, m_state.LastRow) + added >= Board::kMaxCells)
    throw std::length_error("the fill would pass the board's bound");
  FillAdding(added);
}

void Game::FillMore() {
  // Tested before anything changes: Fill makes the same test, but by then Status and Score would
  // already be altered.
  if (!FillFitsBoard()) throw std::length_error("the fill would pass the board's bound");
  MoveRecord record;
  record.fill = true;
  record.before = Snapshot();
  // The old last row's cells after the last one: the fill writes over them or empties them.
  if (m_state.LastRow >= 0)
    for (int col = m_state.LastCol + 1; col < kCols; ++col) record.oldTail.push_back(m_board.Cell(col, m_state.LastRow));
  m_state.Status = Status::Added;
  m_state.Score = WrappingAdd(m_state.Score, -1);
  Fill();
  record.after = Snapshot();
  m_history.Push(std::move(record));
}

void Game::FillAdding(Board::Pos added) {
  // The count becomes 1 exactly when it was 0, the case in which CellsToFill gave the starting
  // cells.
  m_state.FillCount = WrappingAdd(m_state.FillCount, 1);
  if (m_state.FillCount == 1) FirstFill();
  else AppendInPlay(added);
  m_state.NextNumber = 1;
  m_board.SetRowCount(m_state.LastRow + 1);
}

void Game::FirstFill() {
  int col = m_state.LastCol;
  int row = m_state.LastRow;
  const auto write = [&](char digit) {
    // Stepping before writing leaves the cursor on the last digit written, not past it: 9 goes to
    // column 8, and the first digit of 11 opens the next row.
    if (++col > 8) {
      col = 0;
      ++row;
    }
    // A loaded game may leave the cursor above the board; such cells do not exist.
    if (row >= 0) m_board.SetCell(col, row, static_cast<unsigned char>(digit));
  };
  for (; m_state.NextNumber < 20; ++m_state.NextNumber) {
    if (m_state.NextNumber == 10) continue;
    for (char digit : std::to_string(m_state.NextNumber)) write(digit);
  }
  m_state.LastCol = col;
  m_state.LastRow = row;
}

void Game::AppendInPlay(Board::Pos copied) {
  const Board::Pos last = Board::PosOf(m_state.LastCol, m_state.LastRow);
  // With the last row at -1 there is nothing above the cursor to copy.
  if (last < 0) copied = 0;
  if (copied > 0) {
    m_board.AppendInPlay(last + 1, last + 1, m_state.DelSymbol, copied);
    // With the last cell at 26 and 20 numbers copied, the cursor is 46: column 1 of row 5.
    const Board::Pos cursor = last + copied;
    m_state.LastCol = static_cast<std::int32_t>(cursor % kCols);
    m_state.LastRow = static_cast<std::int32_t>(cursor / kCols);
  }
  // Empties the rest of the last row, even when nothing was copied; FillMore has saved the old
  // row's tail by then, so Undo can put it back.
  if (m_state.LastCol < 8 && m_state.LastRow >= 0)
    for (int col = m_state.LastCol + 1; col <= 8; ++col) m_board.SetCell(col, m_state.LastRow, std::nullopt);
}

SelectionOutcome Game::OnCellSelected(int col, int row) {
  const StateSnapshot before = Snapshot();  // what undoing a pair this completes puts back
  // After a completed pair, removed or refused, the next click is a first cell again.
  m_state.ClickPhase = m_state.ClickPhase == ClickPhase::FirstChosen ? ClickPhase::PairChosen : ClickPhase::FirstChosen;
  if (m_state.ClickPhase == ClickPhase::FirstChosen) {
    m_state.FirstCol = col;
    m_state.FirstRow = row;
  } else {
    m_state.SecondCol = col;
    m_state.SecondRow = row;
  }

  SelectionOutcome outcome;
  // A pair is refused until proven removable; a cell without a number stops the judgement there.
  m_state.Status = m_state.ClickPhase == ClickPhase::PairChosen ? Status::Refused : Status::AwaitingSecond;
  // If this throws, the phase stays PairChosen, so the next click starts a new pair.
  outcome.verdict = JudgePair();
  // Read before the removal symbol overwrites both cells; the record needs these values for Undo.
  const CellText first = m_board.Cell(m_state.FirstCol, m_state.FirstRow);
  const CellText second = m_board.Cell(m_state.SecondCol, m_state.SecondRow);
  if (outcome.verdict == Verdict::Removed) {
    m_state.Status = Status::Removed;
    m_board.SetCell(m_state.FirstCol, m_state.FirstRow, m_state.DelSymbol);
    m_board.SetCell(m_state.SecondCol, m_state.SecondRow, m_state.DelSymbol);
    m_state.AddAllowed = true;
    // This draw uses the generator, whose seed is in both snapshots, so Undo puts it back to where
    // it stood before the draw.
    m_state.Score = WrappingAdd(m_state.Score, static_cast<std::int32_t>(m_score.Next(2)) + 1);
  }
  m_state.LeftCount = static_cast<std::int32_t>(RecountLeft());
  // Tested on every click, so even a first click wins when no number is left.
  if (m_state.LeftCount == 0) {
    m_state.Status = Status::Won;
    outcome.won = true;
  }
  if (outcome.won) {
    // The winning pair is not recorded either, so a win cannot be taken back.
    m_history.Clear();
  } else if (outcome.verdict == Verdict::Removed) {
    MoveRecord record;
    record.before = before;
    record.first = Board::PosOf(m_state.FirstCol, m_state.FirstRow);
    record.second = Board::PosOf(m_state.SecondCol, m_state.SecondRow);
    record.firstHeld = first;
    record.secondHeld = second;
    record.after = Snapshot();
    m_history.Push(std::move(record));
  }
  return outcome;
}

Verdict Game::JudgePair() const {
  if (m_state.ClickPhase != ClickPhase::PairChosen) return Verdict::AwaitingSecond;
  const Cell first{m_state.FirstCol, m_state.FirstRow};
  const Cell second{m_state.SecondCol, m_state.SecondRow};
  const CellText a = m_board.Cell(first.col, first.row);
  const CellText b = m_board.Cell(second.col, second.row);
  // Comes before the conversions, as the removal symbol need not be a number and an empty cell has
  // none.
  if (a == m_state.DelSymbol || b == m_state.DelSymbol || !a || !b) return Verdict::Refused;
  // Both are converted before the same-cell test: a letter chosen twice is an error.
  const std::int32_t valueA = StrToInt(TextOf(a));
  const std::int32_t valueB = StrToInt(TextOf(b));
  if (first == second) return Verdict::Refused;
  if (!ValuesPair(valueA, valueB)) return Verdict::Refused;
  return AreNeighbours(Area(), first, second) ? Verdict::Removed : Verdict::Refused;
}

bool Game::LetGoOfFirstCell() {
  if (m_state.ClickPhase != ClickPhase::FirstChosen) return false;
  m_state.ClickPhase = ClickPhase::NoneChosen;
  return true;
}

// Copies field by field and leaves the new game's history empty; a field added to Game needs its
// own line here.
Game Game::WithoutMoves() const {
  Game position;
  position.m_board = m_board;
  position.m_state = m_state;
  position.m_clock = m_clock;
  position.m_score = m_score;
  return position;
}

void Game::MarkResumed() {
  m_state.LeftCount = static_cast<std::int32_t>(RecountLeft());
  m_state.Status = Status::Resumed;
}

std::int64_t Game::RecountLeft() const {
  if (m_state.LastRow < 0) return 0;
  // The end is the first cell of the row after the last, so the whole last row is counted, while
  // CellsToFill stops at the last cell.
  return m_board.CountInPlay(0, Board::PosOf(0, m_state.LastRow + 1), m_state.DelSymbol);
}

// The scan steps on after removing a row, so the row that moved up into its
// place waits for the next selection: of each run of cleared rows every second goes.
int Game::RemoveClearedRows() {
  const CellText symbol = m_state.DelSymbol;
  std::vector<int> removed;
  // With rows 2, 3 and 4 cleared, the scan finds 2, goes on from 4 and finds it; row 3 moves up to
  // 2 and waits.
  for (int row = m_board.NextRowHoldingOnly(0, m_state.LastRow, symbol); row >= 0;
       row = m_board.NextRowHoldingOnly(row + 2, m_state.LastRow, symbol))
    removed.push_back(row);
  if (removed.empty()) return 0;
  // Keeps LastRow from before the subtraction below, since Undo and Redo work out the row count
  // from it.
  MoveRecord::LineRemoval removal{m_state.LastRow, removed};
  m_board.EraseRows(removed, m_state.LastRow);
  // When every row goes, this becomes -1 and the row count 0.
  m_state.LastRow -= static_cast<std::int32_t>(removed.size());
  m_board.SetRowCount(m_state.LastRow + 1);
  m_history.AttachRemoval(std::move(removal), Snapshot());
  return static_cast<int>(removed.size());
}

// Puts back the state and the seed but no cells: callers must have set those right first. The
// symbol in use is saved because the assignment overwrites it.
void Game::Restore(const StateSnapshot& snapshot) {
  const CellText symbol = m_state.DelSymbol;
  m_state = snapshot.state;
  m_state.DelSymbol = symbol;
  m_state.ClickPhase = ClickPhase::NoneChosen;
  m_score.Restore(snapshot.seed);
  m_board.SetRowCount(m_state.LastRow + 1);
}

bool Game::Undo() {
  if (!m_history.CanUndo()) return false;
  MoveRecord record = m_history.TakeLast();
  // Rows come back before the cells, whose positions date from before any removal, and the latest
  // removal first, as each one's row numbers fit the board it found.
  for (auto removal = record.removals.rbegin(); removal != record.removals.rend(); ++removal) {
    m_board.InsertRows(removal->rows, m_state.DelSymbol);
    m_board.SetRowCount(removal->lastRow + 1);
  }
  if (record.fill) {
    const GameState& before = record.before.state;
    m_board.SetRowCount(before.LastRow + 1);
    // The tail starts just after the old last cell: with LastCol 5, its three entries return to
    // columns 6, 7 and 8.
    for (std::size_t i = 0; i < record.oldTail.size(); ++i)
      m_board.SetCell(before.LastCol + 1 + static_cast<int>(i), before.LastRow, record.oldTail[i]);
  } else {
    m_board.SetCell(static_cast<int>(record.first % kCols), static_cast<int>(record.first / kCols), record.firstHeld);
    m_board.SetCell(static_cast<int>(record.second % kCols), static_cast<int>(record.second / kCols), record.secondHeld);
  }
  Restore(record.before);
  m_history.PushUndone(std::move(record));
  return true;
}

bool Game::Redo() {
  if (!m_history.CanRedo()) return false;
  MoveRecord record = m_history.TakeUndone();
  if (record.fill) {
    // The undo left the board and the state as they were before the fill, and a
    // fill depends on nothing else: it is made again rather than kept.
    Fill();
  } else {
    m_board.SetCell(static_cast<int>(record.first % kCols), static_cast<int>(record.first / kCols), m_state.DelSymbol);
    m_board.SetCell(static_cast<int>(record.second % kCols), static_cast<int>(record.second / kCols), m_state.DelSymbol);
  }
  // Oldest first, the reverse of Undo, so each removal meets the rows it was recorded against.
  for (const MoveRecord::LineRemoval& removal : record.removals) {
    m_board.EraseRows(removal.rows, removal.lastRow);
    // With lastRow 9 and two rows taken, 8 rows remain.
    m_board.SetRowCount(removal.lastRow + 1 - static_cast<int>(removal.rows.size()));
  }
  Restore(record.after);
  m_history.PushDone(std::move(record));
  return true;
}

std::optional<std::pair<Cell, Cell>> Game::Hint() const { return FirstRemovablePair(Area()); }

void Game::ChangeDelSymbol(CellText symbol) {
  // The cells are changed first, while DelSymbol still holds the old symbol they are found by.
  m_board.ReplaceCells(0, Board::PosOf(0, m_state.LastRow + 2), m_state.DelSymbol, symbol);
  m_state.DelSymbol = symbol;
}

}  // namespace orv
