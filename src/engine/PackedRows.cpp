#include "PackedRows.h"

#include <array>
#include <cstdint>
#include <cstring>

// Every x86-64 processor has SSE2; MSVC says so only through _M_X64.
#if defined(__SSE2__) || defined(_M_X64)
#define ORV_SSE2 1
#include <immintrin.h>
#endif

namespace orv::packedrows {

namespace {

void PackRow(const unsigned char* cells, unsigned char* out, unsigned char emptyByte, unsigned char separator) {
  // Eight cells at once: each zero byte is found exactly and takes emptyByte.
  std::uint64_t word;
  std::memcpy(&word, cells, 8);
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t zeroBytes = ~(((word & kLow7) + kLow7) | word | kLow7);
  word |= (zeroBytes >> 7) * emptyByte;
  std::memcpy(out, &word, 8);
  out[8] = cells[8] != 0 ? cells[8] : emptyByte;
  out[9] = separator;
}

bool RegularRow(const unsigned char* row, unsigned char separator, unsigned char stop) {
  if (row[kRowCells] != separator) return false;
  for (std::size_t k = 0; k < kRowCells; ++k)
    if (row[k] == 0 || row[k] == separator || row[k] == stop) return false;
  return true;
}

void UnpackRow(const unsigned char* row, unsigned char* cells, unsigned char emptyByte) {
  for (std::size_t k = 0; k < kRowCells; ++k) cells[k] = row[k] == emptyByte ? 0 : row[k];
}

// The loops over a block's vectors are unrolled at every optimisation level, so
// the vectors stay in registers.
#if defined(__GNUC__) || defined(__clang__)
#define ORV_UNROLL(n) _Pragma(#n)
#else
#define ORV_UNROLL(n)
#endif

#ifdef ORV_SSE2

// A block of sixteen rows: 160 packed bytes, ten 16-byte vectors, and 144 cells.
// The SSE2, SSSE3 and AVX2 forms take rows in such blocks.
constexpr std::size_t kSmallBlockRows = 16;
constexpr std::size_t kSmallVectors = 10;
constexpr std::size_t kSmallBlockCells = kSmallBlockRows * kRowCells;

// Bit t of entry k: byte 16k + t of a block is a separator.
constexpr std::array<std::uint32_t, kSmallVectors> kSmallSeparatorBits = [] {
  std::array<std::uint32_t, kSmallVectors> bits{};
  for (std::size_t k = 0; k < kSmallVectors; ++k)
    for (std::size_t t = 0; t < 16; ++t)
      if ((16 * k + t) % kPitch == kRowCells) bits[k] |= std::uint32_t{1} << t;
  return bits;
}();

inline __m128i LoadBytes(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Whether the ten packed vectors of a block hold sixteen regular rows. Vector
// operations are what limits these loops, so the separator lanes are compared as
// movemask bits in scalar registers. The 0 and stop tests take separator lanes
// too: a separator that is 0 or the stop sends every block to the row-by-row form.
inline bool RegularBlock(const __m128i (&v)[kSmallVectors], __m128i sep, __m128i end) {
  unsigned misplaced = 0;
  __m128i lowest = _mm_set1_epi8(-1);
  __m128i lowestFromStop = lowest;
  ORV_UNROLL(GCC unroll 10)
  for (std::size_t k = 0; k < kSmallVectors; ++k) {
    misplaced |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[k], sep))) ^ kSmallSeparatorBits[k];
    lowest = _mm_min_epu8(lowest, v[k]);
    lowestFromStop = _mm_min_epu8(lowestFromStop, _mm_xor_si128(v[k], end));
  }
  const __m128i zeroes = _mm_cmpeq_epi8(_mm_min_epu8(lowest, lowestFromStop), _mm_setzero_si128());
  return (misplaced | static_cast<unsigned>(_mm_movemask_epi8(zeroes))) == 0;
}

#endif

}  // namespace

