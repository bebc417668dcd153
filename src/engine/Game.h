#pragma once

#include <cstdint>
#include <string>

#include "GameState.h"
#include "GameWindow.h"
#include "PairScore.h"
#include "Board.h"

namespace orv {

namespace text {
inline constexpr const char* kAskNewGame = "Начать новую игру ?";
inline constexpr const char* kNewGameCreated = "Создана новая игра.";
inline constexpr const char* kAdded = "Добавлено.";
inline constexpr const char* kWaitSecond = "Ожидание второго клика...";
inline constexpr const char* kCannotRemove = "Невозможно удалить.";
inline constexpr const char* kRemoved = "Удалено.";
inline constexpr const char* kWon = "ПОЗДРАВЛЯЮ ВЫ ВЫИГРАЛИ!!!";
inline constexpr const char* kBoardFull =
    "Игровое поле заполнено: добавить ещё числа нельзя.";
}  // namespace text

// The board, the game state and the game's operations, named after the main
// window's handlers that run them.
class Game {
public:
  explicit Game(IGameWindow& window) : m_window(window) {}

  Board& Board() { return m_board; }
  const Board& Board() const { return m_board; }
  GameState& State() { return m_state; }
  const GameState& State() const { return m_state; }
  const PairScore& Generator() const { return m_score; }

  void NewGame();
  void Fill();
  // Whether the board menu's "Заполнить еще" is enabled.
  bool IsFillMoreEnabled() const;
  void OnFillMoreChosen();
  void OnCellSelected(int col, int row);
  void Analizy();
  void Refresh();

  // Numbers in play in rows 0 to LastRow.
  std::int64_t CountLeft() const;

private:
  void JudgePair();
  bool NeighbourTestsPass() const;
  bool RowTest() const;
  bool ColumnTest() const;
  bool ReadingOrderTest() const;
  bool WrapTest() const;
  void MoveOutcome();
  void RemoveClearedRows();
  bool RowCleared(int row) const;
  // How many cells the next fill writes.
  Board::Pos CellsToFill() const;
  bool Fits(Board::Pos added) const;
  void FillBoardAdding(Board::Pos added);
  void FirstFill();
  void FillMore(Board::Pos added);

  IGameWindow& m_window;
  Board m_board;
  GameState m_state;
  PairScore m_score;
};

}  // namespace orv
