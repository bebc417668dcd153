/*
 * Sends mouse and key events to a BoardView and checks the selections, scrolling and pixels that
 * result. A test calls Make first, which sizes the board, shows a new view on it and attaches
 * spies that record the view's signals. Later changes to the board's size or contents are followed
 * by boardChanged so that the view takes them up. Auto-scrolling is stepped through Tick on the
 * view's own timer, and painting is checked on an image that Render draws from the viewport.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "BoardView.h"
#include "UiTestSupport.h"

using orv::ui::BoardView;

namespace {

// Cells are 24 pixels with 1-pixel lines: a pitch of 25.
class BoardViewTest : public ::testing::Test {
protected:
  // The default height of 201 holds eight whole rows (8 * 25 + 1), and the nine columns end at x
  // 225, leaving empty space to their right. A test may call this again to start over with a new
  // view and new spies.
  void Make(int rows, QSize size = {257, 201}, bool fillCells = true) {
    board.SetRowCount(rows);
    // Every row reads 1 to 9, since r * 9 drops out of the remainder: column 4 of row 2 gives 22 %
    // 9 = 4, so '5'. Without fillCells the cells are left as they are, which the painting tests
    // use to get empty ones.
    if (fillCells)
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 9; ++c) board.SetCell(c, r, static_cast<unsigned char>('1' + (r * 9 + c) % 9));
    grid = std::make_unique<BoardView>(board);
    grid->resize(size);
    grid->show();
    // Attached after show, so the spies hold only what the test itself causes.
    selected = std::make_unique<QSignalSpy>(grid.get(), &BoardView::cellSelected);
    popups = std::make_unique<QSignalSpy>(grid.get(), &BoardView::popupRequested);
  }

  // Column and row of each reported selection, oldest first, as x and y of a point.
  std::vector<QPoint> Selections() const {
    std::vector<QPoint> cells;
    for (const QList<QVariant>& args : *selected) cells.emplace_back(args.at(0).toInt(), args.at(1).toInt());
    return cells;
  }

  // Counts as a drag only between a mousePress and its mouseRelease.
  void MoveHeld(const QPoint& pos) { QTest::mouseMove(grid->viewport(), pos); }

  QTimer* AutoScroll() const { return grid->findChild<QTimer*>(QStringLiteral("AutoScroll")); }

  QImage Render() const {
    // RGB32 pixels read back as opaque, so they compare equal to qRgb values.
    QImage image(grid->viewport()->size(), QImage::Format_RGB32);
    grid->viewport()->render(&image);
    return image;
  }

  // Declared before the view that reads it, so it is destroyed after it.
  orv::Board board;
  std::unique_ptr<BoardView> grid;
  std::unique_ptr<QSignalSpy> selected;
  std::unique_ptr<QSignalSpy> popups;
};

using Cells = std::vector<QPoint>;

TEST_F(BoardViewTest, LeftPressSelectsTheCellEvenWhenItIsCurrent) {
  Make(3);
  ClickCell(*grid, 4, 1);
  ClickCell(*grid, 4, 1);
  ClickCell(*grid, 0, 2);
  // The repeated (4, 1) stays in the list: a press reports even without a move, while a key that
  // doesn't move reports nothing.
  EXPECT_EQ(Selections(), (Cells{{4, 1}, {4, 1}, {0, 2}}));
  EXPECT_EQ(grid->currentCell(), QPoint(0, 2));
}

TEST_F(BoardViewTest, PressOutsideTheCellsSelectsNothing) {
  Make(3);
  // Below the third row and right of the ninth column.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(60, 150));
  // The columns end at 9 * 25 = 225 and the three rows at 75, so x 240 and y 150 both miss.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(240, 10));
  EXPECT_TRUE(Selections().empty());
}

TEST_F(BoardViewTest, SecondPressOfADoubleClickSelectsNothingAndStartsNoDrag) {
  Make(3);
  const QPoint pos = CellCentre(*grid, 3, 1);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, pos);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, pos);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, pos);
  // Moves to the next cell before the second press is released; a drag would add (4, 1) to the
  // selections.
  MoveHeld(CellCentre(*grid, 4, 1));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 4, 1));
  EXPECT_EQ(Selections(), (Cells{{3, 1}}));
}

TEST_F(BoardViewTest, DragReportsEachFurtherCellEntered) {
  Make(3);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 0, 0));
  MoveHeld(CellCentre(*grid, 0, 0) + QPoint(5, 5));  // still in the same cell
  MoveHeld(CellCentre(*grid, 1, 0));
  MoveHeld(CellCentre(*grid, 2, 1));
  MoveHeld(CellCentre(*grid, 2, 1) + QPoint(-3, 2));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 2, 1));
  // A move with no button held, built by hand to make that explicit. It must not select (5, 2).
  QMouseEvent hover(QEvent::MouseMove, QPointF(CellCentre(*grid, 5, 2)), QPointF(), Qt::NoButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(grid->viewport(), &hover);
  EXPECT_EQ(Selections(), (Cells{{0, 0}, {1, 0}, {2, 1}}));
  // The pointer stayed over cells throughout, so the timer had no reason to run.
  EXPECT_FALSE(AutoScroll()->isActive());
}

TEST_F(BoardViewTest, HoldingBelowTheVisibleRowsWalksDownAndScrolls) {
  Make(50, {257, 126});  // five whole rows visible
  ASSERT_EQ(grid->fullyVisibleRows(), 5);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 0, 0));
  MoveHeld(QPoint(12, grid->viewport()->height() + 20));  // below the grid, over column 0
  ASSERT_TRUE(AutoScroll()->isActive());
  EXPECT_EQ(AutoScroll()->interval(), 60);
  Tick(AutoScroll(), 6);
  // The press gives (0, 0) and each of the six ticks goes one row further. Row 6 is then the last
  // of five visible rows, so the top row is 6 - 4 = 2.
  EXPECT_EQ(Selections(), (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}));
  EXPECT_EQ(grid->topRow(), 2);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(12, 200));
  EXPECT_FALSE(AutoScroll()->isActive());
}

TEST_F(BoardViewTest, AutoScrollMovesOnBothAxesAndStopsAtTheLastCell) {
  Make(3);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 6, 0));
  // This point is still inside the viewport; having no cell under it is enough to start the
  // scrolling.
  MoveHeld(QPoint(240, 150));  // right of column 8 and below row 2: no cell there
  Tick(AutoScroll(), 5);
  // Two ticks reach the last column and row together; the other three can't move and report
  // nothing.
  EXPECT_EQ(Selections(), (Cells{{6, 0}, {7, 1}, {8, 2}}));
}

TEST_F(BoardViewTest, AutoScrollTowardTheTopLeftWhenThePointerLeavesThatWay) {
  Make(50, {257, 126});
  grid->verticalScrollBar()->setValue(10);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 1, 10));
  MoveHeld(QPoint(-5, -5));
  Tick(AutoScroll(), 3);
  // The first tick moves diagonally to (0, 9). Column 0 is then the limit, so the later ticks
  // change only the row.
  EXPECT_EQ(Selections(), (Cells{{1, 10}, {0, 9}, {0, 8}, {0, 7}}));
  EXPECT_EQ(grid->topRow(), 7);
}

TEST_F(BoardViewTest, RightButtonOpensTheMenuAndSelectsNothing) {
  Make(3);
  RightClickCell(*grid, 5, 2);
  EXPECT_TRUE(Selections().empty());
  EXPECT_EQ(popups->count(), 1);
  // The menu key asks for the popup as well, again without a selection.
  QTest::keyClick(grid.get(), Qt::Key_Menu);
  EXPECT_EQ(popups->count(), 2);
  EXPECT_TRUE(Selections().empty());
}

struct KeyCase {
  const char* name;
  QPoint start;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  // When set, this is both the one reported selection and the new current cell; when empty, the
  // current cell must still be start.
  std::optional<QPoint> selected;  // nothing: no selection reported
};

// Fifty rows with eight of them whole in view.
TEST_F(BoardViewTest, KeysReportOneSelectionOnlyWhenTheCurrentCellMoves) {
  // A page is the eight whole rows: page down from row 1 lands on 1 + 8 = 9, and page up from row
  // 1 stops at 0. With ctrl the target is an edge of the view instead, row 7 or row 0 while the
  // top row is 0.
  const KeyCase cases[] = {
      {"right", {0, 0}, Qt::Key_Right, {}, QPoint(1, 0)},
      {"right at the last column", {8, 0}, Qt::Key_Right, {}, std::nullopt},
      {"left at the first column", {0, 3}, Qt::Key_Left, {}, std::nullopt},
      {"up at the top", {3, 0}, Qt::Key_Up, {}, std::nullopt},
      {"down", {3, 0}, Qt::Key_Down, {}, QPoint(3, 1)},
      {"home", {4, 3}, Qt::Key_Home, {}, QPoint(0, 3)},
      {"home in the first column", {0, 3}, Qt::Key_Home, {}, std::nullopt},
      {"end", {4, 3}, Qt::Key_End, {}, QPoint(8, 3)},
      {"ctrl+home", {4, 3}, Qt::Key_Home, Qt::ControlModifier, QPoint(0, 0)},
      {"ctrl+home at the first cell", {0, 0}, Qt::Key_Home, Qt::ControlModifier, std::nullopt},
      {"ctrl+end", {4, 3}, Qt::Key_End, Qt::ControlModifier, QPoint(8, 49)},
      {"page down", {2, 1}, Qt::Key_PageDown, {}, QPoint(2, 9)},
      {"page up, less than a page from the top", {2, 1}, Qt::Key_PageUp, {}, QPoint(2, 0)},
      {"page up in the top row", {2, 0}, Qt::Key_PageUp, {}, std::nullopt},
      {"ctrl+page down: last whole row in view", {2, 1}, Qt::Key_PageDown, Qt::ControlModifier, QPoint(2, 7)},
      {"ctrl+page up: top row", {2, 5}, Qt::Key_PageUp, Qt::ControlModifier, QPoint(2, 0)},
      {"ctrl+right: a page of columns", {0, 2}, Qt::Key_Right, Qt::ControlModifier, QPoint(8, 2)},
      {"ctrl+down scrolls only", {2, 3}, Qt::Key_Down, Qt::ControlModifier, std::nullopt},
      {"a letter", {2, 3}, Qt::Key_A, {}, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new view for each case, so that no scroll position or current cell carries over from the
    // one before.
    Make(50);
    ASSERT_EQ(grid->fullyVisibleRows(), 8);
    // The click makes start current and reports a selection of its own, which is cleared before
    // the key is sent. All start rows lie among the first eight, in view without scrolling.
    ClickCell(*grid, c.start.x(), c.start.y());
    selected->clear();
    QTest::keyClick(grid.get(), c.key, c.modifiers);
    if (c.selected) {
      EXPECT_EQ(Selections(), Cells{*c.selected});
      EXPECT_EQ(grid->currentCell(), *c.selected);
    } else {
      EXPECT_TRUE(Selections().empty());
      EXPECT_EQ(grid->currentCell(), c.start);
    }
  }
}

TEST_F(BoardViewTest, KeyMovesScrollTheCurrentCellIntoView) {
  Make(50);
  QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
  // The last row, 49, sits at the bottom of the eight visible ones, so the top row is 42.
  EXPECT_EQ(grid->topRow(), 50 - 8);
  QTest::keyClick(grid.get(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid->topRow(), 0);
}

TEST_F(BoardViewTest, RejectedSelectionLeavesTheCurrentCell) {
  Make(3);
  // Runs inside the signal, while the view is still handling the click or key.
  QObject::connect(grid.get(), &BoardView::cellSelected, grid.get(), [this] { grid->rejectSelection(); });
  ClickCell(*grid, 5, 2);
  QTest::keyClick(grid.get(), Qt::Key_Down);
  // Both attempts are reported, yet Down leads to (0, 1) and not (5, 3), because the rejected
  // click left (0, 0) current.
  EXPECT_EQ(Selections(), (Cells{{5, 2}, {0, 1}}));
  EXPECT_EQ(grid->currentCell(), QPoint(0, 0));
}

TEST_F(BoardViewTest, LoweringRowCountMovesTheCurrentCellUpWithoutASelection) {
  Make(50);
  QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
  selected->clear();
  QSignalSpy rowsChanged(grid.get(), &BoardView::rowCountChanged);
  board.SetRowCount(3);
  grid->boardChanged();
  EXPECT_TRUE(Selections().empty());
  // Row 49 no longer exists, so the current cell moves to the last row, 2, and keeps its column.
  EXPECT_EQ(grid->currentCell(), QPoint(8, 2));
  EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(rowsChanged.count(), 1);
}

TEST_F(BoardViewTest, NoRowsStillShowsOneEmptyRow) {
  Make(0);
  // The board has no rows here; the view alone counts one, and its cells can be clicked.
  EXPECT_EQ(grid->rowCount(), 1);
  ClickCell(*grid, 2, 0);
  EXPECT_EQ(Selections(), (Cells{{2, 0}}));
}

TEST_F(BoardViewTest, GrowingBoardExtendsTheScrollRange) {
  Make(3);
  EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
  board.SetRowCount(40);
  grid->boardChanged();
  // The scroll bar counts rows, not pixels: its maximum is the highest possible top row, 40 - 8 =
  // 32.
  EXPECT_EQ(grid->verticalScrollBar()->maximum(), 40 - grid->fullyVisibleRows());
}

TEST_F(BoardViewTest, ZoomChangesTheHitAreas) {
  Make(3);
  grid->setColWidth(14);
  grid->setRowHeight(14);
  // 15-pixel pitch: x 50 lies in column 3, y 20 in row 1.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(50, 20));
  grid->setGridLineWidth(0);
  // 14-pixel pitch now: the same point is column 3, row 1 still; x 43 is column 3, not 2.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(43, 29));
  // The second click depends on the new pitch on both axes: 43 / 14 = 3 and 29 / 14 = 2, where a
  // pitch of 15 would give column 2 and row 1.
  EXPECT_EQ(Selections(), (Cells{{3, 1}, {3, 2}}));
}

TEST_F(BoardViewTest, HugeBoardScrollsToItsLastCell) {
  constexpr int kRows = 111'112;
  // The cells stay unfilled, which saves about a million SetCell calls.
  Make(kRows, {257, 553}, false);
  board.SetCell(8, kRows - 1, '7');
  grid->boardChanged();
  QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid->currentCell(), QPoint(8, kRows - 1));
  EXPECT_EQ(grid->topRow(), kRows - grid->fullyVisibleRows());
  selected->clear();
  // Clicking the last cell shows that hit testing still works when the view is scrolled over a
  // hundred thousand rows down.
  ClickCell(*grid, 8, kRows - 1);
  EXPECT_EQ(Selections(), (Cells{{8, kRows - 1}}));
}

// Pixels of a cell's inner area (inside any frame) that differ from the background.
int InkIn(const QImage& image, QRect cell, QRgb background) {
  int ink = 0;
  cell.adjust(4, 4, -4, -4);
  // bottom and right of a QRect are its last pixels inside, hence the <= in both loops.
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x) ink += image.pixel(x, y) != background;
  return ink;
}

TEST_F(BoardViewTest, PaintsCellTextsBackgroundAndGridLines) {
  Make(3, {257, 201}, false);
  board.SetCell(1, 1, 'X');
  board.SetCell(2, 1, 0xC0);  // Cyrillic А
  grid->setColor(0x00E4E4E4);
  const QRgb background = qRgb(0xE4, 0xE4, 0xE4);
  QImage image = Render();
  // More than ten differing pixels show that some text was drawn, without depending on the shape
  // of the glyph.
  EXPECT_GT(InkIn(image, grid->cellRect(1, 1), background), 10);
  EXPECT_GT(InkIn(image, grid->cellRect(2, 1), background), 10);
  EXPECT_EQ(InkIn(image, grid->cellRect(3, 1), background), 0);
  // Column 0 covers x 0 to 23, so 24 is its grid line.
  EXPECT_NE(image.pixel(24, 30), background);  // the line after column 0
  EXPECT_EQ(image.pixel(240, 180), background);  // beyond the cells

  grid->setGridLineWidth(0);
  image = Render();
  EXPECT_EQ(image.pixel(24, 30), background);  // column 1 starts there now
  // Red is the low byte of the colour, the reverse of QRgb. The grey used above reads the same
  // both ways and couldn't show this.
  grid->setColor(0x000000FF);
  EXPECT_EQ(Render().pixel(240, 180), qRgb(255, 0, 0));
}

// A digit too large or too slanted for its cell is cut at the cell's edge: the
// neighbouring cells stay clean, and the digit still shows in its own.
TEST_F(BoardViewTest, CellTextStaysInsideItsCell) {
  struct Case {
    int points;
    bool italic;
  };
  // 17 points is the normal size for 24-pixel cells; 60 and 83 are far too large for them.
  const Case cases[] = {{17, false}, {17, true}, {60, false}, {83, true}};
  Make(3, {257, 201}, false);
  board.SetCell(4, 1, '8');
  // The right neighbour holds text of its own, so it is left out of the cells that must stay
  // empty.
  board.SetCell(5, 1, '7');
  const QRgb background = qRgb(0xE4, 0xE4, 0xE4);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << (c.italic ? " italic" : ""));
    orv::FontSpec font{"DejaVu Sans", c.points, orv::kNavy, true};
    font.italic = c.italic;
    grid->setFontSpec(font);
    const QImage image = Render();
    EXPECT_GT(InkIn(image, grid->cellRect(4, 1), background), 10);
    for (const QPoint& empty : {QPoint(3, 1), QPoint(4, 0), QPoint(4, 2), QPoint(5, 0), QPoint(5, 2)})
      EXPECT_EQ(InkIn(image, grid->cellRect(empty.x(), empty.y()), background), 0) << empty.x() << "," << empty.y();
  }
}

TEST_F(BoardViewTest, TintsTheFirstCellOfAPendingPair) {
  Make(3, {257, 201}, false);
  orv::GameState state;
  grid->setGameState(&state);
  const QRgb background = qRgb(0xE4, 0xE4, 0xE4);
  // The cell is neither filled nor current, so a colour change at this point can come only from
  // the tint.
  const QPoint corner = grid->cellRect(4, 2).topLeft() + QPoint(3, 3);
  state.ClickPhase = orv::ClickPhase::FirstChosen;
  state.FirstCol = 4;
  state.FirstRow = 2;
  EXPECT_NE(Render().pixel(corner), background);
  // FirstCol and FirstRow still name the cell, but the tint depends on the phase and goes once the
  // pair is complete.
  state.ClickPhase = orv::ClickPhase::PairChosen;
  EXPECT_EQ(Render().pixel(corner), background);
}

}  // namespace
