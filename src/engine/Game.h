#pragma once

#include <cstdint>

#include "Board.h"
#include "GameClock.h"
#include "GameState.h"
#include "PairRules.h"
#include "PairScore.h"

namespace orv {

// What the judgement made of a selection.
enum class Verdict { AwaitingSecond, Refused, Removed };

struct SelectionOutcome {
  Verdict verdict = Verdict::AwaitingSecond;
  bool won = false;  // no number is left in play
};

// The board, the game state and the rules that change them. It asks nothing and
// shows nothing: the caller decides what a player is asked and shown.
class Game {
public:
  orv::Board& Board() { return m_board; }
  const orv::Board& Board() const { return m_board; }
  GameState& State() { return m_state; }
  const GameState& State() const { return m_state; }
  GameClock& Clock() { return m_clock; }
  const GameClock& Clock() const { return m_clock; }
  const PairScore& Generator() const { return m_score; }

  // A fresh game: the state reset and the starting sequence laid out.
  void NewGame();

  // Whether the next fill stays within the board's bound.
  bool FillFits() const;
  // Lays out the starting sequence (first fill) or appends every number in play.
  // Throws std::length_error when it does not fit.
  void Fill();
  // "Заполнить еще": a fill for one point.
  bool IsFillMoreEnabled() const { return m_state.AddAllowed; }
  void FillMore();

  // A selected cell: the first or the second of a pair. A complete pair is judged
  // and removed when it may go; the numbers left are counted again every time.
  // Throws ConvertError when a chosen cell holds no number.
  SelectionOutcome OnCellSelected(int col, int row);
  // Removes rows that hold nothing but the removal symbol; returns how many went.
  // A row that moves up into a removed row's place waits for the next call.
  int RemoveClearedRows();

  // The removal symbol changes: removed cells (rows 0 to LastRow + 1) take the new one.
  void ChangeRemovalSymbol(CellText symbol);

  // Numbers in play in rows 0 to LastRow.
  std::int64_t CountLeft() const;

private:
  Verdict JudgePair() const;
  orv::Board::Pos CellsToFill() const;
  void FillAdding(orv::Board::Pos added);
  void FirstFill();
  void AppendInPlay(orv::Board::Pos added);
  PlayArea Area() const { return {m_board, m_state.LastRow, m_state.DelSymbol}; }

  orv::Board m_board;
  GameState m_state;
  GameClock m_clock;
  PairScore m_score;
};

}  // namespace orv
