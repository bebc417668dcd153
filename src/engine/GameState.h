#pragma once

#include <cstdint>
#include <string_view>

#include "CellText.h"

namespace orv {

// What the status line says. Every status text comes from StatusText.
enum class Status { None, NewGame, Added, AwaitingSecond, Refused, Removed, Won, Resumed };

std::string_view StatusText(Status status);

// The rules' state: where the board ends, the pair being chosen, the counts.
struct GameState {
  std::int32_t LastCol = 0;
  std::int32_t LastRow = 0;
  std::int32_t NextNumber = 0;
  std::int32_t FillCount = 0;
  std::int32_t ClickPhase = 0;  // 0 nothing chosen yet, 1 a first cell, 2 a pair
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
