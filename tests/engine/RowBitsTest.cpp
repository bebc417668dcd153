#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "RowBits.h"

namespace orv::test {
namespace {

// The next set bit by reading every bit.
std::size_t ReferenceNext(const std::vector<bool>& bits, std::size_t from, std::size_t end) {
  for (std::size_t i = from; i < std::min(end, bits.size()); ++i)
    if (bits[i]) return i;
  return end;
}

void ExpectSame(const RowBits& bits, const std::vector<bool>& reference, std::mt19937& rng) {
  ASSERT_EQ(bits.Size(), reference.size());
  const std::size_t n = reference.size();
  std::uniform_int_distribution<std::size_t> any(0, n + 70);
  for (int q = 0; q < 40; ++q) {
    const std::size_t from = any(rng), end = q % 4 == 0 ? n + 100 : any(rng);
    ASSERT_EQ(bits.FindNext(from, end), ReferenceNext(reference, from, end)) << "from " << from << " end " << end;
  }
  // Every set bit found in turn, from the start: the levels above agree with the bits.
  std::size_t found = 0;
  for (std::size_t i = bits.FindNext(0, n); i < n; i = bits.FindNext(i + 1, n)) {
    ASSERT_TRUE(reference[i]) << i;
    ++found;
  }
  ASSERT_EQ(found, static_cast<std::size_t>(std::count(reference.begin(), reference.end(), true)));
}

// Sizes that give one, two, three and four levels, grown and cut back across
// those bounds, with sparse bits (the long empty stretches the levels skip) and
// dense runs.
TEST(RowBits, FindNextAgreesWithReadingEveryBitThroughSetsRunsAndResizes) {
  std::mt19937 rng(7);
  RowBits bits;
  std::vector<bool> reference;
  const std::size_t sizes[] = {0, 1, 63, 64, 65, 512, 513, 4096, 33000, 40000, 300000, 70, 5, 270000, 0, 36865};
  for (const std::size_t size : sizes) {
    bits.Resize(size);
    reference.resize(size, false);
    ExpectSame(bits, reference, rng);
    if (size == 0) continue;
    std::uniform_int_distribution<std::size_t> at(0, size - 1);
    for (int op = 0; op < 200; ++op) {
      const std::size_t i = at(rng);
      if (op % 5 == 4) {
        const std::size_t last = std::min(size, i + at(rng) % 700);
        const bool on = op % 2 == 0;
        bits.Assign(i, last, on);
        for (std::size_t k = i; k < last; ++k) reference[k] = on;
      } else {
        const bool on = op % 3 != 0;
        bits.Set(i, on);
        reference[i] = on;
      }
      ASSERT_EQ(bits.Test(i), reference[i]);
      if (op % 20 == 0) ExpectSame(bits, reference, rng);
    }
    ExpectSame(bits, reference, rng);
  }
}

// Cutting the bits drops those past the new size from every level: growing back
// brings none of them again.
TEST(RowBits, CutBitsDoNotComeBack) {
  RowBits bits;
  bits.Resize(300000);
  bits.Set(299999, true);
  bits.Set(100, true);
  bits.Resize(101);
  EXPECT_EQ(bits.FindNext(0, 101), 100u);
  bits.Set(100, false);
  EXPECT_EQ(bits.FindNext(0, 101), 101u);
  bits.Resize(300000);
  EXPECT_EQ(bits.FindNext(0, 300000), 300000u);

  // A cut that empties the last word: the levels above forget it too.
  bits.Set(1000, true);
  bits.Resize(970);
  bits.Resize(300000);
  bits.Set(200000, true);
  EXPECT_EQ(bits.FindNext(0, 300000), 200000u);
}

}  // namespace
}  // namespace orv::test
