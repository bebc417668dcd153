#include <gtest/gtest.h>

#include <random>

#include "BoardLayout.h"
#include "Game.h"

namespace orv::test {
namespace {

// Every pair of cells tried as the player would click it: earlier, then later.
std::optional<std::pair<Cell, Cell>> FirstPairByTryingAll(const Game& game) {
  const int cells = (game.State().LastRow + 1) * 9;
  for (int a = 0; a < cells; ++a)
    for (int b = a + 1; b < cells; ++b) {
      Game trial = game;
      trial.State().ClickPhase = ClickPhase::NoneChosen;
      trial.OnCellSelected(a % 9, a / 9);
      try {
        if (trial.OnCellSelected(b % 9, b / 9).verdict == Verdict::Removed)
          return std::pair{Cell{a % 9, a / 9}, Cell{b % 9, b / 9}};
      } catch (const std::exception&) {
        // A cell that holds no number never goes.
      }
    }
  return std::nullopt;
}

TEST(Hint, NamesTheFirstPairTheRulesWouldRemove) {
  std::mt19937 rng(7);
  const char tokens[] = {'1', '2', '3', '5', '7', '8', '9', 'X', 'X', 'X', 'X', '.', 'A'};
  for (int round = 0; round < 150; ++round) {
    const int rows = 1 + static_cast<int>(rng() % 4);
    std::vector<std::string> layout;
    for (int r = 0; r < rows; ++r) {
      std::string row;
      for (int c = 0; c < 9; ++c) row += std::string(c ? " " : "") + tokens[rng() % sizeof tokens];
      layout.push_back(row);
    }
    Game game;
    Lay(game, layout);
    const auto expected = FirstPairByTryingAll(game);
    const auto hint = game.Hint();
    ASSERT_EQ(hint.has_value(), expected.has_value()) << testing::PrintToString(layout);
    if (hint) {
      EXPECT_EQ(hint->first, expected->first) << testing::PrintToString(layout);
      EXPECT_EQ(hint->second, expected->second) << testing::PrintToString(layout);
    }
    EXPECT_EQ(game.State().ClickPhase, ClickPhase::NoneChosen) << "a hint changes nothing";
  }
}

TEST(Hint, TheWrapPairOfTheFirstAndLastNumbers) {
  Game game;
  Lay(game, {"X 7 X X 6 3 X 8 X", "5 4 3 2 X X X X 7"});
  // The first 7 pairs with no number next to it, only with the last 7 across the end.
  const auto hint = game.Hint();
  ASSERT_TRUE(hint.has_value());
  EXPECT_EQ(hint->first, (Cell{1, 0}));
  EXPECT_EQ(hint->second, (Cell{8, 1}));
}

}  // namespace
}  // namespace orv::test
