#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv {

// One bit a row, with levels above it in which each bit marks a word of the
// level below that holds any set bit, up to a level of a few words. The next set
// bit is found by climbing over the empty stretches instead of reading them: a
// few words whatever the size, even across ten million empty rows.
class RowBits {
public:
  RowBits() : m_levels(1) {}

  std::size_t Size() const { return m_size; }
  // New bits are clear; bits past the new size are dropped.
  void Resize(std::size_t size);
  bool Test(std::size_t i) const { return (m_levels[0][i >> 6] >> (i & 63)) & 1u; }
  void Set(std::size_t i, bool on);
  // Sets bits [first, last) to `on`.
  void Assign(std::size_t first, std::size_t last, bool on);
  // The first set bit in [from, end), or `end` when there is none.
  std::size_t FindNext(std::size_t from, std::size_t end) const;
  std::size_t MemoryBytes() const;

private:
  // Stores `value` in word `word` of `level` and keeps the levels above it right.
  void StoreWord(std::size_t level, std::size_t word, std::uint64_t value);
  std::size_t NextSetIn(std::size_t level, std::size_t from) const;

  std::vector<std::vector<std::uint64_t>> m_levels;  // [0]: one bit a row
  std::size_t m_size = 0;
};

}  // namespace orv
