#pragma once

#include <cstdint>
#include <string_view>

#include "CellText.h"

namespace orv {

// How far the player has chosen a pair: the next selected cell is its first
// cell after nothing or a pair, its second after a first.
enum class ClickPhase : std::int32_t { NoneChosen = 0, FirstChosen = 1, PairChosen = 2 };

// What the status line says. Every status text comes from StatusText.
enum class Status { None, NewGame, Added, AwaitingSecond, Refused, Removed, Won, Resumed };

std::string_view StatusText(Status status);

// The rules' state: where the board ends, the pair being chosen, the counts.
struct GameState {
  std::int32_t LastCol = 0;
  std::int32_t LastRow = 0;
  std::int32_t NextNumber = 0;
  std::int32_t FillCount = 0;
  orv::ClickPhase ClickPhase = orv::ClickPhase::NoneChosen;
  std::int32_t FirstCol = 0;
  std::int32_t FirstRow = 0;
  std::int32_t SecondCol = 0;
  std::int32_t SecondRow = 0;
  std::int32_t LeftCount = 0;
  std::int32_t Score = 0;
  orv::Status Status = orv::Status::None;
  CellText DelSymbol;
  bool AddAllowed = false;
};

}  // namespace orv
