/*
 * Checks the display settings over the text window and a controller without a store: zoom, font,
 * colour, grid lines, automatic zoom and the removal symbol. The tests change a control or the
 * board, then read back what the window shows and what it printed. The automatic zoom advances
 * only when DriveAutoZoom ticks it, so a position set by hand holds until then. Printed() empties
 * the output it returns, so each call covers just what came after the last one.
 */
#include "ControllerFixture.h"

namespace orv::test {
namespace {

using Zoom = ControllerTest;

TEST_F(Zoom, PositionSetsCellSizeAndFontSize) {
  struct Case {
    int set, position;
  };
  // Positions are held to 14 to 90, so 0 and 5 end at 14 and 200 at 90. The font is 7 smaller than
  // the cell: 24 gives 17, and the smallest zoom gives 7.
  for (const Case& c : {Case{14, 14}, Case{24, 24}, Case{90, 90}, Case{0, 14}, Case{5, 14}, Case{200, 90}}) {
    SCOPED_TRACE(c.set);
    // Starting from 50, which is no case's result, makes each case a real change of position.
    window.SetZoomPosition(50);
    window.SetZoomPosition(c.set);
    EXPECT_EQ(window.ZoomPosition(), c.position);
    EXPECT_EQ(window.BoardColumnWidth(), c.position);
    EXPECT_EQ(window.BoardRowHeight(), c.position);
    EXPECT_EQ(window.BoardFont().size, c.position - 7);
  }
}

// The button applies the dialog's font and then nudges the zoom, which sets the size from the
// position again. At 40 the dialog's 30 therefore becomes 40 - 7 = 33, while its name and colour
// stay. At 14 the nudge causes no change of position, so the size is not recomputed and 30
// remains.
TEST_F(Zoom, FontButtonAppliesTheDialogsFontAndTheNudgeResizesItExceptAt14) {
  controller.FontDialogFont().size = 30;
  controller.FontDialogFont().color = 0x000000FF;

  window.SetZoomPosition(40);
  controller.OnFontClicked();
  EXPECT_EQ(Printed(), "window: Шрифт\n");
  EXPECT_EQ(window.BoardFont().name, "MS Sans Serif");
  EXPECT_EQ(window.BoardFont().color, 0x000000FF);
  EXPECT_EQ(window.BoardFont().size, 33);

  window.SetZoomPosition(14);
  controller.OnFontClicked();
  EXPECT_EQ(window.BoardFont().size, 30) << "at 14 the nudge moves nothing";
  EXPECT_EQ(window.BoardColumnWidth(), 14);
  EXPECT_EQ(controller.FontDialogFont().size, 30) << "a cancelled dialog keeps its font";
}

// Cancelling does not skip the assignment: the colour the dialog already holds goes to both the
// board and the swatch.
TEST_F(Zoom, CancelledColourDialogAppliesItsColourAgain) {
  controller.ColorDialogColor() = 0x00123456;
  controller.OnColorClicked();
  EXPECT_EQ(Printed(), "window: Цвет\n");
  EXPECT_EQ(window.BoardColor(), 0x00123456);
  EXPECT_EQ(window.SwatchColor(), 0x00123456);
}

TEST_F(Zoom, GridLinesFollowTheirBox) {
  window.SetChecked(Option::ShowGrid, false);
  EXPECT_EQ(window.GridLineWidth(), 0);
  window.SetChecked(Option::ShowGrid, true);
  EXPECT_EQ(window.GridLineWidth(), 1);
}

// The worked example: three rows in the design's grid of 257 x 553 pixels.
TEST_F(Zoom, AutomaticZoomGrowsThreeRowsTo27AndStops) {
  // Width ends this growth, not height: nine columns take 234 of the 257 pixels at 26 and 243 at
  // 27, where too little margin is left, while three rows are only 81 high. The last 27 is the
  // tick that finds nothing to do and stops the timer.
  ASSERT_TRUE(window.AutoZoomRunning());
  EXPECT_EQ(DriveAutoZoom(), (std::vector<int>{25, 26, 27, 27}));
  EXPECT_FALSE(window.AutoZoomRunning());
  EXPECT_EQ(window.BoardColumnWidth(), 27);
  EXPECT_EQ(window.BoardFont().size, 20);
}

TEST_F(Zoom, AutomaticZoomFollowsNewRowsDownTo14AndStops) {
  DriveAutoZoom();
  ASSERT_FALSE(window.AutoZoomRunning());
  // Each Fill doubles the rows, 3 to 96 in five calls. It goes straight to the game, so the window
  // has to be told by BoardChanged.
  for (int i = 0; i < 5; ++i) Game().Fill();
  window.BoardChanged();
  ASSERT_EQ(Game().Board().RowCount(), 96);
  EXPECT_TRUE(window.AutoZoomRunning()) << "more rows must wake the automatic zoom";
  std::vector<int> expected;
  for (int p = 26; p >= 14; --p) expected.push_back(p);
  // Even at 14 the 96 rows are 1344 pixels high, far more than the view's 553; the lower limit of
  // the zoom stops the timer, not a fit.
  expected.push_back(14);
  EXPECT_EQ(DriveAutoZoom(), expected);
  EXPECT_FALSE(window.AutoZoomRunning());
}

// Twenty rows change the total height by 20 pixels a step, more than the band of
// 9 values between GH - 25 and GH - 15: 26 leaves room, 27 is too tall.
void LayTwentyRows(Game& game) {
  std::vector<std::string> rows(20, "1 2 3 4 5 6 7 8 9");
  Lay(game, rows);
}

TEST_F(Zoom, AutomaticZoomSettlesBelowABandItCannotHit) {
  DriveAutoZoom();
  ASSERT_EQ(window.ZoomPosition(), 27);
  LayTwentyRows(Game());
  // At 257 pixels the columns would stop growth as well; 1000 leaves the height alone to decide.
  window.SetBoardViewSize(1000, 553);
  EXPECT_TRUE(window.AutoZoomRunning()) << "a resized grid must wake the automatic zoom";
  // Twenty rows are 540 high at 27, past the band of 529 to 537, and 520 at 26, below it. By
  // height alone 26 would grow again and the zoom would swing for ever, so a tick that would grow
  // right after a shrink stops the timer instead.
  EXPECT_EQ(DriveAutoZoom(), (std::vector<int>{26, 26}));

  // From below it goes one step too far, comes back and stays.
  window.SetZoomPosition(24);
  ASSERT_TRUE(window.AutoZoomRunning());
  EXPECT_EQ(DriveAutoZoom(), (std::vector<int>{25, 26, 27, 26, 26}));
  EXPECT_FALSE(window.AutoZoomRunning());

  // Moved by hand, the zoom is pulled back and settles at the same size.
  window.SetZoomPosition(40);
  ASSERT_TRUE(window.AutoZoomRunning());
  const auto positions = DriveAutoZoom();
  EXPECT_EQ(positions.back(), 26);
  EXPECT_EQ(positions.size(), 15u) << "40 down to 26, then one tick that stops";
  EXPECT_FALSE(window.AutoZoomRunning());
}

TEST_F(Zoom, NarrowGridStopsGrowthButNeverShrinks) {
  window.SetZoomPosition(40);
  // Nine columns of 40 need 360 pixels in a view of 257, which bars growth, and only rows that are
  // too tall cause shrinking; three rows of 40 are 120 high. The single tick changes nothing and
  // stops.
  EXPECT_EQ(DriveAutoZoom(), (std::vector<int>{40}));
  EXPECT_EQ(window.BoardColumnWidth(), 40);
}

TEST_F(Zoom, AutomaticZoomBoxStartsAndStopsTheTimer) {
  window.SetChecked(Option::AutoZoom, false);
  EXPECT_FALSE(window.AutoZoomRunning());
  window.SetZoomPosition(30);
  EXPECT_FALSE(window.AutoZoomRunning()) << "a zoom change must not start the timer while the box is off";
  EXPECT_EQ(window.ZoomPosition(), 30);
  window.SetChecked(Option::AutoZoom, true);
  EXPECT_TRUE(window.AutoZoomRunning());
  EXPECT_EQ(DriveAutoZoom().back(), 30) << "three rows in 257 pixels: 30 is already too wide to grow";
}

// Removal symbols typed over the selected box. Board, symbol "X":
//   row 0 (in play):       X 1 . X
//   row 1 (LastRow):       2 X x X
//   row 2 (LastRow + 1):   X
//   row 3 (LastRow + 2):   . X
struct SymbolCase {
  // Becomes part of the test's name, so it must be unique and hold only characters GoogleTest
  // allows there.
  const char* name;
  const char* typed;
  const char* refusal;  // the words of the refusal that name its reason; nullptr: accepted
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the struct's
// bytes.
void PrintTo(const SymbolCase& c, std::ostream* os) { *os << c.name; }

class Symbol : public ControllerTest, public ::testing::WithParamInterface<SymbolCase> {
protected:
  void LaySymbolBoard() {
    Lay(Game(), {"X 1 . X", "2 X x X"}, 3);
    // Cells take the column first, then the row. These two lie below the last row in play, to show
    // how far down the rewriting reaches.
    Game().Board().SetCell(0, 2, static_cast<unsigned char>('X'));
    Game().Board().SetCell(1, 3, static_cast<unsigned char>('X'));
  }
  std::vector<std::string> FourRows() {
    std::vector<std::string> rows;
    for (int r = 0; r < 4; ++r) rows.push_back(Row(Game().Board(), r));
    return rows;
  }
};

TEST_P(Symbol, TypedSymbolIsRefusedOrRewritesRemovedCells) {
  const SymbolCase& c = GetParam();
  LaySymbolBoard();
  const auto before = FourRows();
  Printed();

  // The click selects the box's text, so the typed symbol replaces the X; without a selection the
  // full box takes nothing.
  controller.OnDelSymbolClicked();
  window.TypeIntoSymbolBox(c.typed);
  if (c.refusal) {
    EXPECT_TRUE(IsOneInfoBox(Printed(), c.refusal));
    // A refusal has to leave the box, the game's symbol and the cells all as they were.
    EXPECT_EQ(window.DelSymbolText(), "X");
    EXPECT_EQ(State().DelSymbol, CellText('X'));
    EXPECT_EQ(FourRows(), before);
  } else {
    const std::string s = c.typed;
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(window.DelSymbolText(), s);
    EXPECT_EQ(State().DelSymbol, CellFromToken(s));
    // Rewriting covers the rows in play and the one after them; the X in row 3 stays. The small x
    // in row 1 is a different symbol and stays too.
    EXPECT_EQ(FourRows(), (std::vector<std::string>{s + " 1 . " + s + " . . . . .", "2 " + s + " x " + s + " . . . . .",
                                                    s + " . . . . . . . .", ". X . . . . . . ."}));
  }
}

// The code page is Windows-1251: it has a byte for the euro sign but none for ø, so the first can
// be saved and the second cannot.
INSTANTIATE_TEST_SUITE_P(
    Typed, Symbol,
    ::testing::Values(SymbolCase{"DigitOne", "1", symbol_refusal::kDigit},
                      SymbolCase{"DigitFive", "5", symbol_refusal::kDigit},
                      SymbolCase{"DigitNine", "9", symbol_refusal::kDigit},
                      SymbolCase{"Nothing", "", symbol_refusal::kBlank},
                      SymbolCase{"Space", " ", symbol_refusal::kBlank},
                      SymbolCase{"ZeroIsNoNumberOfTheGame", "0", nullptr},
                      SymbolCase{"LatinLetter", "a", nullptr},
                      SymbolCase{"Underscore", "_", nullptr},
                      SymbolCase{"LowerCaseX", "x", nullptr},
                      SymbolCase{"CyrillicLetter", "Ж", nullptr},
                      SymbolCase{"EuroSignOfTheCodePage", "€", nullptr},
                      SymbolCase{"BacktickMarksTheFile", "`", symbol_refusal::kMarker},
                      SymbolCase{"SmallCyrillicEMarksTheFile", "э", symbol_refusal::kMarker},
                      SymbolCase{"CapitalCyrillicEMarksTheFile", "Э", symbol_refusal::kMarker},
                      SymbolCase{"LetterOutsideTheCodePage", "ø", symbol_refusal::kCodePage}),
    [](const ::testing::TestParamInfo<SymbolCase>& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, NewSymbolMarksLaterRemovals) {
  controller.OnDelSymbolClicked();
  window.TypeIntoSymbolBox("_");
  // The last cell of row 0 and the first of row 1 follow each other in reading order, so they pair
  // across the line end.
  controller.OnCellSelected(8, 0);
  controller.OnCellSelected(0, 1);
  EXPECT_EQ(Row(Game().Board(), 0), "1 2 3 4 5 6 7 8 _");
  EXPECT_EQ(Row(Game().Board(), 1), "_ 1 1 2 1 3 1 4 1");
  EXPECT_EQ(window.DelSymbolText(), "_");
}

TEST_F(ControllerTest, TypingWithoutSelectionAddsNothing) {
  window.TypeIntoSymbolBox("7");
  EXPECT_EQ(window.DelSymbolText(), "X");
  EXPECT_EQ(Printed(), "");
}

// A damaged stored setting or saved game may bring a symbol the box refuses:
// the message shows, but putting the same text back changes nothing.
TEST_F(ControllerTest, RefusedSymbolFromCodeStays) {
  State().DelSymbol = static_cast<unsigned char>('5');
  window.SetDelSymbolText("5");
  EXPECT_TRUE(IsOneInfoBox(Printed(), symbol_refusal::kDigit));
  EXPECT_EQ(State().DelSymbol, CellText('5'));
  EXPECT_EQ(window.DelSymbolText(), "5");

  // Typed by the player, this marker is refused with a message; set from code it brings none,
  // unlike the digit above.
  State().DelSymbol = static_cast<unsigned char>('`');
  window.SetDelSymbolText("`");
  EXPECT_EQ(Printed(), "") << "a marker symbol from a file is taken as it is";
  EXPECT_EQ(State().DelSymbol, CellText('`'));
}

}  // namespace
}  // namespace orv::test