namespace portable {

// The form every x86-64 processor runs.
void Pack(const unsigned char* cells, std::size_t rows, unsigned char* out, unsigned char emptyByte,
          unsigned char separator) {
  for (std::size_t r = 0; r < rows; ++r) PackRow(cells + r * kRowCells, out + r * kPitch, emptyByte, separator);
}

std::size_t Unpack(const unsigned char* packed, std::size_t rows, unsigned char* cells, unsigned char emptyByte,
                   unsigned char separator, unsigned char stop) {
  std::size_t r = 0;
#ifdef ORV_SSE2
  const __m128i sep = _mm_set1_epi8(static_cast<char>(separator));
  const __m128i end = _mm_set1_epi8(static_cast<char>(stop));
  const __m128i empty = _mm_set1_epi8(static_cast<char>(emptyByte));
  for (; r + kSmallBlockRows <= rows; r += kSmallBlockRows) {
    const unsigned char* in = packed + r * kPitch;
    __m128i v[kSmallVectors];
    ORV_UNROLL(GCC unroll 10)
    for (std::size_t k = 0; k < kSmallVectors; ++k) v[k] = LoadBytes(in + 16 * k);
    // The row-by-row loop below finds where the block stops being regular.
    if (!RegularBlock(v, sep, end)) break;
    // Without a byte shuffle each row is copied on its own, sixteen bytes from where
    // it starts; the next row's copy then overwrites what this one wrote past its
    // cells. The last row comes from the block's last vector, so that neither a read
    // nor a write leaves the block.
    unsigned char* dst = cells + r * kRowCells;
    ORV_UNROLL(GCC unroll 15)
    for (std::size_t i = 0; i + 1 < kSmallBlockRows; ++i) {
      const __m128i c = LoadBytes(in + i * kPitch);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * kRowCells),
                       _mm_andnot_si128(_mm_cmpeq_epi8(c, empty), c));
    }
    constexpr std::size_t kLastRow = kSmallBlockRows - 1;
    __m128i last = _mm_srli_si128(v[kSmallVectors - 1], kLastRow * kPitch - 16 * (kSmallVectors - 1));
    last = _mm_andnot_si128(_mm_cmpeq_epi8(last, empty), last);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + kLastRow * kRowCells), last);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + kLastRow * kRowCells + 1), _mm_srli_si128(last, 1));
  }
#endif
  for (; r < rows; ++r) {
    const unsigned char* row = packed + r * kPitch;
    if (!RegularRow(row, separator, stop)) return r;
    UnpackRow(row, cells + r * kRowCells, emptyByte);
  }
  return rows;
}

}  // namespace portable

namespace {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORV_HAVE_WIDE_FORMS 1

// Each function below clears the upper vector halves (vzeroupper) before SSE code
// runs after it: the compiler leaves them dirty on some paths, and SSE code then
// runs several times slower, in a caller's loop as much as in the portable tail.

struct alignas(16) Lanes16 {
  unsigned char byte[16];
};

inline __m128i LoadLanes(const Lanes16& lanes) { return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.byte)); }

// With a byte shuffle, each packed vector of a block gives its own cells: its 14
// or 15 cells move to its first lanes, the lanes left over take a separator, and
// the vector is stored where its first cell goes. The next vector's store then
// covers those spare lanes; the block's last vector is stored in two overlapping
// halves, so nothing past the block is written.
struct CompactPlan {
  std::array<Lanes16, kSmallVectors> shuffle{};
  std::array<std::size_t, kSmallVectors> firstCell{};
};

constexpr CompactPlan kCompact = [] {
  CompactPlan plan{};
  std::size_t cellsBefore = 0;
  for (std::size_t k = 0; k < kSmallVectors; ++k) {
    plan.firstCell[k] = cellsBefore;
    std::size_t lane = 0;
    unsigned char separatorLane = 0;
    for (std::size_t t = 0; t < 16; ++t) {
      if ((16 * k + t) % kPitch == kRowCells)
        separatorLane = static_cast<unsigned char>(t);
      else
        plan.shuffle[k].byte[lane++] = static_cast<unsigned char>(t);
    }
    cellsBefore += lane;
    for (; lane < 16; ++lane) plan.shuffle[k].byte[lane] = separatorLane;
  }
  return plan;
}();

// Where the block's last vector is stored as two 8-byte halves.
constexpr std::size_t kLastVector = kSmallVectors - 1;
constexpr std::size_t kLastCells = kSmallBlockCells - kCompact.firstCell[kLastVector];
static_assert(kLastCells > 8 && kLastCells <= 16, "the last vector's cells are two overlapping halves");

#define ORV_SSSE3_TARGET __attribute__((target("ssse3")))

