#pragma once

#include <cstdint>
#include <string>

#include "CellText.h"

namespace orv {

// The game's variables, one set for the whole run. Texts are UTF-8, except
// DelSymbol, which is a cell's Windows-1251 character.
struct GameState {
  std::int32_t LastCol = 0;
  std::int32_t LastRow = 0;
  std::int32_t NextNumber = 0;
  std::int32_t FillCount = 0;
  std::int32_t ClickPhase = 0;
  std::int32_t FirstCol = 0;
  std::int32_t FirstRow = 0;
  std::int32_t SecondCol = 0;
  std::int32_t SecondRow = 0;
  std::int32_t LeftCount = 0;
  std::int32_t Score = 0;
  std::int32_t Hours = 0;
  std::int32_t Minutes = 0;
  std::int32_t Seconds = 0;
  std::string StatusText;
  std::string StartDir;
  std::string StartFile;
  CellText DelSymbol;
  bool AddAllowed = false;
  bool QuietNew = false;
  bool Playing = false;
};

}  // namespace orv
