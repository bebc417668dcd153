#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "Board.h"
#include "GameState.h"

namespace orv {

// The game as a move leaves it, but for the removal symbol, which is a setting.
struct StateSnapshot {
  GameState state;
  std::uint32_t seed = 0;  // the score generator's position
};

// What one move changed, in proportion to the change: a pair's two cells, a fill's
// appended cells, the rows that line removals took after it.
struct MoveRecord {
  struct LineRemoval {
    int lastRow = 0;  // before the removal
    std::vector<int> rows;
  };

  StateSnapshot before;
  StateSnapshot after;
  bool fill = false;
  // A pair: its cells and what they held.
  Board::Pos first = 0;
  Board::Pos second = 0;
  CellText firstHeld;
  CellText secondHeld;
  // A fill: the old last row's cells after the old last cell, which it overwrote.
  std::vector<CellText> oldTail;
  std::vector<LineRemoval> removals;

  std::size_t Bytes() const;
};

// Moves that can be taken back and made again, within a memory bound: the oldest
// records are forgotten first.
class MoveHistory {
public:
  static constexpr std::size_t kMaxBytes = 64u << 20;

  bool CanUndo() const { return !m_done.empty(); }
  bool CanRedo() const { return !m_undone.empty(); }
  // A new move: it can be taken back, and what was taken back cannot be made again.
  void Push(MoveRecord record);
  // Rows a line removal took after the last move belong to that move; with no
  // move to take back they are nobody's. Either way nothing can be made again.
  void AttachRemoval(MoveRecord::LineRemoval removal, const StateSnapshot& after);
  MoveRecord TakeLast();
  MoveRecord TakeUndone();
  void PushUndone(MoveRecord record);
  void PushDone(MoveRecord record);
  void ForgetUndone();
  void Clear();
  std::size_t Bytes() const { return m_bytes; }

private:
  void KeepWithinBound();

  std::deque<MoveRecord> m_done;
  std::vector<MoveRecord> m_undone;
  std::size_t m_bytes = 0;
};

}  // namespace orv
