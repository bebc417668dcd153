#include "ByteScan.h"

#include <bit>
#include <cstdint>
#include <cstring>

// Every x86-64 processor has SSE2; MSVC says so only through _M_X64.
#if defined(__SSE2__) || defined(_M_X64)
#define ORV_SSE2 1
#include <immintrin.h>
#endif

// The wider forms need the compiler's per-function targets and its CPU check;
// elsewhere only the portable form is built.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORV_WIDE_FORMS 1
#endif

namespace orv::bytescan {

namespace {

inline bool Kept(unsigned char c, unsigned char symbol) { return (c != 0) & (c != symbol); }

std::size_t CountKeptScalar(const unsigned char* p, std::size_t n, unsigned char symbol) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) count += Kept(p[i], symbol);
  return count;
}

bool AnyKeptScalar(const unsigned char* p, std::size_t n, unsigned char symbol) {
  for (std::size_t i = 0; i < n; ++i)
    if (Kept(p[i], symbol)) return true;
  return false;
}

std::size_t CompactScalar(const unsigned char* src, std::size_t n, unsigned char* dst, unsigned char symbol) {
  std::size_t w = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (Kept(src[i], symbol)) dst[w++] = src[i];
  return w;
}

#ifdef ORV_SSE2
// Bit i set when byte i of the 16 is kept.
inline unsigned KeptMask16(const unsigned char* p, __m128i zero, __m128i sym) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i clear = _mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, sym));
  return ~static_cast<unsigned>(_mm_movemask_epi8(clear)) & 0xFFFFu;
}
#endif

std::size_t CountKeptPortable(const unsigned char* p, std::size_t n, unsigned char symbol) {
  std::size_t count = 0;
  std::size_t i = 0;
#ifdef ORV_SSE2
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
  return count + CountKeptScalar(p + i, n - i, symbol);
}

bool AnyKeptPortable(const unsigned char* p, std::size_t n, unsigned char symbol) {
  std::size_t i = 0;
#ifdef ORV_SSE2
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
  return AnyKeptScalar(p + i, n - i, symbol);
}

void CompactKeptPortable(const unsigned char* src, std::size_t n, unsigned char* dst, unsigned char symbol,
                         std::size_t) {
  CompactScalar(src, n, dst, symbol);
}

// Where a byte equals `from` it differs from `to` by from ^ to, so one AND and one
// XOR after the comparison replace it and leave the others as they were.
void ReplacePortable(unsigned char* p, std::size_t n, unsigned char from, unsigned char to) {
  std::size_t i = 0;
#ifdef ORV_SSE2
  const __m128i f = _mm_set1_epi8(static_cast<char>(from));
  const __m128i flip = _mm_set1_epi8(static_cast<char>(from ^ to));
  for (; i + 16 <= n; i += 16) {
    auto* at = reinterpret_cast<__m128i*>(p + i);
    const __m128i v = _mm_loadu_si128(at);
    _mm_storeu_si128(at, _mm_xor_si128(v, _mm_and_si128(_mm_cmpeq_epi8(v, f), flip)));
  }
#endif
  for (; i < n; ++i)
    if (p[i] == from) p[i] = to;
}

#ifdef ORV_WIDE_FORMS
// Each function below clears the upper vector halves (vzeroupper) before SSE code
// runs after it: the compiler leaves them dirty on some paths, and SSE code then
// runs several times slower, in a caller's loop as much as in the portable tail.

// A byte is clear exactly when min(v, v ^ symbol) is zero, which needs one
// comparison where the plain test needs two.
__attribute__((target("avx2"))) std::size_t CountKeptAvx2(const unsigned char* p, std::size_t n,
                                                           unsigned char symbol) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i sym = _mm256_set1_epi8(static_cast<char>(symbol));
  std::size_t count = 0;
  std::size_t i = 0;
  while (i + 32 <= n) {
    const std::size_t rounds = (n - i) / 32 < 255 ? (n - i) / 32 : 255;
    __m256i clear = _mm256_setzero_si256();
    for (std::size_t r = 0; r < rounds; ++r, i += 32) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
      const __m256i folded = _mm256_min_epu8(v, _mm256_xor_si256(v, sym));
      clear = _mm256_sub_epi8(clear, _mm256_cmpeq_epi8(folded, zero));
    }
    const __m256i sums = _mm256_sad_epu8(clear, zero);
    const auto cleared = static_cast<std::size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                                  _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
    count += rounds * 32 - cleared;
  }
  _mm256_zeroupper();
  return count + CountKeptPortable(p + i, n - i, symbol);
}

__attribute__((target("avx2"))) inline __m256i Folded(const unsigned char* p, __m256i sym) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  return _mm256_min_epu8(v, _mm256_xor_si256(v, sym));
}

__attribute__((target("avx2"))) bool AnyKeptAvx2(const unsigned char* p, std::size_t n, unsigned char symbol) {
  const __m256i sym = _mm256_set1_epi8(static_cast<char>(symbol));
  std::size_t i = 0;
  for (; i + 128 <= n; i += 128) {
    const __m256i any = _mm256_or_si256(_mm256_or_si256(Folded(p + i, sym), Folded(p + i + 32, sym)),
                                        _mm256_or_si256(Folded(p + i + 64, sym), Folded(p + i + 96, sym)));
    if (!_mm256_testz_si256(any, any)) {
      _mm256_zeroupper();
      return true;
    }
  }
  _mm256_zeroupper();
  return AnyKeptPortable(p + i, n - i, symbol);
}

