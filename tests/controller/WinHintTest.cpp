#include <gtest/gtest.h>

#include "WinHint.h"

namespace orv {
namespace {

SolveResult Found(std::vector<PlanMove> moves) {
  SolveResult result;
  result.status = SolveStatus::Found;
  result.plan.moves = std::move(moves);
  return result;
}

TEST(WinHint, MarksThePlansNextPairPastAClosingClick) {
  const WinHint hint = HintFrom(Found({PlanMove::Click({4, 4}), PlanMove::Pair({1, 0}, {2, 3}), PlanMove::Fill()}));
  ASSERT_TRUE(hint.pair);
  EXPECT_EQ(*hint.pair, PlanMove::Pair({1, 0}, {2, 3}));
  EXPECT_EQ(hint.message, "");
}

TEST(WinHint, SaysInWordsWhatCannotBeMarked) {
  SolveResult letter;
  letter.status = SolveStatus::NoWin;
  letter.reason = NoWinReason::CellWithoutDigit;
  letter.cell = {4, 1};
  SolveResult noMoves;
  noMoves.status = SolveStatus::NoWin;
  noMoves.reason = NoWinReason::NoMovesLeft;
  SolveResult timedOut;
  timedOut.status = SolveStatus::TimedOut;
  SolveResult cancelled;
  cancelled.status = SolveStatus::Cancelled;

  const std::vector<std::pair<SolveResult, std::string>> cases = {
      {Found({PlanMove::Fill(), PlanMove::Pair({0, 0}, {1, 0})}), "Подсказка: сейчас нужно «Заполнить еще»."},
      {Found({PlanMove::Click({0, 0})}), "Подсказка: щелкните любую клетку."},
      {letter, "Победа невозможна: в клетке (4, 1) не цифра, ее не удалить."},
      {noMoves, "Победа невозможна: никакие ходы не очищают поле."},
      {timedOut, "Путь к победе не найден за 5 секунд."},
      {cancelled, ""},
  };
  for (const auto& [result, message] : cases) {
    const WinHint hint = HintFrom(result);
    EXPECT_FALSE(hint.pair) << message;
    EXPECT_EQ(hint.message, message);
  }
}

}  // namespace
}  // namespace orv
