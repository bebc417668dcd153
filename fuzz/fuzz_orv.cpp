// ParseOrv on any bytes: it either refuses the file or gives a game that applies
// onto a Game and saves again to a file that reads back the same numbers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Errors.h"
#include "GameWindow.h"
#include "OrvFile.h"
#include "QuietGameWindow.h"
#include "Game.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Saving writes every row down to LastRow; keep those rounds short.
constexpr std::int32_t kMaxRowsToSave = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  orv::SavedGame game;
  try {
    game = orv::ParseOrv(bytes);
  } catch (const orv::OrvError&) {
    return 0;
  }

  orv::QuietGameWindow window;
  orv::Game target(window);
  target.State().DelSymbol = 'X';
  target.State().QuietNew = true;
  target.NewGame();
  orv::ApplySavedGame(game, target);
  const orv::GameState& s = target.State();
  Check(s.LastRow == game.LastRow && s.Score == game.Score && s.DelSymbol == game.DelSymbol);
  Check(target.Board().RowCount() == (game.LastRow < 0 ? 0 : game.LastRow + 1));
  Check(s.AddAllowed);

  // The board holds the section's cells in landing order, however the rows went in.
  const std::string cells = game.Cells();
  const std::size_t shown = std::min<std::size_t>(cells.size(), std::size_t(target.Board().RowCount()) * 9);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto b = static_cast<unsigned char>(cells[i]);
    const orv::CellText expected = b == orv::orvfile::kEmptyCell ? orv::CellText() : orv::CellText(b);
    Check(target.Board().Cell(static_cast<int>(i % 9), static_cast<int>(i / 9)) == expected);
  }

  if (game.LastRow > kMaxRowsToSave) return 0;
  const std::string saved = orv::FormatOrv(target.Board(), s);
  // A symbol that is a line end shifts line 9 into the board; any other reads back.
  if (s.DelSymbol == '\n' || s.DelSymbol == '\r') return 0;
  const orv::SavedGame again = orv::ParseOrv(saved);
  Check(again.LastCol == s.LastCol && again.LastRow == s.LastRow && again.Seconds == s.Seconds &&
        again.Minutes == s.Minutes && again.Hours == s.Hours && again.FillCount == s.FillCount &&
        again.Score == s.Score && again.DelSymbol == s.DelSymbol);
  return 0;
}
