#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "IMainWindow.h"
#include "KeptGames.h"

namespace orv {

class Game;

// Keeps the game on the board for the next run: a moment after the first change
// not yet kept, however fast the player moves, and at the close; and finds it
// again at the next start. A failure is told once for each kind of failure.
class GameKeeper {
public:
  // How long after the first change not yet kept the game is kept: long enough
  // that play goes on undisturbed, short enough that a crash loses little. A
  // large game waits longer (its write takes longer, and a pause to think is no
  // reason to write megabytes after every move): a millisecond more for every
  // thousand cells, ten seconds more at ten million.
  static constexpr int kDelayMs = 2000;
  static constexpr int kCellsPerExtraMs = 1000;

  GameKeeper(std::string folder, Game& game, IBoxes& boxes, ITimers& timers);

  enum class Resumed { No, Yes, Older };
  // Start-up: claims this window's file and, with `resume`, puts the game kept
  // last on the board. A kept game that does not load is moved aside, and the
  // player told where. Nothing is kept before this has run.
  Resumed Resume(bool resume);
  // What the player is told when the game resumed is older than the one left.
  static const char* const kResumedOlder;

  // The board changed: the keep timer starts, unless it runs already.
  void Changed();
  // The game on the board is on disk already (start-up's named game): nothing is due.
  void AlreadyKept();
  int DelayMs() const;
  // The keep timer's time is up, or the desktop session ends.
  void KeepNow(bool won);
  // The close: the game is kept now. Nothing when that worked, else why not
  // (for the question whether to close all the same).
  std::optional<std::string> KeepAtClose(bool won);

  const KeptGames& Files() const { return m_files; }
  // Runs after each keep that worked, with the bytes kept.
  void OnKept(std::function<void(std::string_view bytes)> kept) { m_kept = std::move(kept); }

private:
  // Writes the game, or forgets a won one; throws on failure, leaving the file
  // on disk marked as an older position.
  void Keep(bool won);

  KeptGames m_files;
  Game& m_game;
  IBoxes& m_boxes;
  ITimers& m_timers;
  bool m_resumed = false;  // Resume has run: there is a file to keep into
  bool m_due = false;      // a change not yet kept; the keep timer runs
  std::set<std::string> m_toldFailures;  // since the last keep that worked
  std::function<void(std::string_view)> m_kept;
};

}  // namespace orv
