#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "Game.h"

namespace orv::test {

// Cells written as the tests read them: "." is an empty cell, "NUL" the
// character 0x00, any other token one character (UTF-8 here, Windows-1251 on the board).
inline CellText CellFromToken(const std::string& token) {
  if (token == ".") return std::nullopt;
  if (token == "NUL") return static_cast<unsigned char>(0);
  const auto bytes = Utf8ToCp1251(token);
  if (!bytes || bytes->size() != 1) throw std::invalid_argument("not one Windows-1251 character: " + token);
  return static_cast<unsigned char>(bytes->front());
}

inline std::string TokenOf(CellText cell) {
  if (!cell) return ".";
  if (*cell == 0) return "NUL";
  return Cp1251ToUtf8(*cell);
}

// Lays `rows` (up to nine tokens each, the rest empty) over a cleared board and sets
// the state as a game in progress would have it: LastRow is the last row given,
// FillCount 1 so the next fill is fill more, no cell chosen.
inline void Lay(Game& game, const std::vector<std::string>& rows, int lastCol = 8,
                const std::string& delSymbol = "X") {
  Board& board = game.Board();
  board.SetRowCount(0);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    std::istringstream in(rows[r]);
    int c = 0;
    for (std::string token; in >> token; ++c) {
      if (c >= Board::kColumns) throw std::invalid_argument("more than nine cells: " + rows[r]);
      board.SetCell(c, r, CellFromToken(token));
    }
  }
  GameState& s = game.State();
  s.LastRow = static_cast<int>(rows.size()) - 1;
  s.LastCol = lastCol;
  board.SetRowCount(s.LastRow + 1);
  s.DelSymbol = delSymbol.empty() ? CellText{} : CellFromToken(delSymbol);
  s.FillCount = 1;
  s.NextNumber = 1;
  s.ClickPhase = ClickPhase::NoneChosen;
  s.Status = Status::None;
}

inline std::string Row(const Board& board, int row) {
  std::string text;
  for (int c = 0; c < Board::kColumns; ++c) {
    if (c > 0) text += ' ';
    text += TokenOf(board.Cell(c, row));
  }
  return text;
}

// `row` (as Row prints it) with the token of column `col` replaced.
inline std::string WithToken(const std::string& row, int col, const std::string& token) {
  std::istringstream in(row);
  std::string out;
  int c = 0;
  for (std::string t; in >> t; ++c) out += (c > 0 ? " " : "") + (c == col ? token : t);
  return out;
}

inline std::vector<std::string> Rows(const Board& board) {
  std::vector<std::string> rows;
  for (int r = 0; r < board.RowCount(); ++r) rows.push_back(Row(board, r));
  return rows;
}

}  // namespace orv::test
