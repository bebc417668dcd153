#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv {

// One bit a row, with a second level that marks the words holding any set bit,
// so the next set bit is found without reading the empty stretches before it.
class RowBits {
public:
  std::size_t Size() const { return m_size; }
  // New bits are clear; bits past the new size are dropped.
  void Resize(std::size_t size);
  bool Test(std::size_t i) const { return (m_words[i >> 6] >> (i & 63)) & 1u; }
  void Set(std::size_t i, bool on);
  // Sets bits [first, last) to `on`.
  void Assign(std::size_t first, std::size_t last, bool on);
  // The first set bit in [from, end), or `end` when there is none.
  std::size_t FindNext(std::size_t from, std::size_t end) const;
  std::size_t MemoryBytes() const { return (m_words.capacity() + m_summary.capacity()) * sizeof(std::uint64_t); }

private:
  void UpdateSummary(std::size_t word);
  std::size_t NextWordInUse(std::size_t word) const;

  std::vector<std::uint64_t> m_words;
  std::vector<std::uint64_t> m_summary;  // bit w: m_words[w] != 0
  std::size_t m_size = 0;
};

}  // namespace orv
