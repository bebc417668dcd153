#include "ByteScan.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace orv::bytescan {

namespace {

inline bool Kept(unsigned char c, unsigned char symbol) { return (c != 0) & (c != symbol); }

#if defined(__SSE2__)
// Bit i set when byte i of the 16 is kept.
inline unsigned KeptMask16(const unsigned char* p, __m128i zero, __m128i sym) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i clear = _mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, sym));
  return ~static_cast<unsigned>(_mm_movemask_epi8(clear)) & 0xFFFFu;
}
#endif

}  // namespace

std::size_t CountKept(const unsigned char* p, std::size_t n, unsigned char symbol) {
  std::size_t count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i sym = _mm_set1_epi8(static_cast<char>(symbol));
  // Each lane counts clear bytes (0xFF per hit subtracted as +1) for at most 255
  // rounds, then a sum of absolute differences folds the lanes.
  while (i + 16 <= n) {
    const std::size_t rounds = (n - i) / 16 < 255 ? (n - i) / 16 : 255;
    __m128i clear = _mm_setzero_si128();
    for (std::size_t r = 0; r < rounds; ++r, i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      clear = _mm_sub_epi8(clear, _mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, sym)));
    }
    const __m128i sums = _mm_sad_epu8(clear, zero);
    const auto cleared = static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                         static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    count += rounds * 16 - cleared;
  }
#endif
  for (; i < n; ++i) count += Kept(p[i], symbol);
  return count;
}

bool AnyKept(const unsigned char* p, std::size_t n, unsigned char symbol) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i sym = _mm_set1_epi8(static_cast<char>(symbol));
  for (; i + 64 <= n; i += 64) {
    const unsigned any = KeptMask16(p + i, zero, sym) | KeptMask16(p + i + 16, zero, sym) |
                         KeptMask16(p + i + 32, zero, sym) | KeptMask16(p + i + 48, zero, sym);
    if (any) return true;
  }
  for (; i + 16 <= n; i += 16)
    if (KeptMask16(p + i, zero, sym)) return true;
#endif
  for (; i < n; ++i)
    if (Kept(p[i], symbol)) return true;
  return false;
}

namespace {

std::size_t CompactScalar(const unsigned char* src, std::size_t n, unsigned char* dst, unsigned char symbol) {
  std::size_t w = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (Kept(src[i], symbol)) dst[w++] = src[i];
  return w;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Sixteen bytes at a time: whole runs are stored as they are, mixed ones are
// packed eight bytes at a time with PEXT. Stores may run up to 16 bytes past the
// last kept byte, so the caller's tail goes through the scalar copy.
__attribute__((target("bmi2,popcnt,sse2"))) std::size_t CompactBmi2(const unsigned char* src, std::size_t n,
                                                                   unsigned char* dst, unsigned char symbol,
                                                                   std::size_t room) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i sym = _mm_set1_epi8(static_cast<char>(symbol));
  std::size_t w = 0;
  std::size_t i = 0;
  for (; i + 16 <= n && w + 16 <= room; i += 16) {
    const unsigned mask = KeptMask16(src + i, zero, sym);
    if (mask == 0xFFFFu) {
      std::memcpy(dst + w, src + i, 16);
      w += 16;
      continue;
    }
    for (int half = 0; half < 2; ++half) {
      const unsigned bits = (mask >> (8 * half)) & 0xFFu;
      if (bits == 0) continue;
      std::uint64_t word;
      std::memcpy(&word, src + i + 8 * half, 8);
      // Spread each mask bit over its byte, then gather the kept bytes together.
      const std::uint64_t byteMask = _pdep_u64(bits, 0x0101010101010101ull) * 0xFFu;
      const std::uint64_t packed = _pext_u64(word, byteMask);
      std::memcpy(dst + w, &packed, 8);
      w += static_cast<std::size_t>(__builtin_popcount(bits));
    }
  }
  return w + CompactScalar(src + i, n - i, dst + w, symbol);
}

bool HasBmi2() {
  static const bool has = __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  return has;
}
#endif

}  // namespace

void CompactKept(const unsigned char* src, std::size_t n, unsigned char* dst, unsigned char symbol,
                 std::size_t kept) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (HasBmi2()) {
    CompactBmi2(src, n, dst, symbol, kept);
    return;
  }
#endif
  (void)kept;
  CompactScalar(src, n, dst, symbol);
}

}  // namespace orv::bytescan
