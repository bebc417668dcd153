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
  // One row a vector; sixteen bytes are read, so the last row goes byte by byte.
  const __m128i zero = _mm_setzero_si128();
  const __m128i empty = _mm_set1_epi8(static_cast<char>(emptyByte));
  const __m128i sep = _mm_set1_epi8(static_cast<char>(separator));
  const __m128i end = _mm_set1_epi8(static_cast<char>(stop));
  for (; r + 1 < rows; ++r) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(packed + r * kPitch));
    const __m128i refusedBytes = _mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, end));
    const unsigned refused = static_cast<unsigned>(_mm_movemask_epi8(refusedBytes));
    const unsigned separators = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, sep)));
    if ((refused & 0x1FFu) != 0 || (separators & 0x3FFu) != 0x200u) return r;
    const __m128i out = _mm_andnot_si128(_mm_cmpeq_epi8(v, empty), v);
    unsigned char* dst = cells + r * kRowCells;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), out);
    dst[8] = static_cast<unsigned char>(_mm_extract_epi16(out, 4) & 0xFF);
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

// Sixteen rows at a time: 160 packed bytes are ten 16-byte vectors and their
// 144 cells nine, cell vector j shuffled together from packed vectors j and j + 1.
constexpr std::size_t kSmallBlockRows = 16;
constexpr std::size_t kSmallVectors = 10;
constexpr std::size_t kSmallCellVectors = kSmallVectors - 1;

using SmallTable = std::array<std::array<unsigned char, 16>, kSmallVectors>;

// Cell vector j takes its bytes from packed vector j + `next`; 0x80 leaves a lane clear.
constexpr SmallTable UnpackShuffle(std::size_t next) {
  SmallTable shuffle{};
  for (std::size_t j = 0; j < kSmallVectors; ++j)
    for (std::size_t t = 0; t < 16; ++t) {
      const std::size_t m = 16 * j + t;
      const std::size_t s = m + m / kRowCells;
      const bool here = m < kSmallBlockRows * kRowCells && s / 16 == j + next;
      shuffle[j][t] = here ? static_cast<unsigned char>(s % 16) : 0x80;
    }
  return shuffle;
}
constexpr SmallTable kFromOwn = UnpackShuffle(0);
constexpr SmallTable kFromNext = UnpackShuffle(1);

static_assert([] {
  for (std::size_t j = 0; j < kSmallCellVectors; ++j)
    for (std::size_t t = 0; t < 16; ++t)
      if ((kFromOwn[j][t] == 0x80) == (kFromNext[j][t] == 0x80)) return false;
  return true;
}(), "each cell of a block comes from exactly one of two neighbouring packed vectors");

// 0xFF where byte 16k + t of a packed block is a separator.
constexpr SmallTable kSeparatorLanes = [] {
  SmallTable lanes{};
  for (std::size_t k = 0; k < kSmallVectors; ++k)
    for (std::size_t t = 0; t < 16; ++t) lanes[k][t] = (16 * k + t) % kPitch == kRowCells ? 0xFF : 0;
  return lanes;
}();

// The loops over a block's vectors are unrolled at every optimisation level, so
// the vectors stay in registers.
#define ORV_SSSE3_TARGET __attribute__((target("ssse3")))

ORV_SSSE3_TARGET inline __m128i Lanes(const SmallTable& table, std::size_t k) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(table[k].data()));
}

// Per packed vector, what its separator lanes must equal and its cell lanes must
// not: two comparisons then check a vector where the plain test takes four.
struct SmallChecks {
  __m128i separatorOrStop[kSmallVectors];  // the separator in separator lanes, the stop in cell lanes
  __m128i separatorInCells[kSmallVectors];  // the separator in cell lanes, 0 in separator lanes
};

ORV_SSSE3_TARGET SmallChecks MakeSmallChecks(__m128i sep, __m128i end) {
  SmallChecks checks;
  for (std::size_t k = 0; k < kSmallVectors; ++k) {
    const __m128i lanes = Lanes(kSeparatorLanes, k);
    checks.separatorOrStop[k] = _mm_or_si128(_mm_and_si128(lanes, sep), _mm_andnot_si128(lanes, end));
    checks.separatorInCells[k] = _mm_andnot_si128(lanes, sep);
  }
  return checks;
}

ORV_SSSE3_TARGET std::size_t UnpackSsse3(const unsigned char* packed, std::size_t rows, unsigned char* cells,
                                         unsigned char emptyByte, unsigned char separator, unsigned char stop) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i empty = _mm_set1_epi8(static_cast<char>(emptyByte));
  const SmallChecks checks = MakeSmallChecks(_mm_set1_epi8(static_cast<char>(separator)),
                                             _mm_set1_epi8(static_cast<char>(stop)));
  std::size_t r = 0;
  for (; r + kSmallBlockRows <= rows; r += kSmallBlockRows) {
    const unsigned char* in = packed + r * kPitch;
    __m128i v[kSmallVectors];
    __m128i misplaced = zero;
    __m128i lowest = _mm_set1_epi8(-1);
    #pragma GCC unroll 10
    for (std::size_t k = 0; k < kSmallVectors; ++k) {
      v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * k));
      // Set where a separator lane lacks the separator or a cell holds the stop.
      misplaced = _mm_or_si128(misplaced, _mm_xor_si128(_mm_cmpeq_epi8(v[k], checks.separatorOrStop[k]),
                                                        Lanes(kSeparatorLanes, k)));
      // Zero where a cell holds 0 or the separator, or a separator lane holds 0.
      lowest = _mm_min_epu8(lowest, _mm_min_epu8(v[k], _mm_xor_si128(v[k], checks.separatorInCells[k])));
    }
    // The row-by-row form finds where the block stops being regular.
    if (_mm_movemask_epi8(_mm_or_si128(misplaced, _mm_cmpeq_epi8(lowest, zero))) != 0) break;
    unsigned char* dst = cells + r * kRowCells;
    #pragma GCC unroll 9
    for (std::size_t j = 0; j < kSmallCellVectors; ++j) {
      const __m128i c = _mm_or_si128(_mm_shuffle_epi8(v[j], Lanes(kFromOwn, j)),
                                     _mm_shuffle_epi8(v[j + 1], Lanes(kFromNext, j)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16 * j), _mm_andnot_si128(_mm_cmpeq_epi8(c, empty), c));
    }
  }
  return r + portable::Unpack(packed + r * kPitch, rows - r, cells + r * kRowCells, emptyByte, separator, stop);
}