ORV_SSSE3_TARGET std::size_t UnpackSsse3(const unsigned char* packed, std::size_t rows, unsigned char* cells,
                                         unsigned char emptyByte, unsigned char separator, unsigned char stop) {
  const __m128i sep = _mm_set1_epi8(static_cast<char>(separator));
  const __m128i end = _mm_set1_epi8(static_cast<char>(stop));
  const __m128i empty = _mm_set1_epi8(static_cast<char>(emptyByte));
  std::size_t r = 0;
  for (; r + kSmallBlockRows <= rows; r += kSmallBlockRows) {
    const unsigned char* in = packed + r * kPitch;
    __m128i v[kSmallVectors];
    #pragma GCC unroll 10
    for (std::size_t k = 0; k < kSmallVectors; ++k) v[k] = LoadBytes(in + 16 * k);
    // The row-by-row form finds where the block stops being regular.
    if (!RegularBlock(v, sep, end)) break;
    unsigned char* dst = cells + r * kRowCells;
    #pragma GCC unroll 10
    for (std::size_t k = 0; k < kSmallVectors; ++k) {
      __m128i c = _mm_shuffle_epi8(v[k], LoadLanes(kCompact.shuffle[k]));
      c = _mm_andnot_si128(_mm_cmpeq_epi8(c, empty), c);
      if (k < kLastVector) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + kCompact.firstCell[k]), c);
      } else {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + kCompact.firstCell[k]), c);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + kSmallBlockCells - 8), _mm_srli_si128(c, kLastCells - 8));
      }
    }
  }
  return r + portable::Unpack(packed + r * kPitch, rows - r, cells + r * kRowCells, emptyByte, separator, stop);
}

// The same blocks with AVX2: five 32-byte vectors, each lane compacted as above.
constexpr std::size_t kWideVectors = kSmallVectors / 2;

struct alignas(32) Lanes32 {
  unsigned char byte[32];
};

constexpr std::array<Lanes32, kWideVectors> kWideShuffle = [] {
  std::array<Lanes32, kWideVectors> shuffle{};
  for (std::size_t k = 0; k < kWideVectors; ++k)
    for (std::size_t t = 0; t < 32; ++t) shuffle[k].byte[t] = kCompact.shuffle[2 * k + t / 16].byte[t % 16];
  return shuffle;
}();

constexpr std::array<std::uint32_t, kWideVectors> kWideSeparatorBits = [] {
  std::array<std::uint32_t, kWideVectors> bits{};
  for (std::size_t k = 0; k < kWideVectors; ++k)
    bits[k] = kSmallSeparatorBits[2 * k] | kSmallSeparatorBits[2 * k + 1] << 16;
  return bits;
}();

#define ORV_AVX2_TARGET __attribute__((target("avx2")))

// As RegularBlock, 32 bytes at a time.
ORV_AVX2_TARGET inline bool RegularWideBlock(const __m256i (&v)[kWideVectors], __m256i sep, __m256i end) {
  unsigned misplaced = 0;
  __m256i lowest = _mm256_set1_epi8(-1);
  __m256i lowestFromStop = lowest;
  #pragma GCC unroll 5
  for (std::size_t k = 0; k < kWideVectors; ++k) {
    misplaced |= static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v[k], sep))) ^ kWideSeparatorBits[k];
    lowest = _mm256_min_epu8(lowest, v[k]);
    lowestFromStop = _mm256_min_epu8(lowestFromStop, _mm256_xor_si256(v[k], end));
  }
  const __m256i zeroes = _mm256_cmpeq_epi8(_mm256_min_epu8(lowest, lowestFromStop), _mm256_setzero_si256());
  return (misplaced | static_cast<unsigned>(_mm256_movemask_epi8(zeroes))) == 0;
}

ORV_AVX2_TARGET std::size_t UnpackAvx2(const unsigned char* packed, std::size_t rows, unsigned char* cells,
                                       unsigned char emptyByte, unsigned char separator, unsigned char stop) {
  const __m256i sep = _mm256_set1_epi8(static_cast<char>(separator));
  const __m256i end = _mm256_set1_epi8(static_cast<char>(stop));
  const __m256i empty = _mm256_set1_epi8(static_cast<char>(emptyByte));
  std::size_t r = 0;
  for (; r + kSmallBlockRows <= rows; r += kSmallBlockRows) {
    const unsigned char* in = packed + r * kPitch;
    __m256i v[kWideVectors];
    #pragma GCC unroll 5
    for (std::size_t k = 0; k < kWideVectors; ++k)
      v[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32 * k));
    if (!RegularWideBlock(v, sep, end)) break;
    unsigned char* dst = cells + r * kRowCells;
    #pragma GCC unroll 5
    for (std::size_t k = 0; k < kWideVectors; ++k) {
      __m256i c = _mm256_shuffle_epi8(v[k], _mm256_load_si256(reinterpret_cast<const __m256i*>(kWideShuffle[k].byte)));
      c = _mm256_andnot_si256(_mm256_cmpeq_epi8(c, empty), c);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + kCompact.firstCell[2 * k]), _mm256_castsi256_si128(c));
      const __m128i high = _mm256_extracti128_si256(c, 1);
      if (2 * k + 1 < kLastVector) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + kCompact.firstCell[2 * k + 1]), high);
      } else {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + kCompact.firstCell[2 * k + 1]), high);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + kSmallBlockCells - 8), _mm_srli_si128(high, kLastCells - 8));
      }
    }
  }
  _mm256_zeroupper();
  return r + portable::Unpack(packed + r * kPitch, rows - r, cells + r * kRowCells, emptyByte, separator, stop);
}

