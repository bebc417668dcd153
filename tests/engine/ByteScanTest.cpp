// Every form of the scans this processor runs against plain loops, over lengths
// around the 16-, 32-, 64-, 128- and 256-byte strides they work in.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ByteScan.h"

namespace orv::bytescan {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kUntouched = 0xAA;
constexpr std::size_t kGuard = 80;  // past the widest store a form makes

// Every form the processor runs, and the chosen one through the plain entry points.
std::vector<Form> Forms() {
  std::vector<Form> forms = AvailableForms();
  forms.push_back({"chosen", &CountKept, &AnyKept, &CompactKept, &Replace});
  return forms;
}

// A Cyrillic letter as well: the AVX forms compare bytes unsigned.
constexpr unsigned char kSymbols[] = {0, 'X', 0xE9};

Bytes KeptRef(const unsigned char* p, std::size_t n, unsigned char symbol) {
  Bytes kept;
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != 0 && p[i] != symbol) kept.push_back(p[i]);
  return kept;
}

// Count, any and compact of one range against the plain loop; the compacted
// bytes must fill exactly their room.
void ExpectScansMatch(const Form& form, const unsigned char* p, std::size_t n, unsigned char symbol) {
  const Bytes kept = KeptRef(p, n, symbol);
  EXPECT_EQ(form.countKept(p, n, symbol), kept.size());
  EXPECT_EQ(form.anyKept(p, n, symbol), !kept.empty());
  Bytes out(kept.size() + kGuard, kUntouched);
  form.compactKept(p, n, out.data(), symbol, kept.size());
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), out.begin())) << "compacted bytes differ";
  EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(kept.size()), out.end(),
                          [](unsigned char b) { return b == kUntouched; }))
      << "compact wrote past its room";
  // The symbol replaced by a byte kept elsewhere, within the range alone.
  const unsigned char to = symbol == 'Y' ? 'Z' : 'Y';
  Bytes replaced(p, p + n);
  Bytes expected = replaced;
  std::replace(expected.begin(), expected.end(), symbol, to);
  replaced.resize(n + kGuard, kUntouched);
  form.replace(replaced.data(), n, symbol, to);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), replaced.begin())) << "replaced bytes differ";
  EXPECT_TRUE(std::all_of(replaced.begin() + static_cast<long>(n), replaced.end(),
                          [](unsigned char b) { return b == kUntouched; }))
      << "replace wrote past its range";
}

enum class Content { Random, AllEmpty, AllSymbol, AllClear, AllKept };

const char* Name(Content c) {
  switch (c) {
    case Content::Random: return "random";
    case Content::AllEmpty: return "all empty";
    case Content::AllSymbol: return "all symbol";
    case Content::AllClear: return "all clear";
    case Content::AllKept: return "all kept";
  }
  return "";
}

// A clear byte: empty or the symbol, at random.
unsigned char Clear(unsigned char symbol, std::mt19937& random) { return random() % 2 ? symbol : 0; }

// A kept byte, high ones included.
unsigned char KeptByte(unsigned char symbol, std::mt19937& random) {
  unsigned char b;
  do b = static_cast<unsigned char>(random());
  while (b == 0 || b == symbol);
  return b;
}

Bytes Make(Content content, std::size_t n, unsigned char symbol, std::mt19937& random) {
  Bytes bytes(n);
  for (auto& b : bytes) switch (content) {
      case Content::Random: b = random() % 3 == 0 ? KeptByte(symbol, random) : Clear(symbol, random); break;
      case Content::AllEmpty: b = 0; break;
      case Content::AllSymbol: b = symbol; break;
      case Content::AllClear: b = Clear(symbol, random); break;
      case Content::AllKept: b = KeptByte(symbol, random); break;
    }
  return bytes;
}

// Lengths around each stride, and past the 255 rounds a byte lane counts before
// it must be folded (16- and 32-byte lanes).
constexpr std::size_t kLengths[] = {0,   1,   15,  16,  17,  31,  32,          33,          63,         64,
                                    65,  127, 128, 129, 255, 256, 257,         255 * 16 - 1, 255 * 16,  255 * 16 + 1,
                                    255 * 32 - 1, 255 * 32, 255 * 32 + 1, 100'000};

TEST(ByteScan, EveryFormMatchesPlainLoops) {
  std::mt19937 random(7);
  for (const Form& form : Forms())
    for (unsigned char symbol : kSymbols)
      for (Content content : {Content::Random, Content::AllEmpty, Content::AllSymbol, Content::AllClear,
                              Content::AllKept})
        for (std::size_t n : kLengths) {
          const Bytes bytes = Make(content, n + 3, symbol, random);
          for (std::size_t offset : {0u, 3u}) {
            SCOPED_TRACE(::testing::Message() << form.name << ", symbol " << int{symbol} << ", " << Name(content)
                                              << ", n " << n << ", offset " << offset);
            ExpectScansMatch(form, bytes.data() + offset, n, symbol);
            if (HasFailure()) return;
          }
        }
}

// A lone kept byte among clear ones, and a lone clear byte among kept ones, at
// each position of the widest block and its tail.
TEST(ByteScan, EveryFormFindsALoneByteAnywhere) {
  constexpr std::size_t kLength = 256 + 64 + 17;
  std::mt19937 random(3);
  for (const Form& form : Forms())
    for (unsigned char symbol : kSymbols)
      for (bool loneKept : {true, false})
        for (std::size_t at = 0; at < kLength; ++at) {
          Bytes bytes = Make(loneKept ? Content::AllClear : Content::AllKept, kLength, symbol, random);
          bytes[at] = loneKept ? KeptByte(symbol, random) : Clear(symbol, random);
          SCOPED_TRACE(::testing::Message() << form.name << ", symbol " << int{symbol} << ", lone "
                                            << (loneKept ? "kept" : "clear") << " byte at " << at);
          ExpectScansMatch(form, bytes.data(), kLength, symbol);
          if (HasFailure()) return;
        }
}

}  // namespace
}  // namespace orv::bytescan
