#pragma once

#include <string>
#include <vector>

#include "Game.h"

namespace orv {

// One step of a plan: a pair (two clicks, the earlier cell in reading order
// first), "Заполнить еще", or a lone click that closes a pair the player left
// half-chosen so that the plan's pairs start afresh.
struct PlanMove {
  enum class Kind { Pair, Fill, Click };
  Kind kind = Kind::Pair;
  Cell first;
  Cell second;

  static PlanMove Pair(Cell a, Cell b) { return {Kind::Pair, a, b}; }
  static PlanMove Fill() { return {Kind::Fill, {}, {}}; }
  static PlanMove Click(Cell a) { return {Kind::Click, a, {}}; }
  bool operator==(const PlanMove&) const = default;
};

struct Plan {
  std::vector<PlanMove> moves;

  int Pairs() const;
  int Fills() const;
  // The plan as orvenda-cli commands, one a line: "click C R" or "fill".
  std::vector<std::string> Commands() const;
};

// Plays the plan on a copy of `game` as the window would (each click followed by
// the removal of cleared rows when `autoDelete` is on) and tells whether its last
// click wins, every pair being removed and every fill taken on the way.
bool ReplayWins(const Game& game, bool autoDelete, const Plan& plan);

}  // namespace orv
