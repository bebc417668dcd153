#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace orv::test {
namespace {

using Selection = ControllerTest;

// What the status panel shows, in the order the panel lists it.
std::vector<std::string> Panel(const TextWindow& w) {
  return {w.FillCountText(), w.LeftCountText(), w.StatusLineText(), w.ScoreText()};
}

// The congratulations come between the removal and the line removal: while they
// are open the panel still shows the last selection's texts.
TEST_F(Selection, WinShowsCongratulationsBeforeLineRemovalAndRefresh) {
  Lay(Game(), {"X X X 5 5 X X X X", "X X X X X X X X X"});
  State().Score = 3;
  window.SetChecked(Option::AutoDelete, false);
  controller.OnCellSelected(3, 0);
  window.SetChecked(Option::AutoDelete, true);
  std::vector<std::string> whileOpen;
  bool hiddenAndStopped = false;
  window.whileModal = [&] {
    whileOpen = Panel(window);
    hiddenAndStopped = !window.BoardVisible() && !window.ClockRunning();
  };
  Printed();

  controller.OnCellSelected(4, 0);
  EXPECT_EQ(Printed(), "window: Поздравляю!!!\n");
  EXPECT_EQ(whileOpen, (std::vector<std::string>{"1", "2", "Ожидание второго клика...", "3"}));
  EXPECT_TRUE(hiddenAndStopped);
  EXPECT_EQ(Panel(window), (std::vector<std::string>{"1", "0", "ПОЗДРАВЛЯЮ ВЫ ВЫИГРАЛИ!!!", "4"}));
  // Of the two cleared rows only the first goes; the second moved up past the scan.
  EXPECT_EQ(Rows(Game().Board()), std::vector<std::string>{"X X X X X X X X X"});
}

TEST_F(Selection, ClearedRowsStayWhileAutoDeleteIsOff) {
  Lay(Game(), {"X X X X X X X X X", "1 2 3 4 5 6 7 8 9"});
  window.SetChecked(Option::AutoDelete, false);
  controller.OnCellSelected(0, 1);
  EXPECT_EQ(Game().Board().RowCount(), 2);
  window.SetChecked(Option::AutoDelete, true);
  EXPECT_EQ(Game().Board().RowCount(), 2) << "the box acts at the next selection";
  controller.OnCellSelected(1, 1);
  EXPECT_EQ(Rows(Game().Board()), std::vector<std::string>{"1 2 3 4 5 6 7 8 9"});
  EXPECT_EQ(window.LeftCountText(), "9");
}

// A hint asked with a first cell pending lets that cell go, so the hinted pair
// is what the next two clicks remove.
TEST_F(Selection, AHintLetsAPendingFirstCellGo) {
  Lay(Game(), {"1 2 3 7 5"}, 4);
  controller.OnCellSelected(4, 0);
  ASSERT_EQ(State().ClickPhase, ClickPhase::FirstChosen);
  controller.OnHintChosen();
  EXPECT_EQ(State().ClickPhase, ClickPhase::NoneChosen);
  ASSERT_EQ(window.Marked(), (std::array<int, 4>{2, 0, 3, 0}));
  controller.OnCellSelected(2, 0);
  controller.OnCellSelected(3, 0);
  EXPECT_EQ(Rows(Game().Board()), std::vector<std::string>{"1 2 X X 5 . . . ."});
}

// A cell without a number stops the selection: no recount, no refresh.
TEST_F(Selection, LetterInAChosenCellShowsTheErrorAndLeavesThePanel) {
  Lay(Game(), {"1 Z 3"}, 2);
  controller.OnCellSelected(0, 0);
  const auto before = Panel(window);
  Printed();
  EXPECT_FALSE(controller.Guard([&] { controller.OnCellSelected(1, 0); }));
  EXPECT_EQ(Printed(), "error: 'Z' is not a valid integer value.\n");
  EXPECT_EQ(Panel(window), before);
  EXPECT_EQ(State().Status, Status::Refused) << "the verdict so far, shown by the next refresh";
  EXPECT_EQ(State().ClickPhase, ClickPhase::PairChosen);
}

TEST_F(Selection, FillMorePastTheBoundIsRefusedWithABox) {
  Lay(Game(), {"1 2 3 4 5 6 7 8 9"});
  State().AddAllowed = true;
  State().LastRow = Board::kMaxRows - 1;  // any number in play would pass the bound
  Game().Board().SetRowCount(1);
  const GameState before = State();
  Printed();
  controller.ControlChanged(Control::FillMoreItem);
  EXPECT_EQ(Printed(), "info: Игровое поле заполнено: добавить ещё числа нельзя.\n");
  EXPECT_EQ(State().FillCount, before.FillCount);
  EXPECT_EQ(State().Score, before.Score);
  EXPECT_EQ(State().Status, before.Status);
}

TEST_F(Selection, NewGameAsksAndNoKeepsEverything) {
  controller.OnCellSelected(8, 0);
  controller.OnCellSelected(0, 1);
  const auto panel = Panel(window);
  const auto rows = Rows(Game().Board());
  Printed();
  NewGameAnswered(false);
  EXPECT_EQ(Printed(), "confirm: Начать новую игру ? -> no\n");
  EXPECT_EQ(Panel(window), panel);
  EXPECT_EQ(Rows(Game().Board()), rows);

  NewGameAnswered(true);
  EXPECT_EQ(Panel(window), (std::vector<std::string>{"1", "27", "Создана новая игра.", "0"}));
  EXPECT_FALSE(controller.FillMoreEnabled());
}

}  // namespace
}  // namespace orv::test
