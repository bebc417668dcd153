/*
 * Lays small boards out as text, selects two cells and checks what the game does with them. A
 * parameterised suite covers the rules for which cells pair up and which paths between them are
 * clear. Plain tests cover the phases of selection, and a second suite covers cells whose text is
 * not a number. The last test holds DigitValue to the same answers as the text conversion.
 * Coordinates are zero-based and given as column, then row.
 */
#include <gtest/gtest.h>

#include "BoardLayout.h"
#include "Errors.h"
#include "Game.h"

namespace orv::test {
namespace {

// One board and two clicks on it. The tokens in rows are a digit or letter, X for a removed cell,
// a dot for an empty one and NUL for the zero character. lastCol is the column of the last filled
// cell in the bottom row, so "5 5 ." goes with 1. The order of first and second matters, because
// some pairs pass in one order and not in the other.
struct PairCase {
  const char* name;
  std::vector<std::string> rows;
  int lastCol;
  Cell first, second;
  bool removed;
  std::string symbol = "X";
};

// GoogleTest finds this by its name and argument types and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest builds a new fixture for each case, so score, phase and board never carry over from
// one case to the next.
class PairJudgement : public ::testing::TestWithParam<PairCase> {
protected:
  Game game;
};

// Boards with "X" as the removal symbol unless a case says otherwise.
TEST_P(PairJudgement, VerdictAndBoard) {
  const PairCase& c = GetParam();
  Lay(game, c.rows, c.lastCol, c.symbol);
  const auto before = Rows(game.Board());

  // The first click is accepted whatever the cell holds, even a removed one as in FirstIsRemoved.
  // Judgement waits for the second click, so the board must still be as laid out.
  EXPECT_EQ(game.OnCellSelected(c.first.col, c.first.row).verdict, Verdict::AwaitingSecond);
  EXPECT_EQ(game.State().Status, Status::AwaitingSecond);
  EXPECT_EQ(Rows(game.Board()), before);

  const SelectionOutcome outcome = game.OnCellSelected(c.second.col, c.second.row);
  EXPECT_EQ(outcome.verdict, c.removed ? Verdict::Removed : Verdict::Refused);
  // Each board whose pair is removed keeps at least one other digit in play, such as the 1 in "5 5
  // 1", so no case here may end the game.
  EXPECT_FALSE(outcome.won);
  EXPECT_EQ(game.State().Status, c.removed ? Status::Removed : Status::Refused);
  EXPECT_EQ(game.State().ClickPhase, ClickPhase::PairChosen);

  // The expected board is the old one with at most the two chosen cells changed, so a change to
  // any other cell fails the comparison. Rows that are clear stay where they are, since selecting
  // a pair does not delete rows.
  auto expected = before;
  if (c.removed) {
    // With an empty removal symbol a removed cell becomes an empty one, which the text layout
    // shows as a dot.
    const std::string removed = c.symbol.empty() ? "." : c.symbol;
    for (const Cell& cell : {c.first, c.second}) expected[cell.row] = WithToken(expected[cell.row], cell.col, removed);
  }
  EXPECT_EQ(Rows(game.Board()), expected);
  EXPECT_EQ(game.State().Score > 0, c.removed);
  EXPECT_EQ(game.State().AddAllowed, c.removed);
}

// The 7 at column 1 of row 0 meets the 7 at the end of row 1 by going on past the end of the board
// to its start, where the one cell before the first 7 is an X.
const std::vector<std::string> kWrapRows = {"X 7 X X 6 3 X 8 X", "5 4 3 2 X X X X 7"};
// The 4 in row 2 lies between the second 7 and the end of the board, so it blocks the wrap.
const std::vector<std::string> kWrapRowsWithDigitBelow = {"X 7 X X 6 3 X 8 X", "5 4 3 2 X X X X 7",
                                                          "X X X X 4 X X X X"};
// The last filled cell is column 0 of row 2, and the empty cells after it must not block the wrap.
const std::vector<std::string> kWrapRowsWithEmptyTail = {"X 7 X X 6 3 X 8 X", "5 4 3 2 X X X X 7",
                                                         "X . . . . . . . ."};
// The 9 at column 7 of row 0 and the 1 at column 4 of row 1 make ten. Read left to right and on
// into the next row, the cells between them are all X.
const std::vector<std::string> kReadingRows = {"X X 4 3 6 3 X 9 X", "X X X X 1 X X 7 2"};
// Every cell blocks, so only side-by-side pairs pass.
const std::vector<std::string> kDense = {"1 9 2 2 2 2 2 2 3", "7 1 4 4 4 4 4 4 4"};
// The 6 and the 4 in column 2 have one X between them. The ones around them block the reading
// order and the wrap, so the column is the one way through.
const std::vector<std::string> kColumn = {"1 1 6 1 1 1 1 1 1", "1 1 X 1 1 1 1 1 1", "1 1 4 1 1 1 1 1 1"};
// Here a 7 stands between the 6 and the 4, which closes the column as well.
const std::vector<std::string> kColumnBlocked = {"1 1 6 1 1 1 1 1 1", "1 1 7 1 1 1 1 1 1", "1 1 4 1 1 1 1 1 1"};
// The 7 blocks both the column and the reading order, but after the 4 and before the 6 there is
// nothing but X, so the pair passes by the wrap.
const std::vector<std::string> kColumnBlockedWrapClear = {"X X 6 X X X X X X", "X X 7 X X X X X X",
                                                          "X X 4 X X X X X X"};
// The 3 blocks the direct way between the fives. Nothing lies after the right one or before the
// left one, so the wrap is clear, yet it counts only when the left cell is chosen first.
const std::vector<std::string> kOneRowWrap = {"5 3 X X X X X X 5"};
// The 2 blocks the row between 1 and 9, and the wrap crosses a whole row of X. Again the left cell
// has to be chosen first.
const std::vector<std::string> kRowThenClearRow = {"1 X X 2 X X X X 9", "X X X X X X X X X"};

// Several paths are tried with the clicks in both orders, and the verdict must not change except
// for two cells of one row joined by the wrap. Names become part of the test names, so they must
// be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, PairJudgement,
    ::testing::Values(
        PairCase{"RowOverRemovedCells", {"1 2 3 4 X X 4 7 9"}, 8, {3, 0}, {6, 0}, true},
        PairCase{"RowOverRemovedCellsRightFirst", {"1 2 3 4 X X 4 7 9"}, 8, {6, 0}, {3, 0}, true},
        PairCase{"RowOverEmptyCells", {"1 2 3 4 . . 4 7 9"}, 8, {3, 0}, {6, 0}, true},
        PairCase{"RowBlocked", {"1 2 3 4 X 5 4 7 9"}, 8, {3, 0}, {6, 0}, false},
        PairCase{"RowBlockedRightFirst", {"1 2 3 4 X 5 4 7 9"}, 8, {6, 0}, {3, 0}, false},
        PairCase{"ReadingOrderUpperFirst", kReadingRows, 8, {7, 0}, {4, 1}, true},
        PairCase{"ReadingOrderLowerFirst", kReadingRows, 8, {4, 1}, {7, 0}, true},
        PairCase{"ReadingOrderBlocked", {"X X 4 3 6 3 X 9 X", "X X 5 X 1 X X 7 2"}, 8, {7, 0}, {4, 1}, false},
        PairCase{"WrapUpperFirst", kWrapRows, 8, {1, 0}, {8, 1}, true},
        PairCase{"WrapLowerFirst", kWrapRows, 8, {8, 1}, {1, 0}, true},
        PairCase{"WrapBlockedByRowBelow", kWrapRowsWithDigitBelow, 8, {1, 0}, {8, 1}, false},
        PairCase{"WrapBlockedByRowBelowLowerFirst", kWrapRowsWithDigitBelow, 8, {8, 1}, {1, 0}, false},
        PairCase{"WrapOverEmptyTailOfLastRow", kWrapRowsWithEmptyTail, 0, {1, 0}, {8, 1}, true},
        PairCase{"OneRowWrapLeftFirst", kOneRowWrap, 8, {0, 0}, {8, 0}, true},
        PairCase{"OneRowWrapRightFirst", kOneRowWrap, 8, {8, 0}, {0, 0}, false},
        PairCase{"SameRowWrapOverClearRowLeftFirst", kRowThenClearRow, 8, {0, 0}, {8, 0}, true},
        PairCase{"SameRowWrapOverClearRowRightFirst", kRowThenClearRow, 8, {8, 0}, {0, 0}, false},
        PairCase{"SideBySideInRow", kDense, 8, {0, 0}, {1, 0}, true},
        PairCase{"SideBySideInColumn", kDense, 8, {1, 1}, {1, 0}, true},
        PairCase{"EndOfRowAndStartOfNext", kDense, 8, {8, 0}, {0, 1}, true},
        PairCase{"StartOfNextRowAndEndOfRow", kDense, 8, {0, 1}, {8, 0}, true},
        PairCase{"ColumnOverRemovedCell", kColumn, 8, {2, 0}, {2, 2}, true},
        PairCase{"ColumnOverRemovedCellLowerFirst", kColumn, 8, {2, 2}, {2, 0}, true},
        PairCase{"ColumnBlocked", kColumnBlocked, 8, {2, 0}, {2, 2}, false},
        PairCase{"ColumnBlockedButWrapClear", kColumnBlockedWrapClear, 8, {2, 0}, {2, 2}, true},
        PairCase{"ColumnBlockedButWrapClearLowerFirst", kColumnBlockedWrapClear, 8, {2, 2}, {2, 0}, true},
        PairCase{"SumTen", {"3 7 1"}, 2, {0, 0}, {1, 0}, true},
        PairCase{"Equal", {"5 5 1"}, 2, {1, 0}, {0, 0}, true},
        PairCase{"EqualZeros", {"0 0 1"}, 2, {0, 0}, {1, 0}, true},
        PairCase{"NeitherEqualNorTen", {"2 9 1"}, 2, {0, 0}, {1, 0}, false},
        PairCase{"FirstIsRemoved", {"X 5 5"}, 2, {0, 0}, {1, 0}, false},
        PairCase{"SecondIsRemoved", {"5 X 5"}, 2, {0, 0}, {1, 0}, false},
        PairCase{"SecondIsEmptyAfterLastCell", {"5 5 ."}, 1, {1, 0}, {2, 0}, false},
        PairCase{"SecondBelowTheBoard", {"5 5 5"}, 2, {0, 0}, {0, 1}, false},
        // Rejected before any conversion: the letter never reaches it.
        PairCase{"LetterWithRemovedCell", {"a X 5"}, 2, {0, 0}, {1, 0}, false},
        PairCase{"LetterWithEmptyCell", {"a . 5"}, 2, {0, 0}, {1, 0}, false},
        PairCase{"LowerCaseXWithRemovedCell", {"x X 5"}, 2, {0, 0}, {1, 0}, false},
        PairCase{"ZeroCharacterBlocks", {"5 NUL 5 1"}, 3, {0, 0}, {2, 0}, false},
        PairCase{"ZeroCharacterAsSymbolIsClear", {"5 NUL 5 1"}, 3, {0, 0}, {2, 0}, true, "NUL"},
        PairCase{"OtherSymbolLeavesXBlocking", {"5 X 5 1"}, 3, {0, 0}, {2, 0}, false, "_"},
        PairCase{"EmptySymbolLeavesXBlocking", {"5 . X 5 1"}, 4, {0, 0}, {3, 0}, false, ""},
        PairCase{"EmptySymbolRemovesToEmpty", {"5 . . 5 1"}, 4, {3, 0}, {0, 0}, true, ""}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

class PairSelection : public ::testing::Test {
protected:
  Game game;
};

// Two fives would pair, so the refusal can come only from both clicks naming the same cell. The
// next click must then count as a first one, at column 1, and not as another try at a second.
TEST_F(PairSelection, SameCellTwiceIsRefusedAndThirdSelectionStartsANewPair) {
  Lay(game, {"5 5 1"}, 2);
  game.OnCellSelected(0, 0);
  EXPECT_EQ(game.OnCellSelected(0, 0).verdict, Verdict::Refused);
  EXPECT_EQ(game.State().Status, Status::Refused);
  EXPECT_EQ(Row(game.Board(), 0), "5 5 1 . . . . . .");

  EXPECT_EQ(game.OnCellSelected(1, 0).verdict, Verdict::AwaitingSecond);
  EXPECT_EQ(game.State().ClickPhase, ClickPhase::FirstChosen);
  EXPECT_EQ(game.State().Status, Status::AwaitingSecond);
  EXPECT_EQ(game.State().FirstCol, 1);
}

// The pairs chosen here are 3 with 5 and 4 with 7. Neither is equal or makes ten, so both are
// refused and the phase runs 1, 2, 1, 2, 1. The numeric values of ClickPhase are checked along
// with the recorded cells.
TEST_F(PairSelection, PhaseRunsOneTwoAndRecordsCellsInTurn) {
  Lay(game, {"1 2 3 4 5 6 7 8 9", "9 8 7 6 5 4 3 2 1"});
  struct Step {
    int col, row, phase;
  };
  for (const Step& step : {Step{2, 0, 1}, Step{4, 1, 2}, Step{5, 1, 1}, Step{6, 0, 2}, Step{7, 1, 1}}) {
    game.OnCellSelected(step.col, step.row);
    const GameState& s = game.State();
    EXPECT_EQ(static_cast<int>(s.ClickPhase), step.phase);
    EXPECT_EQ(step.phase == 1 ? s.FirstCol : s.SecondCol, step.col);
    EXPECT_EQ(step.phase == 1 ? s.FirstRow : s.SecondRow, step.row);
  }
}

// A letter that a saved game put on the board has no value: the conversion fails
// and nothing after it runs.
struct ConversionCase {
  const char* name;
  std::vector<std::string> rows;
  Cell first, second;
  const char* message;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ConversionFailure : public ::testing::TestWithParam<ConversionCase> {
protected:
  Game game;
};

TEST_P(ConversionFailure, StopsTheSelectionWhereItFails) {
  const ConversionCase& c = GetParam();
  Lay(game, c.rows);
  // A score other than zero shows up a reset as well as an addition.
  game.State().Score = 7;
  game.OnCellSelected(c.first.col, c.first.row);
  ASSERT_EQ(game.State().Status, Status::AwaitingSecond);
  game.State().LeftCount = 123;  // a recount would overwrite it
  const auto before = Rows(game.Board());

  try {
    game.OnCellSelected(c.second.col, c.second.row);
    // FAIL leaves the test body at once, so the checks below run only after a ConvertError was
    // caught.
    FAIL() << "no conversion error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
  // The failed selection still closes the pair as refused, while score, count and board stay as
  // they were. This is a reference to the live state, so the checks after the next click read the
  // new values through it.
  const GameState& s = game.State();
  EXPECT_EQ(s.ClickPhase, ClickPhase::PairChosen);
  EXPECT_EQ(s.Status, Status::Refused);
  EXPECT_EQ(s.LeftCount, 123);
  EXPECT_EQ(s.Score, 7);
  EXPECT_FALSE(s.AddAllowed);
  EXPECT_EQ(Rows(game.Board()), before);

  EXPECT_EQ(game.OnCellSelected(8, 0).verdict, Verdict::AwaitingSecond);
  EXPECT_EQ(s.ClickPhase, ClickPhase::FirstChosen);
  EXPECT_EQ(s.Status, Status::AwaitingSecond);
  EXPECT_EQ(s.LeftCount, game.RecountLeft());
}

// When both cells hold letters, the first one selected is named in the message. A letter cell
// chosen twice fails in conversion instead of being refused as the same cell, and a small x counts
// as a letter, not as a removed cell.
INSTANTIATE_TEST_SUITE_P(
    Letters, ConversionFailure,
    ::testing::Values(
        ConversionCase{"LetterFirst", {"X X X X X X X X X", "a 5 5 5 5 5 5 5 5"}, {0, 1}, {1, 1},
                       "'a' is not a valid integer value"},
        ConversionCase{"LetterSecond", {"X X X X X X X X X", "5 b 5 5 5 5 5 5 5"}, {0, 1}, {1, 1},
                       "'b' is not a valid integer value"},
        ConversionCase{"FirstFailsBeforeSecondIsRead", {"X X X X X X X X X", "a b 5 5 5 5 5 5 5"}, {0, 1}, {1, 1},
                       "'a' is not a valid integer value"},
        ConversionCase{"SameLetterCellTwice", {"X X X X X X X X X", "a 5 5 5 5 5 5 5 5"}, {0, 1}, {0, 1},
                       "'a' is not a valid integer value"},
        ConversionCase{"LowerCaseXIsInPlay", {"X X X X X X X X X", "x 5 5 5 5 5 5 5 5"}, {1, 1}, {0, 1},
                       "'x' is not a valid integer value"},
        ConversionCase{"CyrillicLetter", {"X X X X X X X X X", "5 Ж 5 5 5 5 5 5 5"}, {0, 1}, {1, 1},
                       "'Ж' is not a valid integer value"}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// The hint and the solver read a cell's value through DigitValue; the judgement
// converts the cell's text. For every character they must agree.
TEST(DigitValue, AgreesWithTheJudgementsConversion) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int c = 0; c < 256; ++c) {
    // Stays empty both when the conversion throws and when it gives a number outside 0 to 9, which
    // is when DigitValue must be empty too.
    std::optional<int> converted;
    try {
      const std::int32_t v = StrToInt(TextOf(static_cast<unsigned char>(c)));
      if (v >= 0 && v <= 9) converted = v;
    } catch (const ConvertError&) {
    }
    EXPECT_EQ(DigitValue(static_cast<unsigned char>(c)), converted) << c;
  }
}

}  // namespace
}  // namespace orv::test
