#pragma once

#include <cstddef>
#include <cstdint>

namespace orv {

// SplitMix64 (Steele, Lea and Flood, 2014): a small generator of our own, so that
// a seed gives the same numbers with every compiler and system.
class SplitMix64 {
public:
  explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

private:
  std::uint64_t m_state;
};

}  // namespace orv
