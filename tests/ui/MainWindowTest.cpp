/*
 * Drives a complete main window through simulated clicks, keys and timer ticks, then reads the
 * result from its labels, board, timers and stored settings. ScriptedDialogs stands in for the
 * real dialogs: a test sets the answers first, then acts, then compares the log of what was asked
 * or shown. The base fixture builds a window over a temporary settings folder and working folder
 * and sets the start-up log aside; two derived fixtures add waiting for the threaded hint search
 * and an active window for key presses. Log entries pile up within a test, so tests clear the log
 * where earlier entries would disturb a comparison.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QWheelEvent>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "AboutWindow.h"
#include "BoardLayout.h"
#include "FileRegistry.h"
#include "KeysWindow.h"
#include "MainWindow.h"
#include "OrvFile.h"
#include "RulesWindow.h"
#include "ScriptedDialogs.h"
#include "BoardView.h"
#include "UiTestSupport.h"
#include "WinHint.h"
#include "WindowLook.h"
#include "CongratulationsWindow.h"

using orv::ui::MainWindow;
using orv::ui::BoardView;

namespace {

// Compared with the status line as whole strings, so a change of wording in the window has to be
// made here too.
const QString kNewGameCreated = QStringLiteral("Создана новая игра.");
const QString kWaitSecond = QStringLiteral("Ожидание второго клика...");
const QString kRemoved = QStringLiteral("Удалено.");

class MainWindowTest : public ::testing::Test {
protected:
  // The registry writes below a temporary folder of its own, so settings stored by one test cannot
  // reach the next or the user's own.
  void SetUp() override {
    ASSERT_TRUE(configDir.isValid());
    registry = std::make_unique<orv::FileRegistry>(configDir.path().toStdString());
    StartWindow();
    // What start-up logged is kept for the test that asks about it; the others begin with an empty
    // log and see only what they cause themselves.
    startLog = dialogs.log;
    dialogs.log.clear();
  }

  // A window as the program starts it; with a folder, it keeps its game there.
  void StartWindow(const QString& keptGames = {}) {
    // The old window is destroyed before the new one is built, as when the program is closed and
    // started again. The registry and the folders stay, so a second call shows what survives a
    // restart.
    box.reset();
    box = std::make_unique<MainWindow>(dialogs, registry.get());
    // The window gets functions that return the fixture's own dialogs, so a restarted window opens
    // the same objects as the one before it.
    box->SetSecondaryWindows([this]() -> QDialog& { return aboutBox; }, [this]() -> QDialog& { return winBox; },
                             [this]() -> QDialog& { return helpBox; });
    box->SetKeysWindow([this]() -> QDialog& { return keysBox; });
    // Set before StartUp, because start-up is where a kept game is looked for and continued.
    if (!keptGames.isEmpty()) box->Controller().SetKeptGameFolder(keptGames.toStdString());
    box->StartUp(workDir.path(), {});
    box->show();
  }

  // A missing widget is reported by name and null is returned: a fatal assertion cannot be used in
  // a function that returns a value.
  template <class T>
  T* Find(const char* name) const {
    T* widget = box->findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QString LabelText(const char* name) const { return Find<QLabel>(name)->text(); }
  QString EditText(const char* name) const { return Find<QLineEdit>(name)->text(); }
  // The status line's text, asserted to show whole between its frames, and what
  // its tooltip and a screen reader get beside it.
  struct StatusNote {
    QString shown, whole;
    // Comparing both members lets one EXPECT_EQ check the visible text and the tooltip together.
    bool operator==(const StatusNote&) const = default;
    // GoogleTest finds this function by argument lookup and prints both texts when a comparison
    // fails, instead of raw bytes.
    friend void PrintTo(const StatusNote& note, std::ostream* out) {
      *out << '"' << note.shown.toStdString() << "\" (tooltip \"" << note.whole.toStdString() << "\")";
    }
  };
  StatusNote Note() const {
    const auto* line = Find<QLineEdit>("StatusLine");
    const int frame = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line);
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width() - 2 * frame - 4) << line->text().toStdString();
    EXPECT_EQ(line->accessibleDescription(), line->toolTip());
    return {line->text(), line->toolTip()};
  }
  QAbstractButton* Button(const char* name) const { return Find<QAbstractButton>(name); }
  QTimer* Timer(const char* name) const { return Find<QTimer>(name); }
  BoardView& View() const { return *box->BoardWidget(); }
  orv::GameState& State() const { return box->Controller().Game().State(); }
  orv::Session& Session() const { return box->Controller().Session(); }
  // A live reference into the running game. Tests write cells through it to build positions that
  // would take many moves to play.
  orv::Board& Board() const { return box->Controller().Game().Board(); }
  int Score() const { return LabelText("Score").toInt(); }

  // Every number but a 1 at (0, 0) and a 9 at (1, 0) already removed.
  void LeaveOnlyTheLastPair() {
    // Covers the three rows of a new game with X, the removal symbol a new window starts with,
    // then puts the two digits back. 1 and 9 add up to ten and lie side by side, so they can be
    // removed and nothing is left after them.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 9; ++c) Board().SetCell(c, r, 'X');
    Board().SetCell(0, 0, '1');
    Board().SetCell(1, 0, '9');
    // The cells were written directly, so the window is told before anything is clicked or read.
    box->BoardChanged();
  }

  // A board of `rows` full rows, shown at a fixed zoom.
  void ShowRows(int rows, int zoom) {
    // Switched off first, or the automatic zoom could move the columns away from the zoom asked
    // for.
    Find<QCheckBox>("AutoZoomBox")->setChecked(false);
    // The rows must exist before their cells are written.
    Board().SetRowCount(rows);
    // The digits run on diagonally and wrap after 9: column 8 holds '9' in row 0 and, as (1 + 8) %
    // 9 is 0, '1' in row 1. No cell is left without a digit.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 9; ++c) Board().SetCell(c, r, static_cast<unsigned char>('1' + (r + c) % 9));
    box->BoardChanged();
    box->SetZoomPosition(zoom);
  }

  // The second click removes the last pair and handles the win before it returns, the
  // congratulations window included, so the log can be read straight after this call.
  void Win() {
    LeaveOnlyTheLastPair();
    ClickCell(View(), 0, 0);
    ClickCell(View(), 1, 0);
  }

  // Members are destroyed in reverse order, so the window, declared further down, goes before the
  // dialogs and the registry it was built with.
  ScriptedDialogs dialogs;
  QTemporaryDir configDir;
  QTemporaryDir workDir;
  std::unique_ptr<orv::FileRegistry> registry;
  orv::ui::AboutWindow aboutBox;
  orv::ui::CongratulationsWindow winBox;
  orv::ui::RulesWindow helpBox;
  orv::ui::KeysWindow keysBox;
  std::unique_ptr<MainWindow> box;
  QStringList startLog;
};

TEST_F(MainWindowTest, StartUpShowsANewGame) {
  // The caption, then which game is on the board.
  EXPECT_EQ(box->windowTitle(), QStringLiteral("ОРВЕНДА.  версия:1.0 — классическая"));
  EXPECT_EQ(LabelText("FillCount"), "1");
  // Three rows of nine cells, none of them removed yet.
  EXPECT_EQ(LabelText("LeftCount"), "27");
  EXPECT_EQ(EditText("StatusLine"), kNewGameCreated);
  EXPECT_EQ(LabelText("Score"), "0");
  EXPECT_EQ(LabelText("Clock"), "0:00:00");
  EXPECT_EQ(EditText("DelSymbol"), "X");
  EXPECT_TRUE(box->BoardVisible());
  EXPECT_FALSE(box->CoverVisible());
  EXPECT_EQ(box->PlayPauseShown(), orv::PlayPausePicture::Play);
  EXPECT_TRUE(Timer("ClockTimer")->isActive());
  EXPECT_EQ(Timer("ClockTimer")->interval(), 1000);
  EXPECT_EQ(Timer("AutoZoom")->interval(), 1);
  EXPECT_EQ(View().rowCount(), 3);
  EXPECT_EQ(View().colWidth(), 24);
  // The font follows the zoom at a distance of 7: 24 - 7 = 17.
  EXPECT_EQ(View().fontSpec().size, 17);
  EXPECT_EQ(Find<QSlider>("Zoom")->value(), 24);
  // A first run asks nothing; it only tells that the file type was registered.
  EXPECT_TRUE(startLog.filter(QStringLiteral("confirm:")).isEmpty());
  EXPECT_TRUE(startLog.filter(QStringLiteral("error:")).isEmpty());
}

TEST_F(MainWindowTest, ControlsCarryTheirDesignCaptions) {
  const std::pair<const char*, const char*> captions[] = {
      {"StatusHeading", "Статус:"},
      {"FillCountHeading", "Количество заполнений:"},
      {"LeftCountHeading", "Не удалено:"},
      {"ClockHeading", "Время игры:"},
      {"DelSymbolHeading", "Символ удаления"},
      {"FontButton", "Шрифт"},
      {"SaveButton", "Сохранить"},
      {"LoadButton", "Загрузить"},
      {"NewGameButton", "Новая"},
      {"AboutButton", "От автора"},
      {"HelpButton", "Помощь"},
      {"ShowGrid", "Показывать сетку"},
      {"AutoDelete", "Авто удаление линий"},
      {"AutoZoomBox", "Авто размер линий"},
  };
  for (const auto& [name, caption] : captions) {
    QWidget* widget = Find<QWidget>(name);
    ASSERT_NE(widget, nullptr);
    // Labels, buttons and check boxes all have a "text" property, so one loop reads them through
    // QWidget without knowing their class. A group box has a title instead and is checked on its
    // own below.
    const QString text = widget->property("text").toString();
    EXPECT_EQ(text, QString::fromUtf8(caption)) << name;
  }
  EXPECT_EQ(Find<QGroupBox>("ScoreBox")->title(), QStringLiteral("Счет:"));
  for (const char* name : {"ShowGrid", "AutoDelete", "AutoZoomBox"}) EXPECT_TRUE(Find<QCheckBox>(name)->isChecked());
  for (const char* name : {"FontButton", "SaveButton", "LoadButton", "NewGameButton", "AboutButton",
                           "HelpButton", "PauseButton"}) {
    // Buttons that take no focus leave it where it was, so clicking one does not draw the keyboard
    // away from the board or the slider.
    EXPECT_EQ(Button(name)->focusPolicy(), Qt::NoFocus) << name;
    EXPECT_EQ(Button(name)->cursor().shape(), Qt::PointingHandCursor) << name;
  }
  EXPECT_EQ(Button("FontButton")->width(), 85);
  EXPECT_EQ(Button("NewGameButton")->height(), 27);
  EXPECT_EQ(Find<QLineEdit>("DelSymbol")->maxLength(), 1);
  EXPECT_EQ(Find<QLineEdit>("DelSymbol")->size(), QSize(33, 33));
  EXPECT_TRUE(Find<QLineEdit>("StatusLine")->isReadOnly());
  const QSlider* zoom = Find<QSlider>("Zoom");
  EXPECT_EQ(zoom->minimum(), 14);
  EXPECT_EQ(zoom->maximum(), 90);
  EXPECT_EQ(zoom->tickPosition(), QSlider::TicksBothSides);
}

TEST_F(MainWindowTest, FocusMovesInTheDesignOrder) {
  const char* order[] = {"Zoom", "BoardView", "ShowGrid", "StatusLine", "AutoDelete", "DelSymbol", "AutoZoomBox"};
  QWidget* widget = Find<QWidget>(order[0]);
  for (std::size_t i = 1; i < std::size(order); ++i) {
    // One step is taken before the skipping starts, or the search would stay on the widget it has
    // just found. The chain also holds labels and buttons that take no focus; those are passed
    // over. Being a ring, it can be followed from any widget.
    widget = widget->nextInFocusChain();
    while (widget->focusPolicy() == Qt::NoFocus) widget = widget->nextInFocusChain();
    EXPECT_EQ(widget->objectName(), QLatin1String(order[i]));
  }
}

TEST_F(MainWindowTest, LayoutKeepsTheBoardLeftAndThePanelRight) {
  EXPECT_EQ(box->size(), QSize(512, 545));
  EXPECT_EQ(View().geometry(), QRect(0, 0, 257, 545));
  // The automatic zoom measures the board 8 pixels taller than it shows (design::kBoardOverhang).
  EXPECT_EQ(box->BoardViewHeight(), 553);
  EXPECT_EQ(Find<QWidget>("PauseCover")->geometry(), QRect(0, 0, 253, 550));
  QWidget* statusLine = Find<QWidget>("StatusLine");
  QWidget* zoom = Find<QWidget>("Zoom");
  // QRect::right() is one less than left plus width, so this distance is a pixel too large. The
  // same form is used after the resize, and the extra pixel cancels out.
  const int statusLineRight = 512 - statusLine->geometry().right();
  // Kept as a share of the window's height, since the slider is to move in proportion when the
  // window grows and not to keep a fixed distance from an edge.
  const double zoomCentre = zoom->geometry().center().y() / 545.0;

  box->resize(1000, 800);
  // The window grew by 488 by 255, and the board takes all of it: 257 + 488 = 745 and 545 + 255 =
  // 800. The cover and the measured height grow by the same amounts, which leaves the panel its
  // 255 pixels.
  EXPECT_EQ(View().geometry(), QRect(0, 0, 745, 800));
  EXPECT_EQ(box->BoardViewHeight(), 808);
  EXPECT_EQ(Find<QWidget>("PauseCover")->geometry(), QRect(0, 0, 741, 805));
  EXPECT_EQ(1000 - statusLine->geometry().right(), statusLineRight);
  EXPECT_NEAR(zoom->geometry().center().y() / 800.0, zoomCentre, 0.01);
  EXPECT_EQ(zoom->size(), QSize(254, 41));
}

// Scrolled to its end, the board shows its last row and column whole, and neither
// scroll bar reaches past the window.
void ExpectEveryCellReachable(const MainWindow& window, BoardView& grid) {
  const int lastRow = grid.rowCount() - 1;
  // With both bars at their ends, the bottom right cell is the one in question: if it lies wholly
  // in the viewport, scrolling reaches the last row and the last column.
  grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
  grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
  EXPECT_TRUE(grid.viewport()->rect().contains(grid.cellRect(8, lastRow))) << grid.cellRect(8, lastRow).bottom();
  EXPECT_TRUE(window.rect().contains(grid.geometry()));
  for (const QScrollBar* bar : {grid.verticalScrollBar(), grid.horizontalScrollBar()}) {
    // A hidden bar keeps whatever geometry it last had, so its place says nothing.
    if (!bar->isVisible()) continue;
    // A scroll bar's own position is relative to its parent inside the scroll area; mapping it to
    // the window makes the two rectangles comparable.
    EXPECT_TRUE(window.rect().contains(QRect(bar->mapTo(&window, QPoint(0, 0)), bar->size())))
        << bar->orientation() << " " << bar->mapTo(&window, QPoint(0, 0)).y();
  }
}

TEST_F(MainWindowTest, EveryRowAndBothScrollBarsCanBeReached) {
  struct Case {
    int rows;
    int zoom;
    QSize size;
  };
  // Rows are as high and columns as wide as the zoom. At 14, 46 rows take 644 pixels and overflow
  // a height of 545, while nine columns take 126 and fit. At 90, the columns take 810 and overflow
  // even the 745 pixels of the wide window.
  const Case cases[] = {
      {23, 24, {512, 545}},  // 552 pixels of rows: the last one must scroll into view
      {46, 14, {512, 545}},
      {46, 90, {512, 545}},
      {46, 90, {1000, 800}},
      {3, 90, {512, 545}},  // only the columns overflow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows at zoom " << c.zoom);
    ShowRows(c.rows, c.zoom);
    box->resize(c.size);
    ExpectEveryCellReachable(*box, View());
  }
  ShowRows(23, 24);
  box->resize(512, 545);
  // 552 pixels of rows against 545 of board: the bar must have a range even for so small an
  // excess.
  EXPECT_GT(View().verticalScrollBar()->maximum(), 0);

  ShowRows(46, 90);
  // Going to full size and back must restore both the old size and a layout in which the bars
  // still reach everything.
  box->SetWindowMaximized(true);
  box->SetWindowMaximized(false);
  EXPECT_EQ(box->size(), QSize(512, 545));
  ExpectEveryCellReachable(*box, View());
}

TEST_F(MainWindowTest, WheelScrollsTheBoard) {
  ShowRows(46, 24);
  const QPoint at = View().viewport()->rect().center();
  // -120 is one notch of a common wheel, turned towards the user. The event goes to the viewport,
  // which is where a scroll area receives wheel events.
  QWheelEvent down(at, View().viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(View().viewport(), &down);
  EXPECT_GT(View().topRow(), 0);
}

TEST_F(MainWindowTest, TwoClicksRemoveAPair) {
  ClickCell(View(), 0, 0);
  EXPECT_EQ(EditText("StatusLine"), kWaitSecond);
  ClickCell(View(), 0, 1);  // the 1 below: same column, adjacent
  EXPECT_EQ(EditText("StatusLine"), kRemoved);
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('X'));
  EXPECT_EQ(Board().Cell(0, 1), orv::CellText('X'));
  EXPECT_EQ(LabelText("LeftCount"), "25");
  // A range and not a fixed value; tests that need the exact score read it after the removal.
  EXPECT_GE(Score(), 1);
  EXPECT_LE(Score(), 2);
}

TEST_F(MainWindowTest, AnUnremovablePairLeavesTheBoard) {
  ClickCell(View(), 1, 0);  // 2
  ClickCell(View(), 8, 0);  // 9: neither equal nor ten
  EXPECT_EQ(EditText("StatusLine"), QStringLiteral("Невозможно удалить."));
  EXPECT_EQ(Board().Cell(1, 0), orv::CellText('2'));
  EXPECT_EQ(LabelText("Score"), "0");
}

TEST_F(MainWindowTest, FailedSelectionShowsTheErrorAndKeepsTheCurrentCell) {
  Board().SetCell(0, 0, 'A');
  ClickCell(View(), 0, 0);
  // The first click only remembers its cell. The values are read as numbers when the second cell
  // is chosen, so the error appears here although the 'A' was clicked before. The failed choice is
  // refused, and the game goes on waiting for a second cell.
  ClickCell(View(), 1, 0);
  EXPECT_EQ(dialogs.Entries("error:"), QStringList{QStringLiteral("error:'A' is not a valid integer value.")});
  EXPECT_EQ(View().currentCell(), QPoint(0, 0));
  EXPECT_EQ(EditText("StatusLine"), kWaitSecond);
}

TEST_F(MainWindowTest, MenuItemIsEnabledOnlyAfterARemoval) {
  // The scripted menu picks this item by name. While the item is disabled, picking it must change
  // nothing.
  dialogs.popupChoice = QStringLiteral("FillMoreAction");
  RightClickCell(View(), 4, 2);
  EXPECT_TRUE(dialogs.Entries("popup:").contains(QStringLiteral("popup:FillMoreAction=off")));
  EXPECT_EQ(EditText("StatusLine"), kNewGameCreated);  // no selection either
  EXPECT_EQ(LabelText("FillCount"), "1");

  ClickCell(View(), 0, 0);
  ClickCell(View(), 0, 1);
  // Read after the removal, which may have brought one point or two, so that the cost of the
  // filling can be checked as a difference.
  const int score = Score();
  // The first menu has logged its items too; without clearing, old entries would mix with those of
  // the second.
  dialogs.log.clear();
  RightClickCell(View(), 4, 2);
  EXPECT_TRUE(dialogs.Entries("popup:").contains(QStringLiteral("popup:FillMoreAction=on")));
  EXPECT_EQ(EditText("StatusLine"), QStringLiteral("Добавлено."));
  EXPECT_EQ(Score(), score - 1);
  EXPECT_EQ(LabelText("FillCount"), "2");
  // The added digits no longer fit into the three rows of the start.
  EXPECT_GT(View().rowCount(), 3);
}

// The search runs in a thread of its own; its answer arrives through the event loop.
class WinHintTest : public MainWindowTest {
protected:
  // Returns as soon as the search has been started; the answer has to be waited for. The text and
  // the shortcut are checked on the way, so each test using the hint also covers them.
  void AskForTheHint() {
    auto* hint = box->findChild<QAction*>(QStringLiteral("WinHintAction"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("Подсказка к победе"));
    EXPECT_EQ(hint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    hint->trigger();
  }
  // Until the hint shows or a generous wait is over.
  void WaitFor(const std::function<bool()>& shown) {
    for (int i = 0; i < 1000 && !shown(); ++i) QTest::qWait(20);
  }
};

TEST_F(WinHintTest, MarksTheNextPairUntilTheBoardIsClicked) {
  LeaveOnlyTheLastPair();
  AskForTheHint();
  WaitFor([&] { return !View().markedCells().isEmpty(); });
  // A point holds column and row, counted from 0, while the texts below count from 1: QPoint(1, 0)
  // becomes row 1, column 2.
  EXPECT_EQ(View().markedCells(), (QList<QPoint>{QPoint(0, 0), QPoint(1, 0)}));
  EXPECT_EQ(Note(), (StatusNote{QStringLiteral("Подсказка к победе: пара 1 и 9."),
                                QStringLiteral("Подсказка к победе: 1 в строке 1, столбце 1 и 9 в строке 1, столбце 2.")}));
  EXPECT_EQ(State().Status, orv::Status::NewGame) << "the search changed nothing of the game";
  // Still the count of the new game, though only two digits are left: cells written directly are
  // not counted as removed. The search must not have touched the counter either.
  EXPECT_EQ(LabelText("LeftCount"), "27");

  ClickCell(View(), 4, 2);
  EXPECT_TRUE(View().markedCells().isEmpty());
}

// A first cell chosen before the hint is let go: the marked pair, clicked, wins.
TEST_F(WinHintTest, APendingFirstCellIsLetGoSoTheMarkedPairWins) {
  LeaveOnlyTheLastPair();
  ClickCell(View(), 1, 0);
  AskForTheHint();
  WaitFor([&] { return !View().markedCells().isEmpty(); });
  EXPECT_EQ(View().markedCells(), (QList<QPoint>{QPoint(0, 0), QPoint(1, 0)}));
  // With (1, 0) let go, this click begins a new pair and the next one completes it.
  ClickCell(View(), 0, 0);
  ClickCell(View(), 1, 0);
  EXPECT_EQ(dialogs.Entries("modal:"), QStringList{QStringLiteral("modal:CongratulationsWindow")});
}

TEST_F(WinHintTest, SaysWhenNoWinExists) {
  LeaveOnlyTheLastPair();
  // A cell that holds no digit cannot be part of a pair, so it would stay for ever and no win can
  // exist.
  Board().SetCell(4, 1, 'A');
  box->BoardChanged();
  AskForTheHint();
  // Here the wait is for the message box, as no cell is going to be marked.
  WaitFor([&] { return !dialogs.Entries("info:").isEmpty(); });
  EXPECT_EQ(dialogs.Entries("info:"),
            QStringList{QStringLiteral("info:Победа невозможна: в клетке (4, 1) не цифра, ее не удалить.")});
  EXPECT_TRUE(View().markedCells().isEmpty());
  // Too long for the line: cut with a mark, and whole in the tooltip.
  const StatusNote note = Note();
  // 0x2026 is the ellipsis that marks the cut. What is left without it must be the beginning of
  // the full message, so nothing but the end was dropped.
  EXPECT_TRUE(note.shown.endsWith(QChar(0x2026))) << note.shown.toStdString();
  EXPECT_TRUE(QStringLiteral("Победа невозможна: в клетке (4, 1) не цифра, ее не удалить.").startsWith(note.shown.chopped(1)));
  EXPECT_EQ(note.whole, QStringLiteral("Победа невозможна: в клетке (4, 1) не цифра, ее не удалить."));
}

// A position reached by play, whose search goes on for the whole time: the best
// plan so far is marked long before the answer, under the busy cursor, and
// Escape stops the search and leaves the mark.
TEST_F(WinHintTest, MarksThePlanFoundSoFarWhileSearchingAndEscapeKeepsIt) {
  orv::test::Lay(box->Controller().Game(),
                 {"1 X 3 4 5 6 7 8 X", "X X 1 2 1 3 1 4 X", "5 X 6 1 7 1 8 X X", "X X X 4 5 6 7 8 1",
                  "2 X X X 4 5 X 1 7", "X X X 1 X X X 5 6", "7 X 1 2 X X X X 5", "X X 7 1 X X 5 X 7",
                  "X X X X 5 X X 7 X", "X 4 5 X 7 8 X 2 X", "X 1 X 5 6 X 7 1 8", "X 5 X 7 8 X 2 4 X",
                  "1 7 X X 6 7 1 2 X", "6 7 X X 7 4 5 1 7"});
  box->BoardChanged();
  AskForTheHint();
  // The cursor is checked right after the request, before the event loop has run and the search
  // could have reported anything.
  EXPECT_EQ(box->cursor().shape(), Qt::BusyCursor);
  WaitFor([&] { return !View().markedCells().isEmpty(); });
  ASSERT_EQ(View().markedCells().size(), 2);
  // Asserted, since the rest of the test is about stopping a running search and would prove
  // nothing if it had ended by itself.
  ASSERT_TRUE(box->Controller().Searching()) << "the search went on past its first plan";
  EXPECT_EQ(box->cursor().shape(), Qt::BusyCursor);
  EXPECT_TRUE(Note().shown.startsWith(QStringLiteral("Подсказка к победе: пара "))) << Note().shown.toStdString();
  EXPECT_TRUE(dialogs.Entries("info:").isEmpty()) << "no box before the answer";

  // Copied before the stop, so that a later change of the marks can be noticed.
  const QList<QPoint> marked = View().markedCells();
  // Sent to the controller as the control's event, without a key press.
  box->Controller().ControlChanged(orv::Control::StopSearch);
  EXPECT_FALSE(box->Controller().Searching());
  EXPECT_NE(box->cursor().shape(), Qt::BusyCursor);
  // Gives a late answer from the search thread the chance to arrive through the event loop; if it
  // did, the marks or the log would show it.
  QTest::qWait(200);
  EXPECT_EQ(View().markedCells(), marked);
  EXPECT_TRUE(dialogs.Entries("info:").isEmpty());
}

TEST_F(WinHintTest, AClickWhileSearchingCancelsIt) {
  // The opening keeps the search busy; once cancelled it must say nothing, even
  // after the time in which it would have answered.
  AskForTheHint();
  ClickCell(View(), 0, 0);
  // The event loop runs during the whole wait, so an answer that was still sent would be delivered
  // and fail the checks below.
  QTest::qWait((orv::WinHint::kSeconds + 1) * 1000);
  EXPECT_TRUE(View().markedCells().isEmpty());
  EXPECT_TRUE(dialogs.Entries("info:").isEmpty());
}

TEST_F(MainWindowTest, NewGameAsksFirst) {
  ClickCell(View(), 0, 0);
  ClickCell(View(), 0, 1);
  // Asserted, because the refusal below is recognised by this text and the removed cell still
  // being there.
  ASSERT_EQ(EditText("StatusLine"), kRemoved);

  // Each question takes its answer from this list, so a test fills it again before the next step
  // that asks.
  dialogs.confirmAnswers = {false};
  Button("NewGameButton")->click();
  EXPECT_EQ(dialogs.Entries("confirm:"), QStringList{QStringLiteral("confirm:Начать новую игру ?")});
  EXPECT_EQ(EditText("StatusLine"), kRemoved);
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('X'));

  dialogs.confirmAnswers = {true};
  Button("NewGameButton")->click();
  EXPECT_EQ(EditText("StatusLine"), kNewGameCreated);
  EXPECT_EQ(LabelText("Score"), "0");
  EXPECT_EQ(LabelText("LeftCount"), "27");
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('1'));
}

TEST_F(MainWindowTest, QuitQuestionDecidesTheClose) {
  dialogs.confirmAnswers = {false};
  // close() gives false when the window has refused the close event, here because the question was
  // answered with no.
  EXPECT_FALSE(box->close());
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(dialogs.Entries("confirm:"), QStringList{QStringLiteral("confirm:Хотите заняться полезными делами ?")});
  // The settings are written before the question, whatever the answer.
  EXPECT_EQ(registry->ReadRegValue(orv::RegRoot::CurrentUser, "SOFTWARE\\Orvenda", "Magnify"), "24");

  dialogs.confirmAnswers = {true};
  EXPECT_TRUE(box->close());
  EXPECT_FALSE(box->isVisible());
}

TEST_F(MainWindowTest, ClockLabelCountsTicks) {
  QTimer* clock = Timer("ClockTimer");
  // The ticks add up over the test: 1, then 59, then 60 seconds, which carries into the minutes,
  // then 60 + 3540 = 3600, which carries into the hours.
  Tick(clock);
  EXPECT_EQ(LabelText("Clock"), "0:00:01");
  Tick(clock, 58);
  EXPECT_EQ(LabelText("Clock"), "0:00:59");
  Tick(clock);
  EXPECT_EQ(LabelText("Clock"), "0:01:00");
  Tick(clock, 3540);
  EXPECT_EQ(LabelText("Clock"), "1:00:00");
}

TEST_F(MainWindowTest, PauseCoversTheBoardAndStopsTheClock) {
  Button("PauseButton")->click();
  EXPECT_FALSE(Session().Playing);
  EXPECT_FALSE(Timer("ClockTimer")->isActive());
  EXPECT_FALSE(box->BoardVisible());
  EXPECT_TRUE(box->CoverVisible());
  // The picture shows the state the game is in, unlike the button's tooltip, which says what a
  // click would do.
  EXPECT_EQ(box->PlayPauseShown(), orv::PlayPausePicture::Pause);
  // Even a tick delivered after the stop must not be counted.
  Tick(Timer("ClockTimer"));
  EXPECT_EQ(LabelText("Clock"), "0:00:00");

  Button("PauseButton")->click();
  EXPECT_TRUE(Session().Playing);
  EXPECT_TRUE(Timer("ClockTimer")->isActive());
  EXPECT_TRUE(box->BoardVisible());
  EXPECT_FALSE(box->CoverVisible());
  EXPECT_EQ(box->PlayPauseShown(), orv::PlayPausePicture::Play);
}

TEST_F(MainWindowTest, NewGameWhilePausedShowsTheBoardButStaysPaused) {
  Button("PauseButton")->click();
  dialogs.confirmAnswers = {true};
  Button("NewGameButton")->click();
  // Both are visible at once: dealing the new game brings the board back, while the pause and its
  // cover remain until the button is clicked.
  EXPECT_TRUE(box->BoardVisible());
  EXPECT_TRUE(box->CoverVisible());
  EXPECT_FALSE(Timer("ClockTimer")->isActive());
  EXPECT_EQ(box->PlayPauseShown(), orv::PlayPausePicture::Pause);

  Button("PauseButton")->click();
  EXPECT_TRUE(Timer("ClockTimer")->isActive());
  EXPECT_FALSE(box->CoverVisible());
}

TEST_F(MainWindowTest, WinStopsTheClockBeforeTheCongratulations) {
  bool clockStopped = false;
  bool gridHidden = false;
  // Runs while the congratulations window is open, that is, inside the last click of Win(). The
  // states are noted there because later checks could not tell whether the clock stopped before
  // the window came up or after it.
  dialogs.whileModal = [&](QDialog&) {
    clockStopped = !Timer("ClockTimer")->isActive();
    gridHidden = !box->BoardVisible();
  };
  Tick(Timer("ClockTimer"), 5);
  Win();
  EXPECT_EQ(dialogs.Entries("modal:"), QStringList{QStringLiteral("modal:CongratulationsWindow")});
  EXPECT_TRUE(clockStopped);
  EXPECT_TRUE(gridHidden);
  // The board is hidden after a win, but not by a pause, so the cover stays away.
  EXPECT_FALSE(box->CoverVisible());
  EXPECT_EQ(LabelText("Clock"), "0:00:05");
}

TEST_F(MainWindowTest, AfterAWinANewGameWaitsForPauseAndResume) {
  Win();
  dialogs.confirmAnswers = {true};
  Button("NewGameButton")->click();
  EXPECT_TRUE(box->BoardVisible());
  // A new game does not restart the clock that the win stopped. The button still counts the game
  // as playing, so the first click below pauses and only the second, resuming, starts the clock.
  EXPECT_FALSE(Timer("ClockTimer")->isActive());
  EXPECT_EQ(box->PlayPauseShown(), orv::PlayPausePicture::Play);

  Button("PauseButton")->click();
  EXPECT_TRUE(box->CoverVisible());
  EXPECT_FALSE(Timer("ClockTimer")->isActive());
  Button("PauseButton")->click();
  EXPECT_TRUE(Timer("ClockTimer")->isActive());
  Tick(Timer("ClockTimer"));
  // The new game counts from zero, and nothing was added while the clock stood still.
  EXPECT_EQ(LabelText("Clock"), "0:00:01");
}

TEST_F(MainWindowTest, TypedRemovalSymbolIsCheckedAndApplied) {
  // A removed pair is needed first: only cells already holding the old symbol can show that a new
  // one is applied.
  ClickCell(View(), 0, 0);
  ClickCell(View(), 0, 1);
  QLineEdit* symbolBox = Find<QLineEdit>("DelSymbol");

  QTest::mouseClick(symbolBox, Qt::LeftButton);
  // The click selects the whole text, so the next key replaces it. The box takes one character
  // only; without the selection a typed one would have no room.
  EXPECT_EQ(symbolBox->selectedText(), "X");
  QTest::keyClicks(symbolBox, "5");
  // The digit is refused and the old symbol is back in the box, since a removed cell could not be
  // told from a number otherwise.
  EXPECT_EQ(symbolBox->text(), "X");
  EXPECT_EQ(dialogs.Entries("info:"),
            QStringList{QStringLiteral("info:Удаляемый символ не должен быть числом от 1 до 9")});

  QTest::mouseClick(symbolBox, Qt::LeftButton);
  QTest::keyClicks(symbolBox, "0");
  EXPECT_EQ(symbolBox->text(), "0");
  // Cells removed earlier are rewritten with the new symbol, so the board never shows two of them.
  // Digits still in play are untouched, as the 2 shows.
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('0'));
  EXPECT_EQ(Board().Cell(0, 1), orv::CellText('0'));
  EXPECT_EQ(Board().Cell(1, 0), orv::CellText('2'));
}

TEST_F(MainWindowTest, SettingAControlToItsOwnStateFiresNothing) {
  // The spies are attached to the finished window, so signals from its start-up are not counted.
  QSignalSpy symbolBoxChanged(Find<QLineEdit>("DelSymbol"), &QLineEdit::textChanged);
  QSignalSpy zoomMoved(Find<QSlider>("Zoom"), &QSlider::valueChanged);
  QSignalSpy gridToggled(Find<QCheckBox>("ShowGrid"), &QCheckBox::toggled);
  box->SetDelSymbolText("X");
  box->SetZoomPosition(24);
  box->SetChecked(orv::Option::ShowGrid, true);
  EXPECT_EQ(symbolBoxChanged.count(), 0);
  EXPECT_EQ(zoomMoved.count(), 0);
  EXPECT_EQ(gridToggled.count(), 0);

  box->SetZoomPosition(5);  // clamped to the minimum
  EXPECT_EQ(box->ZoomPosition(), 14);
  EXPECT_EQ(View().colWidth(), 14);
  // The font keeps its distance of 7 from the zoom at the smallest size too: 14 - 7 = 7.
  EXPECT_EQ(View().fontSpec().size, 7);
  // 0 is clamped to 14 as well, where the slider already stands. No second signal is sent, so the
  // count stays at the one move from 24 to 14.
  box->SetZoomPosition(0);
  EXPECT_EQ(zoomMoved.count(), 1);
}

TEST_F(MainWindowTest, CheckBoxesDriveTheGridLinesAndTheAutomaticZoom) {
  // The box starts out checked, so the first click switches the lines off and the second switches
  // them on again.
  Find<QCheckBox>("ShowGrid")->click();
  EXPECT_EQ(View().gridLineWidth(), 0);
  Find<QCheckBox>("ShowGrid")->click();
  EXPECT_EQ(View().gridLineWidth(), 1);

  Find<QCheckBox>("AutoZoomBox")->click();
  EXPECT_FALSE(Timer("AutoZoom")->isActive());
  Find<QCheckBox>("AutoZoomBox")->click();
  EXPECT_TRUE(Timer("AutoZoom")->isActive());
}

TEST_F(MainWindowTest, AutomaticZoomGrowsTheCellsToFitTheWidth) {
  // Ten ticks are enough to run into the limit. At a width of 26 the columns take 234 pixels,
  // still within 237, so growth goes on to 27.
  Tick(Timer("AutoZoom"), 10);
  // Nine columns of 27 take 243 > 257 - 20 pixels: growth stops there.
  EXPECT_EQ(View().colWidth(), 27);
  EXPECT_EQ(box->ZoomPosition(), 27);
}

TEST_F(MainWindowTest, FontButtonAppliesTheDialogFontAtTheZoomSize) {
  dialogs.fontChoice = QFont(QStringLiteral("DejaVu Sans"), 30);
  // Italic shows that the style of the chosen font is taken over, while its size of 30 is dropped
  // in favour of the size that belongs to the zoom.
  dialogs.fontChoice->setItalic(true);
  Button("FontButton")->click();
  EXPECT_EQ(dialogs.lastFontShown.family(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(dialogs.lastFontShown.pointSize(), 15);
  EXPECT_EQ(View().fontSpec().name, "DejaVu Sans");
  EXPECT_TRUE(View().fontSpec().italic);
  EXPECT_EQ(View().fontSpec().size, 24 - 7);
  // No colour was chosen, so the digits keep their navy.
  EXPECT_EQ(View().fontSpec().color, orv::kNavy);
}

TEST_F(MainWindowTest, FontDialogChoosesTheDigitsColourToo) {
  dialogs.fontChoice = QFont(QStringLiteral("DejaVu Sans"), 15);
  dialogs.fontColorChoice = QColor(255, 255, 0);
  Button("FontButton")->click();
  EXPECT_EQ(dialogs.lastFontColorShown, QColor(0, 0, 128));  // navy, from the dialog's design
  // The colour number holds red in its lowest byte, then green, then blue: 255, 255, 0 becomes
  // 0x0000FFFF, which is stored as 65535 in decimal.
  EXPECT_EQ(View().fontSpec().color, 0x0000FFFF);
  EXPECT_EQ(View().fontSpec().name, "DejaVu Sans");

  // Kept with the other settings, and offered again by the next font choice.
  dialogs.confirmAnswers = {false};
  // The close is refused and serves only to have the settings written, which happens before the
  // question; the window stays usable for the second half.
  box->close();
  EXPECT_EQ(registry->ReadRegValue(orv::RegRoot::CurrentUser, "SOFTWARE\\Orvenda", "FontColor"), "65535");
  // No font is chosen this time. The dialog must still be offered the last colour, and the board
  // must keep it.
  dialogs.fontChoice.reset();
  Button("FontButton")->click();
  EXPECT_EQ(dialogs.lastFontColorShown, QColor(255, 255, 0));
  EXPECT_EQ(View().fontSpec().color, 0x0000FFFF);
}

TEST_F(MainWindowTest, CancelledFontDialogStillAppliesItsFont) {
  // fontChoice is left empty, which stands for Cancel; the font the dialog was opened with is
  // applied all the same.
  Button("FontButton")->click();
  EXPECT_EQ(View().fontSpec().name, "MS Sans Serif");
}

TEST_F(MainWindowTest, SwatchClickChoosesTheBackground) {
  dialogs.colorChoice = QColor(10, 20, 30);
  QTest::mouseClick(Find<QWidget>("ColorSwatch"), Qt::LeftButton);
  EXPECT_EQ(dialogs.Entries("color").size(), 1);
  // 10, 20 and 30 are 0x0A, 0x14 and 0x1E. With red in the lowest byte they give 0x001E140A.
  EXPECT_EQ(box->SwatchColor(), 0x001E140A);
  EXPECT_EQ(View().color(), 0x001E140A);
  EXPECT_EQ(Find<QWidget>("ColorSwatch")->palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST_F(MainWindowTest, SaveAndLoadGoThroughTheFileDialogs) {
  ClickCell(View(), 0, 0);
  ClickCell(View(), 0, 1);
  const QString path = workDir.filePath(QStringLiteral("game.Orv"));
  dialogs.saveChoice = path;
  Button("SaveButton")->click();
  EXPECT_EQ(dialogs.lastFileRequest.nameFilter, QStringLiteral("Сохранения игры (*.Orv)"));
  EXPECT_EQ(dialogs.lastFileRequest.fileName, QStringLiteral("Моя_игра"));
  EXPECT_EQ(dialogs.lastFileRequest.defaultSuffix, QStringLiteral("Orv"));
  ASSERT_TRUE(QFile::exists(path));

  // A new game clears the removed pair away first. Without it, the check after loading would pass
  // even if loading did nothing.
  dialogs.confirmAnswers = {true};
  Button("NewGameButton")->click();
  ASSERT_EQ(Board().Cell(0, 0), orv::CellText('1'));
  dialogs.openChoice = path;
  Button("LoadButton")->click();
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('X'));
  EXPECT_EQ(Board().Cell(0, 1), orv::CellText('X'));
  EXPECT_TRUE(dialogs.Entries("error:").isEmpty());
}

TEST_F(MainWindowTest, LoadingAMissingFileShowsTheErrorBox) {
  dialogs.openChoice = workDir.filePath(QStringLiteral("missing.Orv"));
  Button("LoadButton")->click();
  EXPECT_EQ(dialogs.Entries("error:"), QStringList{QStringLiteral("error:File not found.")});
  // A failed load leaves the running game and its status as they were.
  EXPECT_EQ(EditText("StatusLine"), kNewGameCreated);
}

TEST_F(MainWindowTest, AboutAndRulesButtonsShowTheirWindowsModally) {
  Button("AboutButton")->click();
  Button("HelpButton")->click();
  EXPECT_EQ(dialogs.Entries("modal:"), (QStringList{"modal:AboutWindow", "modal:RulesWindow"}));
}

TEST_F(MainWindowTest, ClockKeepsTickingWhileAModalWindowIsOpen) {
  // The ticks are given from inside the open window, so they count only if the clock goes on
  // behind it.
  dialogs.whileModal = [&](QDialog&) { Tick(Timer("ClockTimer"), 3); };
  Button("HelpButton")->click();
  EXPECT_EQ(LabelText("Clock"), "0:00:03");
}

// Uses no fixture, because two windows have to follow each other over one registry, the second
// with a game named in its arguments.
TEST(MainWindowStartUp, StoredMaximisedStateAndCommandLineGameAreApplied) {
  QTemporaryDir configDir;
  QTemporaryDir workDir;
  // A game named on the command line is found in the working directory.
  const QString previousDir = QDir::currentPath();
  // The game is given below as a bare file name, which is looked up from the current directory.
  ASSERT_TRUE(QDir::setCurrent(workDir.path()));
  orv::FileRegistry registry(configDir.path().toStdString());
  ScriptedDialogs dialogs;
  {
    // Lives in a block of its own, so it is gone before the second window is built; what the
    // second knows of it comes from the registry and the saved file.
    MainWindow first(dialogs, &registry);
    first.StartUp(workDir.path(), {});
    first.show();
    first.SetWindowMaximized(true);
    dialogs.saveChoice = workDir.filePath(QStringLiteral("start.Orv"));
    ClickCell(*first.BoardWidget(), 0, 0);
    ClickCell(*first.BoardWidget(), 0, 1);
    first.findChild<QAbstractButton*>(QStringLiteral("SaveButton"))->click();
    dialogs.confirmAnswers = {true};
    // Closing stores the maximised state; the answer yes was put in place for the quit question.
    ASSERT_TRUE(first.close());
  }
  dialogs.log.clear();
  MainWindow second(dialogs, &registry);
  second.StartUp(workDir.path(), {QStringLiteral("start.Orv")});
  EXPECT_FALSE(second.WindowStateNormal());
  // The second window has not been shown: Qt keeps the state flag for hidden windows as well.
  EXPECT_TRUE(second.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(second.Controller().Game().Board().Cell(0, 0), orv::CellText('X'));
  // A game named in the arguments is loaded without going through the file dialog.
  EXPECT_TRUE(dialogs.Entries("open").isEmpty());
  EXPECT_TRUE(dialogs.Entries("error:").isEmpty());
  // The current directory belongs to the whole process, so it is put back for the tests that run
  // later.
  QDir::setCurrent(previousDir);
}

}  // namespace

namespace {

// The keys of a desktop game and the board menu's added items act through the same
// controls; nothing they do changes what the panel's controls show otherwise.
TEST_F(MainWindowTest, KeysAndMenuItemsTakeBackMakeAgainAndHint) {
  box->activateWindow();
  // Shortcuts answer only in the active window, and becoming active takes a turn of the event
  // loop, hence the wait before the first key.
  ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
  ClickCell(View(), 0, 0);
  ClickCell(View(), 0, 1);
  ASSERT_EQ(Board().Cell(0, 0), orv::CellText('X'));
  QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('1'));
  EXPECT_EQ(LabelText("Score"), "0");
  QTest::keyClick(box.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Board().Cell(0, 1), orv::CellText('X'));

  dialogs.popupChoice = QStringLiteral("UndoAction");
  RightClickCell(View(), 4, 2);
  EXPECT_TRUE(dialogs.Entries("popup:").contains(QStringLiteral("popup:UndoAction=on")));
  // The pair was made again with Ctrl+Y just before, so there is a move to take back but none left
  // to repeat.
  EXPECT_TRUE(dialogs.Entries("popup:").contains(QStringLiteral("popup:RedoAction=off")));
  EXPECT_EQ(Board().Cell(0, 1), orv::CellText('1')) << "the menu took the pair back";

  QTest::keyClick(box.get(), Qt::Key_H);
  EXPECT_EQ(View().markedCells(), (QList<QPoint>{QPoint(0, 0), QPoint(0, 1)}));
  ClickCell(View(), 3, 0);
  EXPECT_TRUE(View().markedCells().isEmpty()) << "the next click takes the marks away";

  QTest::keyClick(box.get(), Qt::Key_P);
  EXPECT_TRUE(box->CoverVisible());
  QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);  // hidden board: nothing
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('1'));
  QTest::keyClick(box.get(), Qt::Key_P);
  QTest::keyClick(box.get(), Qt::Key_F1);
  // The list holds one entry for the whole test: none of the keys before F1 opened a window.
  EXPECT_EQ(dialogs.Entries("modal:"), QStringList{QStringLiteral("modal:RulesWindow")});
  EXPECT_TRUE(Button("NewGameButton")->toolTip().contains(QStringLiteral("Ctrl+N")));
}

// As in orvenda-cli: the hint lets a pending first cell go, so that clicking the
// marked pair from its first cell removes it.
TEST_F(MainWindowTest, TheHintLetsAPendingFirstCellGo) {
  box->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
  ClickCell(View(), 1, 0);
  QTest::keyClick(box.get(), Qt::Key_H);
  EXPECT_EQ(State().ClickPhase, orv::ClickPhase::NoneChosen);
  EXPECT_EQ(View().markedCells(), (QList<QPoint>{QPoint(0, 0), QPoint(0, 1)}));
  // If the 2 at (1, 0) were still chosen, this click would pair it with a 1, neither equal nor
  // ten, and the marked pair would not be removed.
  ClickCell(View(), 0, 0);
  ClickCell(View(), 0, 1);
  EXPECT_EQ(EditText("StatusLine"), kRemoved);
}

TEST_F(MainWindowTest, TheGameClosedOnComesBackAndAWonOneDoesNot) {
  const QString kept = workDir.filePath(QStringLiteral("data/last-game.Orv"));
  StartWindow(workDir.filePath(QStringLiteral("data")));
  ClickCell(View(), 0, 0);
  ClickCell(View(), 0, 1);
  dialogs.confirmAnswers = {true};
  EXPECT_TRUE(box->close());
  ASSERT_TRUE(QFileInfo::exists(kept));

  // Built over the same folder, so start-up finds the file the first window left behind and
  // continues that game in place of a new one.
  StartWindow(workDir.filePath(QStringLiteral("data")));
  EXPECT_EQ(EditText("StatusLine"), QStringLiteral("Игра продолжена."));
  EXPECT_EQ(Board().Cell(0, 0), orv::CellText('X'));

  // Two equal neighbours are the only digits left, so removing them wins. The cells are chosen
  // through the controller, as the view was not told of the new row.
  orv::test::Lay(box->Controller().Game(), {"X X X X 5 5 X X X"});
  box->Controller().OnCellSelected(4, 0);
  box->Controller().OnCellSelected(5, 0);
  dialogs.confirmAnswers = {true};
  EXPECT_TRUE(box->close());
  // The file written at the first close is still there until now, so this shows that it is deleted
  // and not merely left unwritten.
  EXPECT_FALSE(QFileInfo::exists(kept)) << "a won game is not kept";
}

// A crash or a kill loses at most the last moment of play, however fast the player moves.
TEST_F(MainWindowTest, TheGameIsKeptAMomentAfterItsFirstUnkeptChange) {
  const QString kept = workDir.filePath(QStringLiteral("data/last-game.Orv"));
  StartWindow(workDir.filePath(QStringLiteral("data")));
  QTimer* keepTimer = Timer("KeepTimer");
  ASSERT_TRUE(keepTimer);
  EXPECT_FALSE(keepTimer->isActive()) << "start-up's own game is not written again";
  // An absent or unreadable file gives an empty string, so the comparison below fails with the two
  // contents side by side.
  auto keptBytes = [&] {
    QFile file(kept);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  };

  ClickCell(View(), 0, 0);
  EXPECT_FALSE(keepTimer->isActive()) << "a first click changes no cell";
  ClickCell(View(), 0, 1);
  ASSERT_TRUE(keepTimer->isActive());
  EXPECT_GE(keepTimer->interval(), 2000) << "not while the player is still moving";
  QTest::qWait(300);
  ClickCell(View(), 8, 0);
  ClickCell(View(), 1, 1);
  // Some 300 ms have passed since the timer started. With an interval of 2000, about 1700 are
  // left; had the second removal started it afresh, there would be nearly 2000 again.
  EXPECT_LE(keepTimer->remainingTime(), 1800) << "a change while it runs does not put it off";
  // Shortens the wait to a millisecond. The timer then fires in the event loop that QTRY_VERIFY
  // runs, and the test need not sit through the real interval.
  keepTimer->start(1);
  QTRY_VERIFY(QFileInfo::exists(kept));
  // The file holds the game as it is now, so the removal made while the timer ran is in it as
  // well.
  EXPECT_EQ(keptBytes(), orv::FormatOrv(box->Controller().Game()));

  orv::test::Lay(box->Controller().Game(), {"X X X X 5 5 X X X"});
  box->Controller().OnCellSelected(4, 0);
  box->Controller().OnCellSelected(5, 0);
  // The same shortcut once more, after the win: when the timer has run out, the kept file has to
  // be gone.
  keepTimer->start(1);
  QTRY_VERIFY(!QFileInfo::exists(kept));  // a won game is not kept
}

// The board's menu deals the other starts; the title names the game on the board.
TEST_F(MainWindowTest, TheNewGameMenuDealsEachStartAndTheTitleNamesIt) {
  box->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
  QStringList items;
  for (const char* name : {"ClassicGameAction", "RandomGameAction", "DailyGameAction", "NumberedGameAction",
                           "RestartAction", "StatisticsAction"})
    items << Find<QAction>(name)->text();
  // In a menu, the text after a tab is shown in the column for shortcuts, so the key is part of
  // this item's text.
  EXPECT_EQ(items, (QStringList{"Классическая\tCtrl+N", "Случайная", "Игра дня", "По номеру…", "Начать заново",
                                "Статистика"}));

  // A fixed number in place of a random one makes the title predictable.
  box->Controller().Starts().SetNumberSource([] { return 424242u; });
  dialogs.popupChoice = QStringLiteral("RandomGameAction");
  dialogs.confirmAnswers = {true};
  RightClickCell(View(), 4, 2);
  EXPECT_EQ(dialogs.Entries("confirm:"), QStringList{"confirm:Начать новую игру ?"});
  EXPECT_EQ(box->windowTitle(), QStringLiteral("ОРВЕНДА.  версия:1.0 — случайная № 424242"));

  // The typed answer to the question for a number, which Ctrl+G asks before the confirmation.
  dialogs.textAnswer = QStringLiteral("77");
  dialogs.confirmAnswers = {true};
  QTest::keyClick(box.get(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("ОРВЕНДА.  версия:1.0 — случайная № 77"));
  // A numbered start deals as many digits as the classic one.
  EXPECT_EQ(LabelText("LeftCount"), "27");

  dialogs.confirmAnswers = {true};
  QTest::keyClick(box.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("ОРВЕНДА.  версия:1.0 — классическая"));
}

TEST_F(MainWindowTest, TheStatisticsWindowShowsTheCountsAndResetsOnlyAfterAsking) {
  box->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
  ClickCell(View(), 8, 0);
  ClickCell(View(), 0, 1);  // the first pair starts the game
  QStringList started;
  int shown = 0;
  dialogs.whileModal = [&](QDialog& window) {
    ++shown;
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("StatisticsTable"));
    // A fatal assertion inside the lambda leaves only the lambda; the test goes on and fails again
    // at the comparison of the collected texts.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), QStringLiteral("Начато"));
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Всего"));
    started << table->item(0, 0)->text();
    // Clicked only the first time. The window opens once more after the reset, and clicking there
    // again would start another round.
    if (shown == 1) window.findChild<QAbstractButton*>(QStringLiteral("ResetStatistics"))->click();
  };
  dialogs.confirmAnswers = {true};
  QTest::keyClick(box.get(), Qt::Key_T, Qt::ControlModifier);
  // The first text is the one pair's game, the second the count after the reset; two entries also
  // prove that the window was opened twice.
  EXPECT_EQ(started, (QStringList{"1", "0"})) << "shown again after the reset";
  EXPECT_EQ(dialogs.Entries("confirm:"),
            QStringList{"confirm:Сбросить статистику? Все счётчики и рекорды будут удалены без возврата."});
}

// The statistics window wears the window's theme, the dark one included.
TEST_F(MainWindowTest, TheStatisticsWindowWearsTheWindowsTheme) {
  for (const orv::Theme theme : {orv::Theme::Design, orv::Theme::Dark}) {
    SCOPED_TRACE(theme == orv::Theme::Dark ? "dark" : "design");
    // The menu item toggles, so it is used only when the other theme is on; otherwise it would
    // switch away from the one wanted.
    if (box->ThemeShown() != theme) box->Controller().ControlChanged(orv::Control::DarkThemeItem);
    ASSERT_EQ(box->ThemeShown(), theme);
    const QPalette& look = orv::ui::LookOf(theme).palette;
    // The checks sit inside the callback. If the window never opened, none of them would run and
    // the test would pass without testing anything, hence this flag.
    bool seen = false;
    dialogs.whileModal = [&](QDialog& window) {
      seen = true;
      auto* table = window.findChild<QTableWidget*>(QStringLiteral("StatisticsTable"));
      ASSERT_NE(table, nullptr);
      EXPECT_EQ(window.palette().color(QPalette::Window), look.color(QPalette::Window));
      EXPECT_EQ(table->palette().color(QPalette::Base), look.color(QPalette::Base));
      EXPECT_EQ(table->palette().color(QPalette::Text), look.color(QPalette::Text));
    };
    box->Controller().ControlChanged(orv::Control::StatisticsItem);
    EXPECT_TRUE(seen);
  }
}

// After the congratulations window, the result box; ticking it stops it for good.
TEST_F(MainWindowTest, TheResultFollowsTheCongratulationsUntilTurnedOff) {
  // Answers the result box as a player would who ticks it not to appear again.
  dialogs.resultNeverAgain = true;
  Win();
  // Both kinds are filtered out of the log together, because separate lists would lose the order
  // in which the two windows came.
  QStringList shown = dialogs.log.filter(QRegularExpression("^(modal|result):"));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], QStringLiteral("modal:CongratulationsWindow"));
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("result:Партия: классическая\nВремя: "))) << shown[1].toStdString();
  dialogs.log.clear();
  dialogs.confirmAnswers = {true};
  // The second win needs a fresh game, and the confirmation was answered in advance.
  box->Controller().ControlChanged(orv::Control::ClassicGameItem);
  Win();
  // The whole log since the first win is looked at, so neither the new game nor the second win may
  // have brought the box back.
  EXPECT_TRUE(dialogs.Entries("result:").isEmpty());
}

// The window's keys as a player presses them: the window is active.
class KeysTest : public MainWindowTest {
protected:
  void SetUp() override {
    // The window has to be built and shown before it can be made active.
    MainWindowTest::SetUp();
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
  }
};

TEST_F(KeysTest, UndoRedoAndTheHintSayWhatTheyDidInTheStatusLine) {
  QTest::keyClick(box.get(), Qt::Key_H);
  EXPECT_EQ(Note(), (StatusNote{QStringLiteral("Подсказка: пара 1 и 1."),
                                QStringLiteral("Подсказка: 1 в строке 1, столбце 1 и 1 в строке 2, столбце 1.")}));
  ClickCell(View(), 0, 0);
  EXPECT_EQ(Note(), (StatusNote{kWaitSecond, QString()})) << "the game's status takes the note's tooltip with it";
  ClickCell(View(), 0, 1);
  QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Note(), (StatusNote{QStringLiteral("Ход отменён."), QString()}));
  // The line shows the note, but the stored status goes back to what it was between the two clicks
  // of the move.
  EXPECT_EQ(State().Status, orv::Status::AwaitingSecond) << "the game's status is the one before the move";
  QTest::keyClick(box.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Note(), (StatusNote{QStringLiteral("Ход повторён."), QString()}));
  // The next click replaces the note with the game's own status again.
  ClickCell(View(), 8, 0);
  EXPECT_EQ(EditText("StatusLine"), kWaitSecond);
}

// Every key the window answers is in the keys window's table, and each command
// button's tooltip names the key that does what a click does.
TEST_F(KeysTest, EveryKeyIsListedAndEveryButtonNamesItsKey) {
  QStringList listed;
  // Entries without keys are passed over; one entry may name several keys, separated by a comma
  // and a space.
  for (const orv::ui::KeysWindow::Line& line : orv::ui::KeysWindow::Lines())
    if (line.keys) listed += QString::fromUtf8(line.keys).split(QStringLiteral(", "));
  int keys = 0;
  for (const QAction* action : box->findChildren<QAction*>())
    for (const QKeySequence& key : action->shortcuts()) {
      // The native form is what the table is compared with, so its spelling must match what Qt
      // writes for the platform.
      EXPECT_TRUE(listed.contains(key.toString(QKeySequence::NativeText)))
          << action->text().toStdString() << ": " << key.toString().toStdString();
      ++keys;
    }
  // Guards against a loop that found few or no actions and so passed without checking much.
  EXPECT_GE(keys, 17);

  struct Case {
    const char* button;
    QKeySequence key;
    // The single log entry expected from the key. The whole log is compared, so a key that opened
    // anything besides would fail.
    const char* opens;
  };
  const Case cases[] = {
      {"NewGameButton", QKeySequence(Qt::CTRL | Qt::Key_N), "confirm:Начать новую игру ?"},
      {"LoadButton", QKeySequence(Qt::CTRL | Qt::Key_O), "open"},
      {"SaveButton", QKeySequence(Qt::CTRL | Qt::Key_S), "save"},
      {"FontButton", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), "font"},
      {"HelpButton", QKeySequence(Qt::Key_F1), "modal:RulesWindow"},
      {"AboutButton", QKeySequence(Qt::CTRL | Qt::Key_F1), "modal:AboutWindow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    QAbstractButton* button = Button(c.button);
    // For the new game button this gives "Новая (Ctrl+N)": the caption, then the key in brackets.
    EXPECT_EQ(button->toolTip(), button->text() + " (" + c.key.toString(QKeySequence::NativeText) + ")");
    dialogs.log.clear();
    QTest::keySequence(box.get(), c.key);
    EXPECT_EQ(dialogs.log, QStringList{QString::fromUtf8(c.opens)});
  }
}

TEST_F(KeysTest, ThePauseButtonsTooltipSaysWhatAClickWillDo) {
  QAbstractButton* pause = Button("PauseButton");
  EXPECT_EQ(pause->toolTip(), QStringLiteral("Пауза (P)"));
  QTest::keyClick(box.get(), Qt::Key_P);
  EXPECT_EQ(pause->toolTip(), QStringLiteral("Продолжить игру (P)"));
  // A screen reader gets the same words without the key.
  EXPECT_EQ(pause->accessibleName(), QStringLiteral("Продолжить игру"));
  pause->click();
  EXPECT_EQ(pause->toolTip(), QStringLiteral("Пауза (P)"));
  Win();  // the clock stops, but a click pauses
  EXPECT_EQ(pause->toolTip(), QStringLiteral("Пауза (P)"));
}

// As the menu key does at the current cell, but wherever the focus is; not while
// the board is hidden.
TEST_F(KeysTest, ShiftF10OpensTheBoardsMenuAndItsItemsOpenTheKeysWindow) {
  // The focus is on the slider and not on the board, so the menu that opens below did not need the
  // board to have it.
  ASSERT_TRUE(Find<QSlider>("Zoom")->hasFocus());
  dialogs.popupChoice = QStringLiteral("KeysAction");
  QTest::keyClick(box.get(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(dialogs.Entries("popup:").contains(QStringLiteral("popup:FillMoreAction=off")));
  EXPECT_EQ(dialogs.Entries("modal:"), QStringList{QStringLiteral("modal:KeysWindow")});

  dialogs.log.clear();
  QTest::keyClick(box.get(), Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(dialogs.log, QStringList{QStringLiteral("modal:KeysWindow")});

  // Pausing hides the board, and its menu must then stay shut: the log remains empty although a
  // choice is still set.
  Button("PauseButton")->click();
  dialogs.log.clear();
  QTest::keyClick(box.get(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(dialogs.log.isEmpty());
}

TEST_F(KeysTest, TheDarkThemeIsACheckableItemOfTheBoardsMenuAndIsKept) {
  auto* item = Find<QAction>("DarkThemeAction");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Тёмная тема"));
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(box->ThemeShown(), orv::Theme::Design);

  dialogs.popupChoice = QStringLiteral("DarkThemeAction");
  RightClickCell(View(), 4, 2);
  EXPECT_EQ(box->ThemeShown(), orv::Theme::Dark);
  EXPECT_TRUE(item->isChecked());
  // Written at the moment of the switch, with "+" for on, and not first at closing.
  EXPECT_EQ(registry->ReadRegValue(orv::RegRoot::CurrentUser, "SOFTWARE\\Orvenda\\Options", "DarkTheme"), "+");

  dialogs.confirmAnswers = {true};
  ASSERT_TRUE(box->close());
  // A new window over the same registry, so the dark theme can only have come from the stored
  // setting. The fixture's activation belonged to the old window and is repeated below before the
  // key press.
  StartWindow();
  EXPECT_EQ(box->ThemeShown(), orv::Theme::Dark);
  EXPECT_TRUE(Find<QAction>("DarkThemeAction")->isChecked());
  box->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
  QTest::keyClick(box.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(box->ThemeShown(), orv::Theme::Design);
  EXPECT_FALSE(Find<QAction>("DarkThemeAction")->isChecked());
}

}  // namespace