// Thirty-two rows at a time: 320 packed bytes are five 64-byte vectors and their
// 288 cells four and a half, so each vector of one form is gathered by one byte
// permutation from two neighbouring vectors of the other.
constexpr std::size_t kBlockRows = 32;
constexpr std::size_t kVectors = 5;

using Table = std::array<std::array<unsigned char, 64>, kVectors>;

// Bit t of entry k: byte 64k + t of a packed block is a separator.
constexpr std::array<std::uint64_t, kVectors> kSeparatorBits = [] {
  std::array<std::uint64_t, kVectors> bits{};
  for (std::size_t k = 0; k < kVectors; ++k)
    for (std::size_t t = 0; t < 64; ++t)
      if ((64 * k + t) % kPitch == kRowCells) bits[k] |= std::uint64_t{1} << t;
  return bits;
}();

// Packed vector k takes its cells from cell vectors kPackFrom[k] and the one after.
constexpr std::array<std::size_t, kVectors> kPackFrom = {0, 0, 1, 2, 3};

constexpr Table kPackIndex = [] {
  Table index{};
  for (std::size_t k = 0; k < kVectors; ++k)
    for (std::size_t t = 0; t < 64; ++t) {
      const std::size_t s = 64 * k + t;
      const std::size_t cell = s - s / kPitch;  // separators take a cell's index; a blend replaces them
      index[k][t] = static_cast<unsigned char>(cell - 64 * kPackFrom[k]);
    }
  return index;
}();

// Cell vector k takes its bytes from packed vectors k and k + 1 (the last from its own).
constexpr Table kUnpackIndex = [] {
  Table index{};
  for (std::size_t k = 0; k < kVectors; ++k)
    for (std::size_t t = 0; t < 64; ++t) {
      const std::size_t m = 64 * k + t;
      const std::size_t s = m + m / kRowCells;
      index[k][t] = k + 1 < kVectors || s < 64 * (k + 1) ? static_cast<unsigned char>(s - 64 * k) : 0;
    }
  return index;
}();

#define ORV_VBMI_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

ORV_VBMI_TARGET inline __m512i LoadTable(const Table& table, std::size_t k) {
  return _mm512_loadu_si512(table[k].data());
}

ORV_VBMI_TARGET void PackVbmi(const unsigned char* cells, std::size_t rows, unsigned char* out,
                              unsigned char emptyByte, unsigned char separator) {
  const __m512i empty = _mm512_set1_epi8(static_cast<char>(emptyByte));
  const __m512i sep = _mm512_set1_epi8(static_cast<char>(separator));
  std::size_t r = 0;
  for (; r + kBlockRows <= rows; r += kBlockRows) {
    const unsigned char* in = cells + r * kRowCells;
    __m512i c[kVectors];
    #pragma GCC unroll 5
    for (std::size_t k = 0; k < kVectors; ++k) {
      // The fifth vector holds only 32 cells of this block; the load reads no further.
      c[k] = k + 1 < kVectors ? _mm512_loadu_si512(in + 64 * k) : _mm512_maskz_loadu_epi8(0xFFFFFFFFull, in + 64 * k);
      c[k] = _mm512_mask_mov_epi8(c[k], _mm512_testn_epi8_mask(c[k], c[k]), empty);
    }
    unsigned char* dst = out + r * kPitch;
    #pragma GCC unroll 5
    for (std::size_t k = 0; k < kVectors; ++k) {
      const std::size_t from = kPackFrom[k];
      const __m512i gathered = _mm512_permutex2var_epi8(c[from], LoadTable(kPackIndex, k), c[from + 1]);
      _mm512_storeu_si512(dst + 64 * k, _mm512_mask_mov_epi8(gathered, kSeparatorBits[k], sep));
    }
  }
  _mm256_zeroupper();
  portable::Pack(cells + r * kRowCells, rows - r, out + r * kPitch, emptyByte, separator);
}

