/*
 * A fixed array of two-word slots, picked by the key's low bits, which threads can read and write
 * without a lock. Store writes the data and the key XORed with it, replacing what was there; Find
 * undoes the XOR, so words from two different writes read as a miss, barring a chance match.
 */
#include "TranspositionTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <new>

namespace orv {

namespace {

// data: the bound's pairs (32 bits), its fills (16 bits), "complete", and a
// used flag so that an empty slot never matches key 0.
constexpr std::uint64_t kUsed = std::uint64_t{1} << 63;
constexpr std::uint64_t kComplete = std::uint64_t{1} << 62;

// The unsigned casts stop a negative count from spreading its sign over the fields above. Fills
// come back unchanged only if they fit 16 signed bits.
std::uint64_t Pack(Cost bound, bool complete) {
  return kUsed | (complete ? kComplete : 0) |
         (std::uint64_t{static_cast<std::uint16_t>(bound.fills)} << 32) | static_cast<std::uint32_t>(bound.pairs);
}

}  // namespace

void TranspositionTable::Free::operator()(std::uint64_t* p) const { std::free(p); }

// A power of two lets a mask pick the slot: 1000 bytes hold 62 slots, rounded down to 32. The
// zeroed memory has no used flag, so each slot starts as a miss.
TranspositionTable::TranspositionTable(std::size_t bytes)
    : m_size(std::bit_floor(std::max<std::size_t>(bytes / (2 * sizeof(std::uint64_t)), 1))),
      m_words(static_cast<std::uint64_t*>(std::calloc(2 * m_size, sizeof(std::uint64_t)))) {
  if (!m_words) throw std::bad_alloc();
}

bool TranspositionTable::Find(std::uint64_t key, Hit& hit) const {
  std::uint64_t* e = m_words.get() + 2 * (key & (m_size - 1));
  const std::uint64_t data = std::atomic_ref(e[1]).load(std::memory_order_relaxed);
  const std::uint64_t check = std::atomic_ref(e[0]).load(std::memory_order_relaxed);
  if (!(data & kUsed) || (check ^ data) != key) return false;
  hit.bound.pairs = static_cast<std::int32_t>(static_cast<std::uint32_t>(data));
  hit.bound.fills = static_cast<std::int16_t>(static_cast<std::uint16_t>(data >> 32));
  hit.complete = (data & kComplete) != 0;
  return true;
}

void TranspositionTable::Store(std::uint64_t key, Cost bound, bool complete) {
  std::uint64_t* e = m_words.get() + 2 * (key & (m_size - 1));
  const std::uint64_t data = Pack(bound, complete);
  std::atomic_ref(e[1]).store(data, std::memory_order_relaxed);
  std::atomic_ref(e[0]).store(key ^ data, std::memory_order_relaxed);
}

}  // namespace orv
