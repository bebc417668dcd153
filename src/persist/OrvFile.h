#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AtomicFile.h"
#include "CellText.h"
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
inline constexpr const char* kMarkerSymbol =
    "Файл сохранения повреждён: символ удаления в нём совпадает с разметкой игрового поля. "
    "Игра не загружена.";
inline constexpr const char* kDigitSymbol =
    "Файл сохранения повреждён: символ удаления в нём — цифра от 1 до 9. Игра не загружена.";
inline constexpr const char* kLineBreakSymbol =
    "Файл сохранения повреждён: символ удаления в нём — перевод строки. Игра не загружена.";
inline constexpr const char* kNotAFile =
    "Это не файл сохранения игры: загрузить можно только обычный файл. Игра не загружена.";
inline constexpr const char* kFileTooLarge =
    "Файл слишком велик для сохранения игры: такая игра не поместится на игровое поле. "
    "Игра не загружена.";

// Why saving cannot carry a game (UTF-8).
inline constexpr const char* kWouldNotReadBack =
    "Игру нельзя сохранить: файл не прочитался бы обратно как эта же игра. Игра не сохранена.";
inline constexpr const char* kSaveNameIsFolder = "Это папка, а не файл. Укажите имя файла. Игра не сохранена.";
inline constexpr const char* kSaveNotAFile =
    "Это не обычный файл: сохранить игру можно только в обычный файл. Игра не сохранена.";

constexpr bool IsMarker(unsigned char c) { return c == kEmptyCell || c == kRowSeparator || c == kEndOfBoard; }
constexpr bool IsDigit(unsigned char c) { return c >= '1' && c <= '9'; }

// Why a character cannot be the removal symbol of a saved game, wherever the
// symbol comes from (the box, the settings, a file).
enum class SymbolFault {
  None,
  Digit,      // takes that digit's numbers out of play; removed cells look like them
  Marker,     // would turn removed cells into board markers on the next save
  LineBreak,  // ends the symbol's own line early
};
constexpr SymbolFault FaultOf(unsigned char c) {
  if (IsDigit(c)) return SymbolFault::Digit;
  if (IsMarker(c)) return SymbolFault::Marker;
  if (c == '\n' || c == '\r') return SymbolFault::LineBreak;
  return SymbolFault::None;
}

// Characters of a UTF-8 text, each one byte in Windows-1251.
constexpr std::size_t CharCount(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The largest file the game writes: as many rows as the board allows, every number
// at its longest (11 characters). Anything larger is no saved game and is not read.
inline constexpr std::size_t kMaxFileBytes =
    CharCount(kHeader) + 2 + 7 * (11 + 2) + (1 + 2) +
    std::size_t{Board::kMaxRows} * (Board::kColumns + 1) + 2 + 2 +
    CharCount(kTrailer1) + 2 + CharCount(kTrailer2) + 2 + CharCount(kTrailer3) + 2;
}  // namespace orvfile

// The whole file for this game, as it stands.
std::string FormatOrv(const Game& game);

// FormatOrv, checked to read back as the same game; throws OrvError (kWouldNotReadBack)
// when it would not.
std::string SavedFormOf(const Game& game);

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
  // The board section as the file holds it, up to its first end-of-board marker.
  std::string_view Section() const;
  // The whole file as it was read.
  std::string_view Bytes() const { return m_bytes.View(); }
  // A board section as a file holds it (row separators included, no end marker),
  // for a game put together by hand.
  void SetBoardSection(std::string_view section);

private:
  friend SavedGame ParseOrv(FileBytes bytes);
  friend void ApplySavedGame(const SavedGame& game, Game& target);

  FileBytes m_bytes;
  // The section starts at m_board and runs up to the first end-of-board marker,
  // which stands at m_marker or before it.
  std::size_t m_board = 0;
  std::size_t m_marker = 0;
  // No more cells than m_cellCount, and none but empty ones from m_usedCells on
  // (exact values, or bounds on them).
  std::size_t m_cellCount = 0;
  std::size_t m_usedCells = 0;
};

// Reads and checks the whole file; throws ConvertError for a bad number line
// and OrvError for a file the game cannot take. Nothing is applied here.
SavedGame ParseOrv(FileBytes bytes);
SavedGame ParseOrv(std::string_view bytes);

// Puts a parsed game onto `target`: the numbers, the clock, the removal symbol, the
// cells at their places (cells of the rows shown that the file does not reach are
// emptied), the row count, and fill more allowed. A game that ParseOrv did not
// produce is checked first and refused with OrvError before anything changes.
void ApplySavedGame(const SavedGame& game, Game& target);

// ParseOrv, then ApplySavedGame: a file that fails leaves `target` as it was.
void LoadOrv(std::string_view bytes, Game& target);

// ParseOrv of the file at `path` (UTF-8), which must be a regular file of at most
// orvfile::kMaxFileBytes; anything else is refused with OrvError before it is read.
SavedGame ReadOrvFile(const std::string& path);

// Writes SavedFormOf(game) to `path` (UTF-8) whole or not at all. A folder, a name
// ending in a separator and anything but a regular file (or a link to one) are
// refused with OrvError, and left as they were; throws FileError otherwise.
// Returns the bytes written.
std::string WriteOrvFile(const std::string& path, const Game& game);

}  // namespace orv