ORV_VBMI_TARGET std::size_t UnpackVbmi(const unsigned char* packed, std::size_t rows, unsigned char* cells,
                                       unsigned char emptyByte, unsigned char separator, unsigned char stop) {
  const __m512i empty = _mm512_set1_epi8(static_cast<char>(emptyByte));
  const __m512i sep = _mm512_set1_epi8(static_cast<char>(separator));
  const __m512i end = _mm512_set1_epi8(static_cast<char>(stop));
  std::size_t r = 0;
  for (; r + kBlockRows <= rows; r += kBlockRows) {
    const unsigned char* in = packed + r * kPitch;
    __m512i v[kVectors];
    // The separator lanes by mask as in the other forms; the 0 and stop tests by
    // minimum, which leaves the mask registers two operations a vector, not five.
    __mmask64 misplaced = 0;
    __m512i lowest = _mm512_set1_epi8(-1);
    __m512i lowestFromStop = lowest;
    #pragma GCC unroll 5
    for (std::size_t k = 0; k < kVectors; ++k) {
      v[k] = _mm512_loadu_si512(in + 64 * k);
      misplaced |= _mm512_cmpeq_epi8_mask(v[k], sep) ^ kSeparatorBits[k];
      lowest = _mm512_min_epu8(lowest, v[k]);
      lowestFromStop = _mm512_min_epu8(lowestFromStop, _mm512_xor_si512(v[k], end));
    }
    const __m512i low = _mm512_min_epu8(lowest, lowestFromStop);
    // The row-by-row form finds where the block stops being regular.
    if ((misplaced | _mm512_testn_epi8_mask(low, low)) != 0) break;
    #pragma GCC unroll 5
    for (std::size_t k = 0; k < kVectors; ++k) v[k] = _mm512_maskz_mov_epi8(_mm512_cmpneq_epi8_mask(v[k], empty), v[k]);
    unsigned char* dst = cells + r * kRowCells;
    #pragma GCC unroll 5
    for (std::size_t k = 0; k + 1 < kVectors; ++k)
      _mm512_storeu_si512(dst + 64 * k, _mm512_permutex2var_epi8(v[k], LoadTable(kUnpackIndex, k), v[k + 1]));
    const __m512i last = v[kVectors - 1];
    _mm512_mask_storeu_epi8(dst + 64 * (kVectors - 1), 0xFFFFFFFFull,
                            _mm512_permutex2var_epi8(last, LoadTable(kUnpackIndex, kVectors - 1), last));
  }
  _mm256_zeroupper();
  return r + portable::Unpack(packed + r * kPitch, rows - r, cells + r * kRowCells, emptyByte, separator, stop);
}
#endif

}  // namespace

std::vector<Form> AvailableForms() {
  std::vector<Form> forms;
#ifdef ORV_HAVE_WIDE_FORMS
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vbmi"))
    forms.push_back({"avx512vbmi", &PackVbmi, &UnpackVbmi});
  if (__builtin_cpu_supports("avx2")) forms.push_back({"avx2", &portable::Pack, &UnpackAvx2});
  if (__builtin_cpu_supports("ssse3")) forms.push_back({"ssse3", &portable::Pack, &UnpackSsse3});
#endif
  forms.push_back({"portable", &portable::Pack, &portable::Unpack});
  return forms;
}

namespace {

Form& Chosen() {
  static Form form = AvailableForms().front();
  return form;
}

}  // namespace

bool ForceForm(std::string_view name) {
  for (const Form& form : AvailableForms())
    if (name == form.name) {
      Chosen() = form;
      return true;
    }
  return false;
}

void Pack(const unsigned char* cells, std::size_t rows, unsigned char* out, unsigned char emptyByte,
          unsigned char separator) {
  Chosen().pack(cells, rows, out, emptyByte, separator);
}

std::size_t Unpack(const unsigned char* packed, std::size_t rows, unsigned char* cells, unsigned char emptyByte,
                   unsigned char separator, unsigned char stop) {
  return Chosen().unpack(packed, rows, cells, emptyByte, separator, stop);
}

}  // namespace orv::packedrows
