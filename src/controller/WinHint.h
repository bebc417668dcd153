#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "IMainWindow.h"
#include "SearchRunner.h"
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
// What a plan's next move shows.
WinHint HintFrom(const Plan& plan);

// "Подсказка к победе" on its runner: one search at a time, away from the
// window's events, its answer shown only on the board it searched.
class WinHintSearch {
public:
  using Show = std::function<void(const SolveResult&)>;
  using Better = ISearchRunner::Better;

  WinHintSearch(ISearchRunner& runner, IBoardView& view) : m_runner(runner), m_view(view) {}

  // Searches `position` for what is left of the hint's time after `asked`;
  // `better` gets each better plan on the way and `show` the answer, while the
  // board is the one searched and shows.
  void Start(Game position, bool autoDelete, std::chrono::steady_clock::time_point asked, Better better, Show show);
  bool Searching() const { return m_searching; }
  // A running search stops, its answer unseen.
  void Stop();
  // The board changed: an answer on the old one is dropped.
  void BoardChanged() { ++m_boardGeneration; }

private:
  ISearchRunner& m_runner;
  IBoardView& m_view;
  bool m_searching = false;
  std::uint64_t m_boardGeneration = 0;
};

}  // namespace orv
