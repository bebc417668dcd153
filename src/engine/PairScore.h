#pragma once

#include <cstdint>

namespace orv {

// Draws the score of a removed pair: a linear congruential generator
// (multiplier 134775813, increment 1, modulus 2^32) seeded once with 0 per run.
class PairScore {
public:
  // The next draw in 0 .. range - 1.
  std::uint32_t Next(std::uint32_t range) {
    m_seed = m_seed * 134775813u + 1u;
    return static_cast<std::uint32_t>((std::uint64_t{m_seed} * range) >> 32);
  }
  std::uint32_t Seed() const { return m_seed; }
  // Back to an earlier position of the sequence: a move taken back scores the same when made again.
  void Restore(std::uint32_t seed) { m_seed = seed; }

private:
  std::uint32_t m_seed = 0;
};

}  // namespace orv
