#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileLock.h"

namespace orv {

// The games the window keeps for its next start, in one folder. Each running
// window keeps its game in a file of its own ("last-game.Orv", "last-game-2.Orv",
// ...) and holds that file's lock while it runs, so two windows never write over
// each other. A kept game that can no longer be the one resumed (damaged, or
// another window's beside the one resumed) is moved to a dated name beside it,
// never overwritten; a game whose later keep failed is renamed "…older.Orv" so
// the next start can say it resumes an older position.
class KeptGames {
public:
  static constexpr int kMostWindows = 16;

  // folder: UTF-8; empty for none, and then nothing is kept.
  explicit KeptGames(std::string folder);

  // What start-up finds when it claims this window's file.
  struct Found {
    std::string game;                   // the most recent game a closed window left; empty for none
    bool older = false;                 // a keep after it failed: later moves are lost
    std::vector<std::string> setAside;  // other closed windows' games, moved to dated names
  };
  // Claims this window's file. With `resume` the most recent game that no
  // running window holds becomes this window's, and the other such games are
  // set aside; without, a free file is claimed and such games stay for the next
  // start. Nothing is claimed when the folder cannot be made or every file is in use.
  Found Claim(bool resume);

  bool Claimed() const { return m_lock.has_value(); }
  // This window's file among the folder's, from 0 up to kMostWindows - 1.
  int Slot() const { return m_slot; }
  // This window's kept game (UTF-8); empty before Claim or without a claim.
  std::string File() const;

  // Writes this window's game whole; throws FileError.
  void Keep(std::string_view bytes);
  // A keep failed: the file on disk no longer holds the game, only an older
  // position. Best effort: a full disk still allows a rename.
  void MarkOlder() noexcept;
  // A won game: nothing to resume.
  void Forget() noexcept;
  // Moves `path` to a dated name in the same folder ("last-game-2026-12-16-201530.Orv",
  // with "-<tag>" before ".Orv" when given) and returns it; throws FileError.
  std::string SetAside(const std::string& path, std::string_view tag = {}) const;

private:
  std::string SlotPath(int slot) const;
  std::string OlderPath(int slot) const;
  std::string LockPath(int slot) const;

  std::string m_folder;
  int m_slot = 0;
  std::optional<FileLock> m_lock;
};

// $XDG_DATA_HOME/orvenda (~/.local/share/orvenda when unset), or
// %LOCALAPPDATA%\Orvenda on Windows; UTF-8. Empty when neither is known.
std::string DefaultKeptGameFolder();

}  // namespace orv
