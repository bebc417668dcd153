#pragma once

#include <cstdint>

namespace orv {

// The game's counters have no bound of their own: a saved game may hold any
// 32-bit value, and they wrap as 32-bit integers rather than overflow.
constexpr std::int32_t WrappingAdd(std::int32_t value, std::int32_t by) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(by));
}

}  // namespace orv
