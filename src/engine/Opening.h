#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// The 27 digits a game starts with, as characters '1' to '9', in reading order.
using Opening = std::array<char, 27>;

// The classic start: the numbers 1 to 19 without 10, a digit a cell.
Opening ClassicOpening();

// The opening as one line of its digits, and back; nothing for a text that is
// not 27 digits from 1 to 9.
std::string OpeningText(const Opening& opening);
std::optional<Opening> OpeningFromText(std::string_view text);

}  // namespace orv
