#include "WinHint.h"

#include <algorithm>

namespace orv {

WinHint HintFrom(const Plan& plan) {
  WinHint hint;
  for (const PlanMove& move : plan.moves) {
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
}

WinHint HintFrom(const SolveResult& result) {
  WinHint hint;
  switch (result.status) {
    case SolveStatus::Found:
      return HintFrom(result.plan);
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

// The search gets what is left of its time once the position is copied.
void WinHintSearch::Start(Game position, bool autoDelete, std::chrono::steady_clock::time_point asked, Better better,
                          Show show) {
  Stop();
  m_searching = true;
  m_view.SetSearching(true);
  const std::uint64_t generation = m_boardGeneration;
  m_runner.Start(
      [game = std::move(position), autoDelete, asked](const std::atomic<bool>& cancel, const Better& handOn) {
        SolveLimits limits;
        limits.time = std::max(std::chrono::milliseconds(0),
                               std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::seconds(WinHint::kSeconds) - (std::chrono::steady_clock::now() - asked)));
        limits.onBetterPlan = handOn;
        // One thread: the other core stays with the window, which answers clicks meanwhile.
        return Solve(game, autoDelete, limits, &cancel);
      },
      [this, generation, better = std::move(better)](const Plan& plan) {
        if (m_searching && generation == m_boardGeneration && m_view.BoardVisible()) better(plan);
      },
      [this, generation, show = std::move(show)](const SolveResult& result) {
        // Stopped, it has said its last: an answer that crossed the stop is not seen.
        if (!m_searching) return;
        m_searching = false;
        m_view.SetSearching(false);
        if (generation == m_boardGeneration && m_view.BoardVisible()) show(result);
      });
}

void WinHintSearch::Stop() {
  if (!m_searching) return;
  m_runner.Cancel();
  m_searching = false;
  m_view.SetSearching(false);
}

}  // namespace orv
