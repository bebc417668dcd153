#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "GameController.h"
#include "TextWindow.h"

namespace orv {

// orvenda-cli's command interpreter: one command a line, over the same
// controller the window uses.
class CliSession {
public:
  static constexpr long long kSolveSeconds = 10;
  static constexpr long long kSolveSecondsMax = 3600;
  // The longest command line taken; a longer one is refused whole, in constant memory.
  static constexpr std::size_t kMaxLineBytes = std::size_t{64} << 10;

  explicit CliSession(std::ostream& out);

  // Runs every command of `in`; with `echoBoard` the board follows each command.
  void Run(std::istream& in, bool echoBoard);
  void Execute(const std::string& line);

  GameController& Controller() { return m_controller; }
  TextWindow& Window() { return m_window; }

  // How a cell prints: its character, "." when empty, "\xHH" when unreadable.
  static std::string CellNotation(CellText cell);

private:
  void Refuse(const std::string& why);
  void Click(const std::vector<std::string>& words);
  void Menu(bool choose);
  void TakeBackOrRedo(bool undo);
  void Hint(Control control, const char* name);
  void Solve(const std::vector<std::string>& words);
  // "new KIND ... yes|no": the other starts, each as its menu item.
  void NewGame(const std::vector<std::string>& words);
  void PrintGame();
  void Stats(const std::vector<std::string>& words);
  void PrintResult();
  void PrintShow();
  void PrintBoard();
  void PrintState();

  std::ostream& m_out;
  TextWindow m_window;
  GameController m_controller;
};

}  // namespace orv
