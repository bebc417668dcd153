/*
 * Keeps a stack of bit levels in step so that a search can jump over empty stretches. Set and
 * Assign change words of level 0 through StoreWord, which carries a change upwards only while a
 * word turns empty or stops being empty. FindNext relies on those marks: NextSetIn climbs when a
 * word has nothing left and comes back down to the marked word.
 */
#include "RowBits.h"

#include <algorithm>
#include <bit>

namespace orv {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// A level this short is read word by word rather than given a level above.
constexpr std::size_t kTopWords = 8;
constexpr std::uint64_t kAll = ~std::uint64_t{0};
std::size_t WordsFor(std::size_t bits) { return (bits + 63) / 64; }
// BitsFrom(70) clears the low 6 bits. A multiple of 64 gives all ones, so callers cutting a tail
// test for that case first.
std::uint64_t BitsFrom(std::size_t bit) { return kAll << (bit & 63); }
}  // namespace

// Works from the bottom up: 10,000 rows take 157 words, whose marks take 3 words, few enough to be
// the top level.
void RowBits::Resize(std::size_t size) {
  m_size = size;
  std::size_t bits = size;
  for (std::size_t level = 0;; ++level) {
    const bool fresh = level == m_levels.size();
    if (fresh) m_levels.emplace_back();
    std::vector<std::uint64_t>& words = m_levels[level];
    words.resize(WordsFor(bits), 0);
    // Clearing the cut tail keeps dropped bits from reappearing when the size grows again.
    if (bits % 64 != 0) words.back() &= ~BitsFrom(bits);
    if (level > 0) {
      const std::vector<std::uint64_t>& below = m_levels[level - 1];
      // A new level is built whole; otherwise only the last word below can have
      // changed between empty and not (its tail was cut).
      for (std::size_t w = fresh ? 0 : (below.empty() ? 0 : below.size() - 1); w < below.size(); ++w) {
        const std::uint64_t bit = std::uint64_t{1} << (w & 63);
        words[w >> 6] = below[w] != 0 ? (words[w >> 6] | bit) : (words[w >> 6] & ~bit);
      }
    }
    bits = words.size();
    if (bits <= kTopWords) {
      m_levels.resize(level + 1);
      return;
    }
  }
}

void RowBits::StoreWord(std::size_t level, std::size_t word, std::uint64_t value) {
  for (; level < m_levels.size(); ++level) {
    std::uint64_t& slot = m_levels[level][word];
    const bool wasEmpty = slot == 0;
    slot = value;
    // The mark above changes only when this word turns empty or stops being so; otherwise the
    // higher levels are already right.
    if (wasEmpty == (value == 0) || level + 1 == m_levels.size()) return;
    const std::uint64_t bit = std::uint64_t{1} << (word & 63);
    word >>= 6;
    value = value != 0 ? (m_levels[level + 1][word] | bit) : (m_levels[level + 1][word] & ~bit);
  }
}

void RowBits::Set(std::size_t i, bool on) {
  const std::uint64_t bit = std::uint64_t{1} << (i & 63);
  const std::uint64_t word = m_levels[0][i >> 6];
  StoreWord(0, i >> 6, on ? (word | bit) : (word & ~bit));
}

void RowBits::Assign(std::size_t first, std::size_t last, bool on) {
  while (first < last) {
    const std::size_t w = first >> 6;
    const std::size_t stop = std::min(last, (w + 1) * 64);
    // Bits [first, stop) of word w.
    std::uint64_t mask = BitsFrom(first);
    // [60, 130) becomes bits 60 to 63 of word 0, all of word 1 and bits 0 and 1 of word 2.
    if (stop % 64 != 0) mask &= ~BitsFrom(stop);
    const std::uint64_t word = m_levels[0][w];
    StoreWord(0, w, on ? (word | mask) : (word & ~mask));
    first = stop;
  }
}

std::size_t RowBits::NextSetIn(std::size_t level, std::size_t from) const {
  const std::vector<std::uint64_t>& words = m_levels[level];
  std::size_t w = from >> 6;
  if (w >= words.size()) return kNone;
  std::uint64_t bits = words[w] & BitsFrom(from);
  if (bits == 0) {
    if (level + 1 == m_levels.size()) {
      do {
        if (++w >= words.size()) return kNone;
      } while (words[w] == 0);
    } else {
      // A bit index one level up is a word index here, so the search resumes at w + 1 and its
      // result is the next non-empty word.
      w = NextSetIn(level + 1, w + 1);
      if (w == kNone) return kNone;
    }
    bits = words[w];
  }
  return (w << 6) + static_cast<std::size_t>(std::countr_zero(bits));
}

std::size_t RowBits::FindNext(std::size_t from, std::size_t end) const {
  if (from >= std::min(end, m_size)) return end;
  const std::size_t found = NextSetIn(0, from);
  return found == kNone ? end : std::min(end, found);
}

std::size_t RowBits::MemoryBytes() const {
  std::size_t bytes = 0;
  for (const auto& words : m_levels) bytes += words.capacity() * sizeof(std::uint64_t);
  return bytes;
}

}  // namespace orv