// With AVX-512 a comparison gives a bit mask directly: no folding of lanes.
__attribute__((target("avx512f,avx512bw,popcnt"))) std::size_t CountKeptAvx512(const unsigned char* p, std::size_t n,
                                                                                unsigned char symbol) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i sym = _mm512_set1_epi8(static_cast<char>(symbol));
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i v = _mm512_loadu_si512(p + i);
    count += static_cast<std::size_t>(
        std::popcount(_mm512_cmpneq_epi8_mask(v, zero) & _mm512_cmpneq_epi8_mask(v, sym)));
  }
  _mm256_zeroupper();
  return count + CountKeptPortable(p + i, n - i, symbol);
}

__attribute__((target("avx512f,avx512bw"))) bool AnyKeptAvx512(const unsigned char* p, std::size_t n,
                                                                unsigned char symbol) {
  const __m512i sym = _mm512_set1_epi8(static_cast<char>(symbol));
  std::size_t i = 0;
  for (; i + 256 <= n; i += 256) {
    __m512i any = _mm512_setzero_si512();
    for (std::size_t k = 0; k < 256; k += 64) {
      const __m512i v = _mm512_loadu_si512(p + i + k);
      any = _mm512_or_si512(any, _mm512_min_epu8(v, _mm512_xor_si512(v, sym)));
    }
    if (_mm512_test_epi8_mask(any, any) != 0) {
      _mm256_zeroupper();
      return true;
    }
  }
  _mm256_zeroupper();
  return AnyKeptPortable(p + i, n - i, symbol);
}

__attribute__((target("avx2"))) void ReplaceAvx2(unsigned char* p, std::size_t n, unsigned char from,
                                                  unsigned char to) {
  const __m256i f = _mm256_set1_epi8(static_cast<char>(from));
  const __m256i flip = _mm256_set1_epi8(static_cast<char>(from ^ to));
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    auto* at = reinterpret_cast<__m256i*>(p + i);
    const __m256i v = _mm256_loadu_si256(at);
    _mm256_storeu_si256(at, _mm256_xor_si256(v, _mm256_and_si256(_mm256_cmpeq_epi8(v, f), flip)));
  }
  _mm256_zeroupper();
  ReplacePortable(p + i, n - i, from, to);
}

// A masked store writes the replaced bytes alone.
__attribute__((target("avx512f,avx512bw"))) void ReplaceAvx512(unsigned char* p, std::size_t n, unsigned char from,
                                                                unsigned char to) {
  const __m512i f = _mm512_set1_epi8(static_cast<char>(from));
  const __m512i t = _mm512_set1_epi8(static_cast<char>(to));
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) _mm512_mask_storeu_epi8(p + i, _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + i), f), t);
  _mm256_zeroupper();
  ReplacePortable(p + i, n - i, from, to);
}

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
      w += static_cast<std::size_t>(std::popcount(bits));
    }
  }
  return w + CompactScalar(src + i, n - i, dst + w, symbol);
}

void CompactKeptBmi2(const unsigned char* src, std::size_t n, unsigned char* dst, unsigned char symbol,
                     std::size_t kept) {
  CompactBmi2(src, n, dst, symbol, kept);
}

// Sixty-four bytes at a time with VPCOMPRESSB into a register (the form that is
// fast everywhere), then a full store whose overhang later bytes overwrite.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) void CompactKeptAvx512(
    const unsigned char* src, std::size_t n, unsigned char* dst, unsigned char symbol, std::size_t kept) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i sym = _mm512_set1_epi8(static_cast<char>(symbol));
  std::size_t w = 0;
  std::size_t i = 0;
  for (; i + 64 <= n && w + 64 <= kept; i += 64) {
    const __m512i v = _mm512_loadu_si512(src + i);
    const __mmask64 keep = _mm512_cmpneq_epi8_mask(v, zero) & _mm512_cmpneq_epi8_mask(v, sym);
    _mm512_storeu_si512(dst + w, _mm512_maskz_compress_epi8(keep, v));
    w += static_cast<std::size_t>(std::popcount(keep));
  }
  _mm256_zeroupper();
  CompactBmi2(src + i, n - i, dst + w, symbol, kept - w);
}
#endif

const Form& Chosen() {
  static const Form form = AvailableForms().front();
  return form;
}

}  // namespace

std::vector<Form> AvailableForms() {
  std::vector<Form> forms;
#ifdef ORV_WIDE_FORMS
  // Every form past the portable one compacts with PEXT, so each needs BMI2.
  const bool bmi2 = __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  if (bmi2 && avx512 && __builtin_cpu_supports("avx512vbmi2"))
    forms.push_back({"avx512vbmi2", &CountKeptAvx512, &AnyKeptAvx512, &CompactKeptAvx512, &ReplaceAvx512});
  if (bmi2 && avx512)
    forms.push_back({"avx512bw", &CountKeptAvx512, &AnyKeptAvx512, &CompactKeptBmi2, &ReplaceAvx512});
  if (bmi2 && __builtin_cpu_supports("avx2"))
    forms.push_back({"avx2", &CountKeptAvx2, &AnyKeptAvx2, &CompactKeptBmi2, &ReplaceAvx2});
#endif
  forms.push_back({"portable", &CountKeptPortable, &AnyKeptPortable, &CompactKeptPortable, &ReplacePortable});
  return forms;
}

std::size_t CountKept(const unsigned char* p, std::size_t n, unsigned char symbol) {
  return Chosen().countKept(p, n, symbol);
}

bool AnyKept(const unsigned char* p, std::size_t n, unsigned char symbol) { return Chosen().anyKept(p, n, symbol); }

void CompactKept(const unsigned char* src, std::size_t n, unsigned char* dst, unsigned char symbol,
                 std::size_t kept) {
  Chosen().compactKept(src, n, dst, symbol, kept);
}

void Replace(unsigned char* p, std::size_t n, unsigned char from, unsigned char to) {
  Chosen().replace(p, n, from, to);
}

}  // namespace orv::bytescan
