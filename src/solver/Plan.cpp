/*
 * Counts a plan's moves, writes them out as text commands, and replays them on a game to see
 * whether they win. ReplayWins works on a copy and passes it to Replay, which sends clicks through
 * Click and fills straight to the game. The first move that is refused or does not do its part
 * ends the replay as a failure.
 */
#include "Plan.h"

#include <algorithm>

#include "Errors.h"

namespace orv {

int Plan::Pairs() const {
  return static_cast<int>(std::count_if(moves.begin(), moves.end(),
                                        [](const PlanMove& m) { return m.kind == PlanMove::Kind::Pair; }));
}

int Plan::Fills() const {
  return static_cast<int>(std::count_if(moves.begin(), moves.end(),
                                        [](const PlanMove& m) { return m.kind == PlanMove::Kind::Fill; }));
}

std::vector<std::string> Plan::Commands() const {
  const auto click = [](Cell c) { return "click " + std::to_string(c.col) + ' ' + std::to_string(c.row); };
  std::vector<std::string> lines;
  for (const PlanMove& m : moves) {
    if (m.kind == PlanMove::Kind::Fill) {
      lines.push_back("fill");
      continue;
    }
    lines.push_back(click(m.first));
    if (m.kind == PlanMove::Kind::Pair) lines.push_back(click(m.second));
  }
  return lines;
}

namespace {

// One click as the window makes it; false when it ends the game or fails.
bool Click(Game& game, bool autoDelete, Cell cell, SelectionOutcome& outcome) {
  // An empty board still takes a click in row 0, since its LastRow can lie below zero.
  if (cell.col < 0 || cell.col >= Board::kColumns || cell.row < 0 || cell.row > std::max(game.State().LastRow, 0))
    return false;
  outcome = game.OnCellSelected(cell.col, cell.row);
  if (autoDelete) game.RemoveClearedRows();
  return true;
}

bool Replay(Game& game, bool autoDelete, const Plan& plan) {
  bool won = false;
  for (const PlanMove& m : plan.moves) {
    if (won) return false;  // the board is hidden after a win
    if (m.kind == PlanMove::Kind::Fill) {
      if (!game.AddAllowed() || !game.FillFitsBoard()) return false;
      game.FillMore();
      continue;
    }
    SelectionOutcome outcome;
    if (!Click(game, autoDelete, m.first, outcome)) return false;
    if (m.kind == PlanMove::Kind::Pair) {
      // A first click that already wins leaves the pair no second click, so the plan fails.
      if (outcome.won || !Click(game, autoDelete, m.second, outcome)) return false;
      if (outcome.verdict != Verdict::Removed) return false;
    }
    won = outcome.won;
  }
  // False for an empty plan, and for one that ends in a fill, as only a click sets it.
  return won;
}

}  // namespace

bool ReplayWins(const Game& game, bool autoDelete, const Plan& plan) {
  Game copy = game.WithoutMoves();
  try {
    // A rule the game enforces by throwing counts as a plan that does not win.
    return Replay(copy, autoDelete, plan);
  } catch (const OrvError&) {
    return false;
  }
}

}  // namespace orv
