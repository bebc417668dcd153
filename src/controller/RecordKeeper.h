#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Game.h"
#include "GameRecord.h"
#include "GameRecords.h"
#include "IMainWindow.h"
#include "Statistics.h"

namespace orv {

// Follows the game on the board for the statistics: what kind of game it is,
// when it counts as started (its first pair), what it took, and what a win
// brings. It carries a game's record across saves and runs through GameRecords,
// and tells the player once of each way the store failed it.
class RecordKeeper {
public:
  RecordKeeper(IRegistry* registry, IBoxes& boxes);

  const GameRecord& Current() const { return m_current; }
  // A new game, or a new attempt at one: a started game left unwon ends the run of wins.
  void Begin(GameRecord record);
  // A saved game now on the board: its record where the store has one (a fresh
  // attempt at it), else a game of unknown beginning that starts at this position.
  // `bytes`: the game as it saves.
  void Loaded(std::string_view bytes);
  // The kept game of the last run goes on: the same attempt, where its record is known.
  void Resumed(std::string_view bytes);
  // The position a loaded game of unknown beginning started from (its saved form).
  const std::string& LoadedPosition() const { return m_loadedPosition; }

  void PairRemoved();
  void FillMade() { ++m_current.fills; }
  // A move taken back or made again: `fill` tells which kind it was.
  void Undone(bool fill);
  void Redone(bool fill);
  void HintAsked() { ++m_current.hints; }
  // The game is won: the statistics count it, and the result for the player.
  std::string Won(const Game& game);

  void Saved(std::string_view bytes);
  void Kept(int slot, std::string_view bytes);

  TextTable StatisticsTable();
  void ResetStatistics();

private:
  void Tell(StoreFault fault);
  void TellDamaged();

  IBoxes& m_boxes;
  Statistics m_statistics;
  GameRecords m_records;
  GameRecord m_current;
  bool m_won = false;
  std::string m_loadedPosition;
  std::set<StoreFault> m_toldFaults;
};

}  // namespace orv
