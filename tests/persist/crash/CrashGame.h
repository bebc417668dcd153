#pragma once

#include <cstdint>
#include <string>

#include "OrvFile.h"
#include "Game.h"

namespace orv::test {

// The saved game of round `round`: every cell and the clock differ from one round
// to the next, so a file mixed from two saves matches neither.
inline std::string CrashGameFile(std::int64_t round, std::int64_t cells) {
  Game game;
  std::string digits(static_cast<std::size_t>(cells), '1');
  for (std::size_t p = 0; p < digits.size(); ++p)
    digits[p] = static_cast<char>('1' + (p + static_cast<std::size_t>(round)) % 9);
  game.Board().SetCells(0, reinterpret_cast<const unsigned char*>(digits.data()), digits.size(), orvfile::kEmptyCell);
  GameState& s = game.State();
  s.LastCol = static_cast<std::int32_t>((cells - 1) % Board::kColumns);
  s.LastRow = static_cast<std::int32_t>((cells - 1) / Board::kColumns);
  game.Clock().Seconds = static_cast<std::int32_t>(round);
  s.FillCount = 1;
  s.DelSymbol = 'X';
  game.Board().SetRowCount(s.LastRow + 1);
  return FormatOrv(game);
}

}  // namespace orv::test
