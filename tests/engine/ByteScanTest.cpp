// The vectorised scans against plain loops, over lengths and offsets around the
// 16-, 32-, 64- and 128-byte strides they work in.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ByteScan.h"

namespace orv::bytescan {
namespace {

bool KeptRef(unsigned char c, unsigned char symbol) { return c != 0 && c != symbol; }

long long FirstRowRef(const std::vector<unsigned char>& bytes, unsigned char symbol, std::size_t fromRow) {
  for (std::size_t row = fromRow; row * 9 < bytes.size(); ++row) {
    bool only = true;
    for (std::size_t k = 0; k < 9; ++k) only &= bytes[row * 9 + k] == symbol;
    if (only) return static_cast<long long>(row);
  }
  return -1;
}

TEST(ByteScan, CountAndAnyMatchPlainLoops) {
  std::mt19937 random(7);
  for (unsigned char symbol : {static_cast<unsigned char>('X'), static_cast<unsigned char>(0)}) {
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 127u, 128u, 129u, 255u * 32 + 5, 20000u}) {
      for (int clearPercent : {0, 50, 99, 100}) {
        std::vector<unsigned char> bytes(n + 3);
        for (auto& b : bytes) b = static_cast<int>(random() % 100) < clearPercent ? (random() % 2 ? symbol : 0) : '7';
        for (std::size_t offset : {0u, 1u, 3u}) {
          const std::size_t len = n + 3 - offset > n ? n : n + 3 - offset;
          std::size_t count = 0;
          for (std::size_t i = 0; i < len; ++i) count += KeptRef(bytes[offset + i], symbol);
          SCOPED_TRACE(::testing::Message() << "n " << len << " offset " << offset << " clear " << clearPercent);
          EXPECT_EQ(CountKept(bytes.data() + offset, len, symbol), count);
          EXPECT_EQ(AnyKept(bytes.data() + offset, len, symbol), count > 0);
        }
      }
    }
  }
}

TEST(ByteScan, FirstRowOfOnlyMatchesAPlainLoop) {
  std::mt19937 random(11);
  for (std::size_t rows : {1u, 2u, 7u, 8u, 64u, 65u, 300u}) {
    for (int clearPercent : {50, 90, 98, 100}) {
      std::vector<unsigned char> bytes(rows * 9);
      for (auto& b : bytes) b = static_cast<int>(random() % 100) < clearPercent ? 'X' : '3';
      for (std::size_t from : {std::size_t{0}, std::size_t{1}, rows / 2, rows - 1, rows}) {
        SCOPED_TRACE(::testing::Message() << rows << " rows, from " << from << ", clear " << clearPercent);
        EXPECT_EQ(FirstRowOfOnly(bytes.data(), bytes.size(), 'X', from), FirstRowRef(bytes, 'X', from));
      }
    }
  }
}

// Nine symbols in a row that straddle two rows do not make a cleared row.
TEST(ByteScan, RunsAcrossRowsAreNotRows) {
  std::vector<unsigned char> bytes(9 * 20, '4');
  for (std::size_t k = 4; k < 4 + 9; ++k) bytes[9 * 7 + k] = 'X';
  EXPECT_EQ(FirstRowOfOnly(bytes.data(), bytes.size(), 'X', 0), -1);
  for (std::size_t k = 0; k < 9; ++k) bytes[9 * 13 + k] = 'X';
  EXPECT_EQ(FirstRowOfOnly(bytes.data(), bytes.size(), 'X', 0), 13);
  EXPECT_EQ(FirstRowOfOnly(bytes.data(), bytes.size(), 'X', 14), -1);
}

}  // namespace
}  // namespace orv::bytescan
