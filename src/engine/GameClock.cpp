#include "GameClock.h"

namespace orv {

namespace {

// Counters have no bound of their own; they wrap as 32-bit integers rather than overflow.
std::int32_t Incremented(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

std::string TwoDigits(std::int32_t value) {
  std::string digits = std::to_string(value);
  if (value <= 9) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

void GameClock::Tick() {
  Seconds = Incremented(Seconds);
  if (Seconds == 60) {
    Seconds = 0;
    Minutes = Incremented(Minutes);
  }
  if (Minutes == 60) {
    Minutes = 0;
    Hours = Incremented(Hours);
  }
}

std::string GameClock::Text() const {
  return std::to_string(Hours) + ":" + TwoDigits(Minutes) + ":" + TwoDigits(Seconds);
}

}  // namespace orv
