#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "Board.h"
#include "GameClock.h"
#include "GameState.h"
#include "MoveHistory.h"
#include "Opening.h"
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
  // A fresh game that starts with `opening` in place of the starting sequence;
  // the rest is as NewGame leaves it.
  void NewGame(const Opening& opening);

  // Whether the next fill stays within the board's bound.
  bool FillFitsBoard() const;
  // Lays out the starting sequence (first fill) or appends every number in play.
  // Throws std::length_error when it does not fit.
  void Fill();
  // "Заполнить еще": a fill for one point.
  bool AddAllowed() const { return m_state.AddAllowed; }
  void FillMore();

  // A selected cell: the first or the second of a pair. A complete pair is judged
  // and removed when it may go; the numbers left are counted again every time.
  // Throws ConvertError when a chosen cell holds no number.
  SelectionOutcome OnCellSelected(int col, int row);
  // Removes rows that hold nothing but the removal symbol; returns how many went.
  // A row that moves up into a removed row's place waits for the next call.
  int RemoveClearedRows();

  // The removal symbol changes: removed cells (rows 0 to LastRow + 1) take the new one.
  void ChangeDelSymbol(CellText symbol);
  // The symbol for cells removed from now on, as start-up and the settings set
  // it; cells already removed keep theirs.
  void TakeDelSymbol(CellText symbol) { m_state.DelSymbol = symbol; }

  // A kept game put back on the board is shown as it was left: its count of
  // numbers left, and the status that says it goes on.
  void MarkResumed();

  // Numbers in play in rows 0 to LastRow.
  std::int64_t RecountLeft() const;

  // Taking back the last move (a removed pair or a fill more) and making it again.
  // The clock and the removal symbol are not moves; afterwards no first cell is pending.
  bool CanUndo() const { return m_history.CanUndo(); }
  bool CanRedo() const { return m_history.CanRedo(); }
  bool Undo();
  bool Redo();
  // A half-chosen pair is let go, as an undo lets it go: the next click starts a
  // pair. True when a first cell was pending.
  bool LetGoOfFirstCell();
  // A new game, a load or a win: nothing to take back.
  void ForgetMoves() { m_history.Clear(); }
  // The same position with nothing to take back: what a search copies, as the
  // moves kept for undo may run to megabytes.
  Game WithoutMoves() const;
  const MoveHistory& History() const { return m_history; }

  // The pair a player could remove now by clicking its earlier cell, then its later:
  // the one whose earlier cell comes first, then whose later cell comes first.
  std::optional<std::pair<Cell, Cell>> Hint() const;

private:
  void Reset();
  Verdict JudgePair() const;
  orv::Board::Pos CellsToFill() const;
  void FillAdding(orv::Board::Pos added);
  void FirstFill();
  void AppendInPlay(orv::Board::Pos added);
  PlayArea Area() const { return {m_board, m_state.LastRow, m_state.DelSymbol}; }
  StateSnapshot Snapshot() const { return {m_state, m_score.Seed()}; }
  void Restore(const StateSnapshot& snapshot);

  orv::Board m_board;
  GameState m_state;
  GameClock m_clock;
  PairScore m_score;
  MoveHistory m_history;
};

}  // namespace orv
