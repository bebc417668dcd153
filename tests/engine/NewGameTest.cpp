#include <gtest/gtest.h>

#include "BoardLayout.h"
#include "RecordingWindow.h"
#include "Game.h"

namespace orv::test {
namespace {

class NewGameTest : public ::testing::Test {
protected:
  NewGameTest() {
    game.State().DelSymbol = 'X';
    game.State().QuietNew = true;
    game.NewGame();
  }
  RecordingWindow window;
  Game game{window};
};

TEST_F(NewGameTest, OnlyTheStartUpGameIsQuiet) {
  const std::string question = "Confirm " + std::string(text::kAskNewGame);
  EXPECT_FALSE(window.Called(question));
  EXPECT_FALSE(game.State().QuietNew);
  game.NewGame();
  EXPECT_TRUE(window.Called(question));
}

TEST_F(NewGameTest, AnsweringNoChangesNothing) {
  game.OnCellSelected(8, 0);
  game.OnCellSelected(0, 1);
  game.OnFillMoreChosen();
  game.OnCellSelected(2, 2);
  GameState& s = game.State();
  s.Hours = 1;
  s.Minutes = 2;
  s.Seconds = 3;
  s.Playing = true;
  window.gridVisible = false;  // paused
  const GameState before = s;
  const auto rows = Rows(game.Board());
  const auto shown = std::vector<std::string>{window.label1, window.label2, window.edit1, window.edit2, window.score};
  window.answerYes = false;
  window.Clear();

  game.NewGame();
  EXPECT_EQ(window.calls, std::vector<std::string>{"Confirm " + std::string(text::kAskNewGame)});
  EXPECT_FALSE(window.gridVisible);
  EXPECT_EQ(Rows(game.Board()), rows);
  EXPECT_EQ((std::vector<std::string>{window.label1, window.label2, window.edit1, window.edit2, window.score}), shown);
  EXPECT_EQ(s.LastCol, before.LastCol);
  EXPECT_EQ(s.LastRow, before.LastRow);
  EXPECT_EQ(s.FillCount, before.FillCount);
  EXPECT_EQ(s.ClickPhase, before.ClickPhase);
  EXPECT_EQ(s.FirstCol, before.FirstCol);
  EXPECT_EQ(s.FirstRow, before.FirstRow);
  EXPECT_EQ(s.LeftCount, before.LeftCount);
  EXPECT_EQ(s.Score, before.Score);
  EXPECT_EQ(s.StatusText, before.StatusText);
  EXPECT_EQ(s.AddAllowed, before.AddAllowed);
  EXPECT_EQ(s.Hours, 1);
  EXPECT_EQ(s.Minutes, 2);
  EXPECT_EQ(s.Seconds, 3);
}

TEST_F(NewGameTest, YesResetsTheGameButKeepsSymbolAndPlaying) {
  game.OnCellSelected(8, 0);
  game.OnCellSelected(0, 1);
  game.OnCellSelected(3, 2);
  GameState& s = game.State();
  s.DelSymbol = '#';
  s.Playing = false;
  s.Hours = 4;
  s.Minutes = 5;
  s.Seconds = 6;
  window.gridVisible = false;

  game.NewGame();
  EXPECT_TRUE(window.gridVisible);
  EXPECT_EQ(s.ClickPhase, 0);
  EXPECT_EQ(s.FirstCol + s.FirstRow + s.SecondCol + s.SecondRow, 0);
  EXPECT_EQ(s.Hours + s.Minutes + s.Seconds, 0);
  EXPECT_EQ(s.Score, 0);
  EXPECT_EQ(s.LeftCount, 27);
  EXPECT_FALSE(s.AddAllowed);
  EXPECT_FALSE(s.Playing);
  EXPECT_EQ(s.DelSymbol, CellText('#'));
  EXPECT_EQ(window.edit2, "#");
  EXPECT_EQ(window.edit1, text::kNewGameCreated);
}

TEST_F(NewGameTest, LongGameLeavesNothingBehindForLaterFills) {
  for (int i = 0; i < 3; ++i) game.Fill();
  ASSERT_EQ(game.Board().RowCount(), 24);
  game.NewGame();
  ASSERT_EQ(game.Board().RowCount(), 3);
  game.OnCellSelected(8, 0);
  game.OnCellSelected(0, 1);
  game.OnFillMoreChosen();
  ASSERT_EQ(game.Board().RowCount(), 6);
  EXPECT_EQ(Row(game.Board(), 5), "6 1 7 1 8 1 9 . .");
  for (int row = 6; row < 24; ++row) EXPECT_EQ(Row(game.Board(), row), ". . . . . . . . .") << "row " << row;
  // The next fill ends in row 11, where the old game had numbers after its last cell.
  game.OnFillMoreChosen();
  EXPECT_EQ(game.Board().RowCount(), 12);
  EXPECT_EQ(Row(game.Board(), 11), "8 1 9 . . . . . .");
}

TEST_F(NewGameTest, RefreshShowsTheStateInOrderAndNegativeScores) {
  window.Clear();
  game.OnFillMoreChosen();
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"BoardChanged", "Label1 2", "Label2 27", "Edit1 " + std::string(text::kAdded),
                                      "Edit2 X", "ScoreLabel -1"}));
  game.OnFillMoreChosen();
  EXPECT_EQ(window.score, "-2");
  game.State().Score = -2147483647 - 1;
  game.State().FillCount = 123456;
  game.Refresh();
  EXPECT_EQ(window.score, "-2147483648");
  EXPECT_EQ(window.label1, "123456");
}

TEST_F(NewGameTest, RefreshShowsAnEmptySymbolAsAnEmptyBox) {
  game.State().DelSymbol.reset();
  game.Refresh();
  EXPECT_EQ(window.edit2, "");
  game.State().DelSymbol = static_cast<unsigned char>(0xDE);  // Windows-1251 "Ю"
  game.Refresh();
  EXPECT_EQ(window.edit2, "Ю");
}

}  // namespace
}  // namespace orv::test
