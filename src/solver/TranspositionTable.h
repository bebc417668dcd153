#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace orv {

// A plan's cost, fills first, then pairs: plans are ordered by it.
struct Cost {
  std::int32_t fills = 0;
  std::int32_t pairs = 0;
  auto operator<=>(const Cost&) const = default;
};

// Positions already searched without finding a plan cheaper than a bound,
// bound relative to the position. Fixed size; a newer entry replaces an older
// one in its place. An entry is two words, the key stored xor-ed with the data,
// so a write torn by another thread would read as a miss.
class TranspositionTable {
public:
  struct Hit {
    Cost bound;
    bool complete = false;  // nothing was cut by the search's own limits below it
  };

  explicit TranspositionTable(std::size_t bytes);

  // Whether the position was searched without a plan cheaper than `bound` or more.
  bool Find(std::uint64_t key, Hit& hit) const;
  void Store(std::uint64_t key, Cost bound, bool complete);

  std::size_t Bytes() const { return m_size * 2 * sizeof(std::uint64_t); }
  std::size_t Entries() const { return m_size; }

private:
  struct Free {
    void operator()(std::uint64_t* p) const;
  };

  std::size_t m_size;
  // Entry i is words 2i (the key xor the data) and 2i + 1 (the data). Zeroed
  // pages come from the system untouched, so a short search pays only for the
  // entries it uses.
  std::unique_ptr<std::uint64_t[], Free> m_words;
};

}  // namespace orv
