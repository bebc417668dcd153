/*
 * Reads a BoardView through QAccessible as a screen reader would, and checks the cells and events
 * it exposes. The fixture shows a three-row board in a focused window and installs Record as the
 * process-wide update handler, which adds cell events to g_reported. Events can be counted only if
 * the platform's accessibility was switched on, so the test that counts them skips its later
 * checks otherwise. The last test builds a whole MainWindow and looks at two of its controls.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QSlider>
#include <QTest>
#include <memory>
#include <vector>

#include "BoardView.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "UiTestSupport.h"

#ifdef ORV_QPA_ACCESSIBILITY
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

using orv::ui::BoardView;

namespace {

// What a screen reader does on connecting; only the platform's private side can.
bool SwitchAssistiveTechnology([[maybe_unused]] bool on) {
#ifdef ORV_QPA_ACCESSIBILITY
  if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
    platform->setActive(on);
    // The state is read back, so true means the switch took effect, not just that it was
    // requested.
    return QAccessible::isActive() == on;
  }
#endif
  return false;
}

struct Reported {
  QAccessible::Event type;
  int col;
  int row;
};
// Global because an update handler is a bare function pointer with no room for a context argument.
std::vector<Reported> g_reported;

void Record(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  QAccessibleTableCellInterface* cell = iface ? iface->tableCellInterface() : nullptr;
  // Events about anything but a table cell, such as the view as a whole, are dropped, so the
  // counts in the tests cover cells only.
  if (cell) g_reported.push_back({event->type(), cell->columnIndex(), cell->rowIndex()});
}

// Assistive technology switched on for one test, its events recorded.
class AccessibilityTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_reported.clear();
    m_previous = QAccessible::installUpdateHandler(&Record);
    m_active = SwitchAssistiveTechnology(true);
    board.SetRowCount(3);
    // Row 0 reads 1 to 9; row 1 gets two characters below and row 2 stays empty, so each kind of
    // cell name occurs.
    for (int c = 0; c < 9; ++c) board.SetCell(c, 0, static_cast<unsigned char>('1' + c));
    board.SetCell(0, 1, 'X');
    board.SetCell(1, 1, 'x');  // another character than the removal symbol
    state.DelSymbol = 'X';
    grid = std::make_unique<BoardView>(board);
    grid->setGameState(&state);
    grid->resize(257, 201);
    grid->show();
    grid->activateWindow();
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
  }
  void TearDown() override {
    // The view goes first, while board and state still exist and Record is still installed; events
    // sent by its destruction then don't reach the previous handler.
    grid.reset();
    if (m_active) SwitchAssistiveTechnology(false);
    QAccessible::installUpdateHandler(m_previous);
  }

  QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(grid.get()); }

  orv::Board board;
  orv::GameState state;
  std::unique_ptr<BoardView> grid;
  bool m_active = false;

private:
  QAccessible::UpdateHandler m_previous = nullptr;
};

TEST_F(AccessibilityTest, BoardIsATableOfNamedCells) {
  QAccessibleInterface* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->columnCount(), 9);
  EXPECT_EQ(table->tableInterface()->rowCount(), 3);
  ASSERT_EQ(table->childCount(), 27);

  QStringList names;
  for (int i = 0; i < table->childCount(); ++i) {
    QAccessibleInterface* cell = table->child(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(table->indexOfChild(cell), i);
    EXPECT_EQ(cell->parent(), table);
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    // Children run row by row: child 11 is row 11 / 9 = 1, column 11 % 9 = 2.
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), i / 9);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), i % 9);
    names << cell->text(QAccessible::Name);
  }
  EXPECT_EQ(names.mid(0, 9), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(names.mid(9, 3), (QStringList{"удалено", "x", "пусто"}));
  EXPECT_EQ(names.mid(18).count(QStringLiteral("пусто")), 9);

  // A cell on screen is found at its place, and the same interface comes back.
  QAccessibleInterface* five = table->tableInterface()->cellAt(0, 4);
  const QPoint centre = five->rect().center();
  EXPECT_EQ(table->childAt(centre.x(), centre.y()), five);
}

TEST_F(AccessibilityTest, CurrentCellIsFocusedAndSelectionsAreReported) {
  QAccessibleInterface* table = Table();
  ASSERT_NE(table, nullptr);
  QAccessibleInterface* first = table->tableInterface()->cellAt(0, 0);
  EXPECT_TRUE(first->state().focused);
  EXPECT_TRUE(first->state().selected);
  EXPECT_EQ(table->focusChild(), first);

  g_reported.clear();
  // The click moves to (3, 1) and Up to (3, 0). Each move gives a Selection and a Focus event, so
  // entries 0 and 1 belong to the click, 2 and 3 to the key.
  ClickCell(*grid, 3, 1);
  QTest::keyClick(grid.get(), Qt::Key_Up);
  if (!m_active) GTEST_SKIP() << "Qt's private platform headers (qt6-base-private-dev) are needed to see events";
  ASSERT_EQ(g_reported.size(), 4u);
  EXPECT_EQ(g_reported[0].type, QAccessible::Selection);
  EXPECT_EQ(QPoint(g_reported[0].col, g_reported[0].row), QPoint(3, 1));
  EXPECT_EQ(g_reported[1].type, QAccessible::Focus);
  EXPECT_EQ(QPoint(g_reported[3].col, g_reported[3].row), QPoint(3, 0));
  // cellAt takes the row first, the reverse of SetCell and ClickCell, so this is column 3 of row
  // 0.
  QAccessibleInterface* current = table->tableInterface()->cellAt(0, 3);
  EXPECT_TRUE(current->state().focused);
  EXPECT_FALSE(first->state().selected);
  EXPECT_EQ(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{current});
}

TEST_F(AccessibilityTest, CellsOfDroppedRowsBecomeInvalid) {
  QAccessibleInterface* table = Table();
  ASSERT_NE(table, nullptr);
  QAccessibleInterface* last = table->tableInterface()->cellAt(2, 8);
  ASSERT_TRUE(last->isValid());
  // Changing the board alone doesn't notify the view; boardChanged does. Two rows of nine then
  // leave 18 children.
  board.SetRowCount(2);
  grid->boardChanged();
  EXPECT_EQ(table->childCount(), 18);
  EXPECT_EQ(table->tableInterface()->cellAt(2, 8), nullptr);
  board.SetCell(4, 0, 'X');
  grid->boardChanged();
  EXPECT_EQ(table->tableInterface()->cellAt(0, 4)->text(QAccessible::Name), QStringLiteral("удалено"));
}

TEST(AccessibleNames, ZoomAndSwatchAreNamedAndExplained) {
  ScriptedDialogs dialogs;
  orv::ui::MainWindow window(dialogs);
  for (const auto& [name, text] : {std::pair{"Zoom", "Масштаб"}, std::pair{"ColorSwatch", "Цвет фона"}}) {
    QWidget* widget = window.findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(widget, nullptr) << name;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(iface, nullptr) << name;
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(text)) << name;
    EXPECT_EQ(widget->toolTip(), QString::fromUtf8(text)) << name;
  }
}

}  // namespace
