/*
 * Plays seeded random games and compares the board's counts, clear-range answers and row scans
 * with slower, plainer readings. The reference functions restate the rules for counting, for
 * finding a cleared row and for deciding whether two cells are neighbours. The random test makes a
 * move and then queries random ranges, so an answer left stale by the move shows up at that step.
 * The fixed test takes one small board through cell writes, a fill, another symbol and a shorter
 * row count, with totals that can be checked by hand.
 */
#include <gtest/gtest.h>

#include "BoardLayout.h"
#include "Game.h"
#include "RandomGame.h"

namespace orv::test {
namespace {

// Plain references: every cell read one by one, as the rules are worded.
bool Clear(const Board& b, int col, int row, CellText symbol) {
  const CellText c = b.Cell(col, row);
  return !c || c == symbol;
}

std::int64_t ReferenceCount(const Board& b, Board::Pos begin, Board::Pos end, CellText symbol) {
  std::int64_t n = 0;
  // Position 20 is column 2 of row 2. A negative begin is raised to 0, and end itself is not
  // counted.
  for (Board::Pos p = std::max<Board::Pos>(begin, 0); p < end; ++p)
    n += !Clear(b, static_cast<int>(p % 9), static_cast<int>(p / 9), symbol);
  return n;
}

int ReferenceNextCleared(const Board& b, int from, int last, CellText symbol) {
  for (int row = std::max(from, 0); row <= last; ++row)
    if (b.RowHoldsOnly(row, symbol)) return row;
  return -1;
}

// The walks cell by cell: reading order forward, then the wrap through (0, 0).
bool WalkClear(const Board& b, Cell from, Cell to, int lastRow, CellText symbol, bool wraps) {
  Cell c = from;
  // The bound exceeds one full lap of the board, so only a walk that cannot arrive runs out. With
  // lastRow -1, each wrapping step lands on (0, 0) and a target at (3, 0) is never met.
  for (long steps = 0; steps < 9L * (lastRow + 2) + 9; ++steps) {
    if (++c.col > 8) {
      c.col = 0;
      ++c.row;
    }
    if (wraps && c.row > lastRow) c = {0, 0};
    // The target is tested before clearness because it normally holds a number itself.
    if (c == to) return true;
    if (!Clear(b, c.col, c.row, symbol)) return false;
  }
  return false;  // never reaches its target
}

bool ReferenceNeighbours(const Board& b, Cell first, Cell second, int lastRow, CellText symbol) {
  // Both ends are excluded, so columns 3 and 4 leave nothing to check and count as neighbours.
  const auto between = [&](int lo, int hi, auto cell) {
    for (int i = lo + 1; i < hi; ++i)
      if (!Clear(b, cell(i).col, cell(i).row, symbol)) return false;
    return true;
  };
  if (first.row == second.row &&
      between(std::min(first.col, second.col), std::max(first.col, second.col), [&](int c) { return Cell{c, first.row}; }))
    return true;
  if (first.col == second.col &&
      between(std::min(first.row, second.row), std::max(first.row, second.row), [&](int r) { return Cell{first.col, r}; }))
    return true;
  const bool firstEarlier = Board::PosOf(first.col, first.row) < Board::PosOf(second.col, second.row);
  if (WalkClear(b, firstEarlier ? first : second, firstEarlier ? second : first, lastRow, symbol, false)) return true;
  // The row alone picks the start. On a shared row the walk leaves from second: first in column 2
  // and second in column 5 goes across the end, while the reverse order repeats the forward walk.
  const bool firstStarts = first.row > second.row;
  return WalkClear(b, firstStarts ? first : second, firstStarts ? second : first, lastRow, symbol, true);
}

// Random games, move by move: every count, walk and scan the board answers from
// its row summary equals the plain reading of the cells.
TEST(IncrementalCounts, RandomGamesAgreeWithThePlainReadingMoveByMove) {
  // A failed ASSERT inside the lambda returns only from the lambda, so the loop itself has to stop
  // later seeds.
  for (unsigned seed = 1; seed <= 4 && !HasFatalFailure(); ++seed) {
    RandomGame random(seed);
    Game& game = random.game;
    const GameState& s = game.State();
    const Board& board = game.Board();
    random.Play(600, [&] {
      const int action = random.Pick(100);
      // When a fill is not possible or the board has 150 rows, these actions fall through to the
      // symbol change.
      if (action < 4 && game.FillFitsBoard() && board.RowCount() < 150) {
        game.Fill();
      } else if (action < 6) {
        const CellText next = s.DelSymbol == CellText('X') ? CellText('Y') : CellText('X');
        game.ChangeDelSymbol(next);
      } else if (action < 9) {
        game.RemoveClearedRows();
      } else {
        // Mostly a first cell in play and a partner the plain rules accept, sometimes any cell.
        const int rows = std::max(board.RowCount(), 1);
        Cell first{random.Pick(9), random.Pick(rows)};
        Cell second{random.Pick(9), random.Pick(rows)};
        if (action < 70) {
          for (int tries = 0; tries < 40; ++tries) {
            const Cell c{random.Pick(9), random.Pick(rows)};
            if (Clear(board, c.col, c.row, s.DelSymbol)) continue;
            first = c;
            // The partner is the next number in reading order, so only clear cells lie between. If
            // none follows, the random second cell stays.
            for (Board::Pos p = Board::PosOf(c.col, c.row) + 1; p < Board::PosOf(0, rows); ++p) {
              const Cell d{static_cast<int>(p % 9), static_cast<int>(p / 9)};
              if (Clear(board, d.col, d.row, s.DelSymbol)) continue;
              second = d;
              break;
            }
            break;
          }
        }
        // This click completes the pending pair and may remove it, so it must come before the
        // expected result is worked out.
        if (s.ClickPhase == ClickPhase::FirstChosen) game.OnCellSelected(first.col, first.row);  // start a fresh pair
        const bool expected = ReferenceNeighbours(board, first, second, s.LastRow, s.DelSymbol);
        game.OnCellSelected(first.col, first.row);
        const CellText a = board.Cell(first.col, first.row);
        const CellText b = board.Cell(second.col, second.row);
        // The emptiness checks come first because the values are dereferenced afterwards; '7' -
        // '0' gives 7.
        const bool valuesPair = a && b && a != s.DelSymbol && b != s.DelSymbol && !(first == second) &&
                                ValuesPair(*a - '0', *b - '0');
        const SelectionOutcome outcome = game.OnCellSelected(second.col, second.row);
        ASSERT_EQ(outcome.verdict == Verdict::Removed, valuesPair && expected);
        // Skipping the removal half the time leaves cleared rows for later walks to cross.
        // Removing them must not alter LeftCount, since they hold no number in play.
        if (random.Pick(2) == 0) game.RemoveClearedRows();
        ASSERT_EQ(s.LeftCount, ReferenceCount(board, 0, Board::PosOf(0, s.LastRow + 1), s.DelSymbol));
      }
      // Ranges of every length, from anywhere.
      const Board::Pos cells = Board::PosOf(0, board.RowCount() + 1);
      // The range may reach one row past the board: with 2 rows, cells is 27 and end can be 27. An
      // end equal to begin tests the empty range.
      const Board::Pos begin = random.Pick(static_cast<int>(cells));
      const Board::Pos end = begin + random.Pick(static_cast<int>(cells - begin + 1));
      ASSERT_EQ(board.CountInPlay(begin, end, s.DelSymbol), ReferenceCount(board, begin, end, s.DelSymbol));
      ASSERT_EQ(board.AllClear(begin, end, s.DelSymbol), ReferenceCount(board, begin, end, s.DelSymbol) == 0);
      const int from = random.Pick(board.RowCount() + 1);
      ASSERT_EQ(board.NextRowHoldingOnly(from, s.LastRow, s.DelSymbol),
                ReferenceNextCleared(board, from, s.LastRow, s.DelSymbol));
    });
  }
}

// The summary follows single writes, fills and line removals, and a new symbol.
TEST(IncrementalCounts, SummaryFollowsEveryKindOfChange) {
  Game game;
  // The last cell is (0, 2), so the fill below continues at (1, 2).
  Lay(game, {"1 2 3 4 5 6 7 8 9", "X X X X X X X X X", "5 . . . . . . . ."}, 0);
  Board& board = game.Board();
  const CellText x('X');
  const Board::Pos all = Board::PosOf(0, 3);
  EXPECT_EQ(board.CountInPlay(0, all, x), 10);
  EXPECT_EQ(board.NextRowHoldingOnly(0, 2, x), 1);
  board.SetCell(4, 1, '7');
  EXPECT_EQ(board.CountInPlay(0, all, x), 11);
  EXPECT_EQ(board.NextRowHoldingOnly(0, 2, x), -1);
  board.SetCell(0, 2, static_cast<unsigned char>(0));  // the character 0x00 is in play
  EXPECT_EQ(board.CountInPlay(0, all, x), 11);
  EXPECT_FALSE(board.AllClear(Board::PosOf(0, 2), all, x));
  game.Fill();
  EXPECT_EQ(board.CountInPlay(0, Board::PosOf(0, game.State().LastRow + 1), x), 22);
  // From 22, the eight X cells now count and four 7s, two originals and their copies, no longer
  // do: 22 + 8 - 4 = 26.
  EXPECT_EQ(board.CountInPlay(0, Board::PosOf(0, game.State().LastRow + 1), CellText('7')), 26)
      << "another symbol is counted afresh";
  // Only the nine numbers of row 0 remain, although the queried range still spans three rows.
  board.SetRowCount(1);
  EXPECT_EQ(board.CountInPlay(0, all, x), 9);
}

}  // namespace
}  // namespace orv::test
