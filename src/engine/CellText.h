#pragma once

#include <optional>
#include <string>

namespace orv {

// A cell's text: nothing (an empty cell) or exactly one Windows-1251 character.
// Every byte, the zero byte included, is a character here; "empty" is the disengaged state.
using CellText = std::optional<unsigned char>;

inline CellText FirstCharOf(const std::string& cp1251) {
  if (cp1251.empty()) return std::nullopt;
  return static_cast<unsigned char>(cp1251.front());
}

inline std::string TextOf(CellText c) {
  return c ? std::string(1, static_cast<char>(*c)) : std::string();
}

}  // namespace orv