// The same blocks with AVX2: a block's checks take five 32-byte vectors, and each
// pair of cell vectors one 32-byte shuffle of two loads 16 bytes apart, whose lanes
// hold packed vectors 2j, 2j + 1 and 2j + 1, 2j + 2.
constexpr std::size_t kWideVectors = kSmallVectors / 2;
constexpr std::size_t kCellPairs = kSmallCellVectors / 2;

using WideTable = std::array<std::array<unsigned char, 32>, kWideVectors>;

constexpr WideTable Paired(const SmallTable& table) {
  WideTable paired{};
  for (std::size_t j = 0; j < kWideVectors; ++j)
    for (std::size_t t = 0; t < 32; ++t) paired[j][t] = table[2 * j + t / 16][t % 16];
  return paired;
}
constexpr WideTable kPairFromOwn = Paired(kFromOwn);
constexpr WideTable kPairFromNext = Paired(kFromNext);
constexpr WideTable kWideSeparatorLanes = Paired(kSeparatorLanes);

#define ORV_AVX2_TARGET __attribute__((target("avx2")))

ORV_AVX2_TARGET inline __m256i WideLanes(const WideTable& table, std::size_t k) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(table[k].data()));
}

ORV_AVX2_TARGET std::size_t UnpackAvx2(const unsigned char* packed, std::size_t rows, unsigned char* cells,
                                       unsigned char emptyByte, unsigned char separator, unsigned char stop) {
  const __m256i sep = _mm256_set1_epi8(static_cast<char>(separator));
  const __m256i end = _mm256_set1_epi8(static_cast<char>(stop));
  const __m256i empty = _mm256_set1_epi8(static_cast<char>(emptyByte));
  __m256i separatorOrStop[kWideVectors];
  __m256i separatorInCells[kWideVectors];
  for (std::size_t k = 0; k < kWideVectors; ++k) {
    const __m256i lanes = WideLanes(kWideSeparatorLanes, k);
    separatorOrStop[k] = _mm256_blendv_epi8(end, sep, lanes);
    separatorInCells[k] = _mm256_andnot_si256(lanes, sep);
  }
  std::size_t r = 0;
  for (; r + kSmallBlockRows <= rows; r += kSmallBlockRows) {
    const unsigned char* in = packed + r * kPitch;
    __m256i misplaced = _mm256_setzero_si256();
    __m256i lowest = _mm256_set1_epi8(-1);
    #pragma GCC unroll 5
    for (std::size_t k = 0; k < kWideVectors; ++k) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32 * k));
      misplaced = _mm256_or_si256(misplaced, _mm256_xor_si256(_mm256_cmpeq_epi8(v, separatorOrStop[k]),
                                                              WideLanes(kWideSeparatorLanes, k)));
      lowest = _mm256_min_epu8(lowest, _mm256_min_epu8(v, _mm256_xor_si256(v, separatorInCells[k])));
    }
    const __m256i irregular = _mm256_or_si256(misplaced, _mm256_cmpeq_epi8(lowest, _mm256_setzero_si256()));
    if (!_mm256_testz_si256(irregular, irregular)) break;
    unsigned char* dst = cells + r * kRowCells;
    #pragma GCC unroll 4
    for (std::size_t j = 0; j < kCellPairs; ++j) {
      const __m256i own = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32 * j));
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32 * j + 16));
      const __m256i c = _mm256_or_si256(_mm256_shuffle_epi8(own, WideLanes(kPairFromOwn, j)),
                                        _mm256_shuffle_epi8(next, WideLanes(kPairFromNext, j)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 32 * j),
                          _mm256_andnot_si256(_mm256_cmpeq_epi8(c, empty), c));
    }
    // The ninth cell vector has no pair.
    const std::size_t last = kSmallCellVectors - 1;
    const __m128i own = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * last));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * last + 16));
    const __m128i c = _mm_or_si128(_mm_shuffle_epi8(own, Lanes(kFromOwn, last)),
                                   _mm_shuffle_epi8(next, Lanes(kFromNext, last)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16 * last),
                     _mm_andnot_si128(_mm_cmpeq_epi8(c, _mm256_castsi256_si128(empty)), c));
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
    __mmask64 irregular = 0;
    #pragma GCC unroll 5
    for (std::size_t k = 0; k < kVectors; ++k) {
      v[k] = _mm512_loadu_si512(in + 64 * k);
      irregular |= (_mm512_cmpeq_epi8_mask(v[k], sep) ^ kSeparatorBits[k]) | _mm512_cmpeq_epi8_mask(v[k], end) |
                   _mm512_testn_epi8_mask(v[k], v[k]);
    }
    // The row-by-row form finds where the block stops being regular.
    if (irregular != 0) break;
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
