#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "RandomPlay.h"
#include "SearchBoard.h"
#include "SweepBoard.h"

namespace orv::test {
namespace {

using Step = SearchBoard::Step;

// Both boards hold the same numbers, and the band's pairs are the search board's
// pairs whose later cell lies before the limit, in the hint's order.
void ExpectSame(const SweepBoard& sweep, const SearchBoard& board, std::int32_t limit, std::int32_t judged) {
  std::vector<Step> before;
  for (std::size_t i = 0; i < board.PairCount(); ++i)
    if (const Step s = board.PairAt(i); board.PosOf(s.second) < limit) before.push_back(s);
  std::sort(before.begin(), before.end(),
            [](const Step& a, const Step& b) { return std::pair(a.first, a.second) < std::pair(b.first, b.second); });
  ASSERT_EQ(sweep.Pairs(), before);
  ASSERT_EQ(sweep.InPlay(), board.InPlay());
  int inPlayBefore = 0;
  for (SearchBoard::Ref c = 0; c < static_cast<SearchBoard::Ref>(board.Cells()); ++c) {
    ASSERT_EQ(sweep.IsInPlay(c), board.IsInPlay(c)) << "cell " << c;
    inPlayBefore += board.IsInPlay(c) && board.PosOf(c) < judged;
  }
  ASSERT_EQ(sweep.InPlayBefore(judged), inPlayBefore);
}

// Band by band down random-play boards, large and a few rows (where the pair
// across the end changes), as filled and not: random plays of each
// band, taken back, and one played to the band's end. After every pair and every
// rewind the sweep's board agrees with the search board, and a rewind brings back
// the band's first position and its hash.
TEST(SweepBoard, KeepsTheBandsPairsAsTheSearchBoardFindsThem) {
  constexpr std::int32_t kBand = 3 * Board::kColumns;
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    const Game game = seed <= 6 ? RandomPosition(seed, 100'000, 300) : RandomPosition(seed, static_cast<int>(seed));
    SearchBoard board(game.WithoutMoves(), false, 1 << 20);
    if (seed % 2 == 0 && board.CanFill() == SearchBoard::FillRefusal::None) {
      board.Apply(Step::Fill());
      board.Forget();
    }
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << board.InPlay() << " in play");
    SweepBoard sweep(board);
    std::mt19937 random(seed);
    for (std::int32_t row = kBand;; row += kBand) {
      const bool last = row > board.LastPos();
      const std::int32_t limit = last ? std::numeric_limits<std::int32_t>::max() : row;
      const std::int32_t judged = last ? limit : limit - kBand / 2;
      SCOPED_TRACE(testing::Message() << "limit " << limit);
      sweep.BeginBand(limit);
      ASSERT_NO_FATAL_FAILURE(ExpectSame(sweep, board, limit, judged));
      const std::uint64_t key = sweep.Key();
      const std::size_t depth = board.Depth();
      for (int play = 0; play < 3; ++play) {
        while (!sweep.Pairs().empty()) {
          const Step pair = sweep.Pairs()[random() % sweep.Pairs().size()];
          sweep.Apply(pair);
          board.Apply(pair);
          ASSERT_NO_FATAL_FAILURE(ExpectSame(sweep, board, limit, judged));
        }
        if (play == 2) break;
        if (board.Depth() > depth) {
          EXPECT_NE(sweep.Key(), key);
        }
        sweep.Rewind();
        while (board.Depth() > depth) board.Undo();
        ASSERT_NO_FATAL_FAILURE(ExpectSame(sweep, board, limit, judged));
        ASSERT_EQ(sweep.Key(), key);
      }
      if (last) break;
    }
    EXPECT_EQ(board.PairCount(), 0u);
  }
}

}  // namespace
}  // namespace orv::test
