#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AtomicFile.h"
#include "CellText.h"
#include "GameState.h"
#include "Board.h"

namespace orv {

class Game;

// The saved game (.Orv): Windows-1251 text, CR LF after every line, fourteen lines.
namespace orvfile {
// The fixed lines, UTF-8 here; the file holds them in Windows-1251.
inline constexpr std::string_view kHeader = "[Сохранение игры ОРВЕНДА.  версия:1.0]";
inline constexpr std::string_view kTrailer1 = "Надоело играть, решил савку вскрыть?";
inline constexpr std::string_view kTrailer2 = "Давай сам думай!!!";
inline constexpr std::string_view kTrailer3 = "_______________________Автор.";

// The board section's markers.
inline constexpr unsigned char kEmptyCell = 0x60;
inline constexpr unsigned char kRowSeparator = 0xFD;
inline constexpr unsigned char kEndOfBoard = 0xDD;

// Why a file was refused before anything of it was applied (UTF-8).
inline constexpr const char* kNoBoard =
    "Файл сохранения повреждён: в нём нет игрового поля. Игра не загружена.";
inline constexpr const char* kBoardCut =
    "Файл сохранения повреждён: игровое поле в нём оборвано. Игра не загружена.";
inline constexpr const char* kTooLarge =
    "Игра из файла не помещается на игровое поле: в ней слишком много строк. "
    "Игра не загружена.";
inline constexpr const char* kBadLastCell =
    "Файл сохранения повреждён: неверное место последней заполненной клетки. "
    "Игра не загружена.";
}  // namespace orvfile

// The whole file for this board and state.
std::string FormatOrv(const Board& board, const GameState& state);

// What a saved game brings: the seven numbers in file order, the removal symbol,
// and its board section, kept in the file's own bytes.
class SavedGame {
public:
  std::int32_t LastCol = 0;
  std::int32_t LastRow = 0;
  std::int32_t Seconds = 0;
  std::int32_t Minutes = 0;
  std::int32_t Hours = 0;
  std::int32_t FillCount = 0;
  std::int32_t Score = 0;
  CellText DelSymbol;

  // The board section's cells in the order they land from cell (0, 0) on, one byte a
  // cell as the file holds it: kEmptyCell for an empty cell, any other byte the
  // cell's character.
  std::string Cells() const;
  // A board section as a file holds it (row separators included, no end marker),
  // for a game put together by hand.
  void SetBoardSection(std::string_view section);

private:
  friend SavedGame ParseOrv(FileBytes bytes);
  friend void ApplySavedGame(const SavedGame& game, Game& target);

  std::string_view Section() const;

  FileBytes m_bytes;
  // The section starts at m_board and runs up to the first end-of-board marker,
  // which stands at m_marker or before it.
  std::size_t m_board = 0;
  std::size_t m_marker = 0;
  // No more cells than this (the exact count or a bound on it).
  std::size_t m_cellBound = 0;
};

// Reads and checks the whole file; throws ConvertError for a bad number line
// and OrvError for a file the game cannot take. Nothing is applied here.
SavedGame ParseOrv(FileBytes bytes);
SavedGame ParseOrv(std::string_view bytes);

// Puts a parsed game onto `target`: the numbers, the removal symbol, the cells at
// their places (cells the file does not reach keep their texts), the row count,
// Refresh, and the fill-more menu item enabled. A game that ParseOrv did not
// produce is checked first and refused with OrvError before anything changes.
void ApplySavedGame(const SavedGame& game, Game& target);

// ParseOrv, then ApplySavedGame: a file that fails leaves `target` as it was.
void LoadOrv(std::string_view bytes, Game& target);

}  // namespace orv
