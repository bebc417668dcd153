#pragma once

#include <optional>
#include <string>

#include "Solver.h"

namespace orv {

// "Подсказка к победе": what the window shows once the search has answered.
struct WinHint {
  static constexpr int kSeconds = 5;

  // The cells to mark: the plan's next pair.
  std::optional<PlanMove> pair;
  // A box's text when there are no cells to mark, else empty.
  std::string message;
};

WinHint HintFrom(const SolveResult& result);

}  // namespace orv
