#pragma once

#include <cstdint>
#include <string>

#include "GameState.h"
#include "GameWindow.h"
#include "PairScore.h"
#include "TBoard.h"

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
class TGame {
public:
  explicit TGame(IGameWindow& window) : m_window(window) {}

  TBoard& Board() { return m_board; }
  const TBoard& Board() const { return m_board; }
  TGameState& State() { return m_state; }
  const TGameState& State() const { return m_state; }
  const PairScore& Generator() const { return m_score; }

  void NewGame();
  void FillBoard();
  // Whether the board menu's "Заполнить еще" is enabled.
  bool PopupMenu1Popup() const;
  void N1191Click();
  void StringGrid1SelectCell(int col, int row);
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
  TBoard::Pos CellsToFill() const;
  bool Fits(TBoard::Pos added) const;
  void FillBoardAdding(TBoard::Pos added);
  void FirstFill();
  void FillMore(TBoard::Pos added);

  IGameWindow& m_window;
  TBoard m_board;
  TGameState m_state;
  PairScore m_score;
};

}  // namespace orv
