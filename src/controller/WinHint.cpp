#include "WinHint.h"

namespace orv {

WinHint HintFrom(const SolveResult& result) {
  WinHint hint;
  switch (result.status) {
    case SolveStatus::Found:
      for (const PlanMove& move : result.plan.moves) {
        if (move.kind == PlanMove::Kind::Fill) {
          hint.message = "Подсказка: сейчас нужно «Заполнить еще».";
          return hint;
        }
        // A click that only closes a half-chosen pair is no hint worth showing.
        if (move.kind == PlanMove::Kind::Pair) {
          hint.pair = move;
          return hint;
        }
      }
      hint.message = "Подсказка: щелкните любую клетку.";
      return hint;
    case SolveStatus::NoWin:
      hint.message = result.reason == NoWinReason::CellWithoutDigit
                         ? "Победа невозможна: в клетке (" + std::to_string(result.cell.col) + ", " +
                               std::to_string(result.cell.row) + ") не цифра, ее не удалить."
                         : "Победа невозможна: никакие ходы не очищают поле.";
      return hint;
    case SolveStatus::TimedOut:
      hint.message = "Путь к победе не найден за " + std::to_string(WinHint::kSeconds) + " секунд.";
      return hint;
    case SolveStatus::Cancelled:
      return hint;
  }
  return hint;
}

}  // namespace orv
