#pragma once

#include <cstdint>
#include <string_view>

// What identifies a kept game across the probe and the test: its saved form
// without the clock's three lines (4 to 6), which run on between a move and its
// keep. FNV-1a over the rest.
inline std::uint64_t KeptBoardHash(std::string_view saved) {
  std::uint64_t hash = 1469598103934665603ULL;
  int line = 1;
  for (const char c : saved) {
    if (line < 4 || line > 6) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    if (c == '\n') ++line;
  }
  return hash;
}
