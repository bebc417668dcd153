#include "GameClock.h"

#include "Wrapping.h"

namespace orv {

namespace {

std::int32_t Added(std::int32_t value, std::uint64_t by) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint32_t>(value) + by));
}

struct Counted {
  std::int32_t value;
  std::uint64_t wraps;
};

// A counter after `steps` steps of one, each step that makes it exactly 60 setting
// it to 0. A counter loaded at 60 or more meets 60 again only after the 32-bit wrap.
Counted Count(std::int32_t counter, std::uint64_t steps) {
  std::uint64_t toSixty = static_cast<std::uint32_t>(60u - static_cast<std::uint32_t>(counter));
  if (toSixty == 0) toSixty = std::uint64_t{1} << 32;
  if (steps < toSixty) return {Added(counter, steps), 0};
  const std::uint64_t past = steps - toSixty;
  return {static_cast<std::int32_t>(past % 60), 1 + past / 60};
}

std::string TwoDigits(std::int32_t value) {
  std::string digits = std::to_string(value);
  if (value <= 9) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

void GameClock::Tick() {
  Seconds = WrappingAdd(Seconds, 1);
  if (Seconds == 60) {
    Seconds = 0;
    Minutes = WrappingAdd(Minutes, 1);
  }
  if (Minutes == 60) {
    Minutes = 0;
    Hours = WrappingAdd(Hours, 1);
  }
}

void GameClock::Advance(std::uint64_t ticks) {
  if (ticks == 0) return;
  const Counted seconds = Count(Seconds, ticks);
  std::int32_t minutes = Minutes;
  std::uint64_t hours = 0;
  // Every tick tests the minutes, so minutes loaded at 60 wrap at the first one,
  // unless the seconds carry into them first.
  if (minutes == 60 && Seconds != 59) {
    minutes = 0;
    hours = 1;
  }
  const Counted counted = Count(minutes, seconds.wraps);
  Seconds = seconds.value;
  Minutes = counted.value;
  Hours = Added(Hours, hours + counted.wraps);
}

std::string GameClock::Text() const {
  return std::to_string(Hours) + ":" + TwoDigits(Minutes) + ":" + TwoDigits(Seconds);
}

}  // namespace orv
