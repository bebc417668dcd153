#include "RowBits.h"

#include <algorithm>
#include <bit>

namespace orv {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
std::size_t WordsFor(std::size_t bits) { return (bits + 63) / 64; }
}  // namespace

void RowBits::Resize(std::size_t size) {
  const std::size_t old = m_size;
  m_size = size;
  m_words.resize(WordsFor(size), 0);
  m_summary.resize(WordsFor(m_words.size()), 0);
  if (size < old && size % 64 != 0) {
    m_words.back() &= ~(~std::uint64_t{0} << (size % 64));
    UpdateSummary(m_words.size() - 1);
  }
  if (size < old && !m_summary.empty() && m_words.size() % 64 != 0)
    m_summary.back() &= ~(~std::uint64_t{0} << (m_words.size() % 64));
}

void RowBits::UpdateSummary(std::size_t word) {
  const std::uint64_t bit = std::uint64_t{1} << (word & 63);
  if (m_words[word] != 0) m_summary[word >> 6] |= bit;
  else m_summary[word >> 6] &= ~bit;
}

void RowBits::Set(std::size_t i, bool on) {
  const std::uint64_t bit = std::uint64_t{1} << (i & 63);
  std::uint64_t& word = m_words[i >> 6];
  const std::uint64_t before = word;
  word = on ? (word | bit) : (word & ~bit);
  if ((before == 0) != (word == 0)) UpdateSummary(i >> 6);
}

void RowBits::Assign(std::size_t first, std::size_t last, bool on) {
  while (first < last && (first & 63) != 0) Set(first++, on);
  for (; first + 64 <= last; first += 64) {
    m_words[first >> 6] = on ? ~std::uint64_t{0} : 0;
    UpdateSummary(first >> 6);
  }
  while (first < last) Set(first++, on);
}

std::size_t RowBits::NextWordInUse(std::size_t word) const {
  std::size_t s = word >> 6;
  if (s >= m_summary.size()) return kNone;
  std::uint64_t bits = m_summary[s] & (~std::uint64_t{0} << (word & 63));
  while (bits == 0) {
    if (++s >= m_summary.size()) return kNone;
    bits = m_summary[s];
  }
  return (s << 6) + static_cast<std::size_t>(std::countr_zero(bits));
}

std::size_t RowBits::FindNext(std::size_t from, std::size_t end) const {
  if (from >= std::min(end, m_size)) return end;
  std::size_t w = from >> 6;
  const std::uint64_t first = m_words[w] & (~std::uint64_t{0} << (from & 63));
  if (first == 0) {
    w = NextWordInUse(w + 1);
    if (w == kNone) return end;
  }
  const std::uint64_t bits = first != 0 ? first : m_words[w];
  return std::min(end, (w << 6) + static_cast<std::size_t>(std::countr_zero(bits)));
}

}  // namespace orv
