#pragma once

#include <cstdint>
#include <string>

namespace orv {

// The playing time. A tick adds one second; a counter carries only when it
// reaches exactly 60, so a loaded 61 counts on past it.
struct GameClock {
  std::int32_t Hours = 0;
  std::int32_t Minutes = 0;
  std::int32_t Seconds = 0;

  void Tick();
  // `ticks` ticks at once, exactly as that many Tick calls would leave the clock.
  void Advance(std::uint64_t ticks);
  // "H:MM:SS", hours without leading zeros.
  std::string Text() const;
  void Reset() { Hours = Minutes = Seconds = 0; }
};

}  // namespace orv
