#include <gtest/gtest.h>

#include <set>

#include "BoardLayout.h"
#include "Deal.h"

namespace orv::test {
namespace {

Game Dealt(const Opening& opening) {
  Game game;
  game.TakeDelSymbol('X');
  game.NewGame(opening);
  return game;
}

// The generator is written down so that any build deals the same boards: these
// digits pin it, and a build that drew them another way fails here.
TEST(Deal, CandidatesFollowTheWrittenGenerator) {
  EXPECT_EQ(OpeningText(deal::Candidate(1, 0)), "727561619658732758936526516");
  EXPECT_EQ(OpeningText(deal::Candidate(424242, 0)), "836373371829497736936427251");
  EXPECT_EQ(OpeningText(deal::Candidate(424242, 1)), "154878842216646348524766321");
  EXPECT_NE(deal::Candidate(424242, 0), deal::Candidate(424243, 0));
}

TEST(Deal, DailyNumbersStayInRangeAndDifferFromDayToDay) {
  EXPECT_EQ(deal::DailyNumber(2026, 12, 19), 766520u);
  std::set<std::uint32_t> seen;
  for (int day = 1; day <= 31; ++day) {
    const std::uint32_t number = deal::DailyNumber(2027, 1, day);
    EXPECT_GE(number, deal::kFirstNumber);
    EXPECT_LE(number, deal::kLastNumber);
    seen.insert(number);
  }
  EXPECT_EQ(seen.size(), 31u);
  // The day after 28 February is 29 February in a leap year and 1 March otherwise.
  // Days are counted, not written: 29 February and 1 March are two days, and the
  // day after 28 February 2027 is 1 March.
  EXPECT_NE(deal::DailyNumber(2028, 2, 29), deal::DailyNumber(2028, 3, 1));
  EXPECT_NE(deal::DailyNumber(2027, 3, 1), deal::DailyNumber(2027, 2, 28));
}

// Every number deals a board that the plan dealt with it wins, played through
// the engine click by click as the window plays it.
TEST(Deal, EveryDealtBoardIsWonByItsPlan) {
  for (std::uint32_t number = 1; number <= 1000; ++number) {
    const DealtGame dealt = DealGame(number, false);
    ASSERT_EQ(dealt.opening, deal::Candidate(number, dealt.candidate)) << number;
    ASSERT_TRUE(ReplayWins(Dealt(dealt.opening), true, dealt.plan)) << "game number " << number;
  }
}

TEST(Deal, TheSameNumberDealsTheSameGame) {
  for (const std::uint32_t number : {7u, 999'999u}) {
    const DealtGame first = DealGame(number);
    const DealtGame second = DealGame(number);
    EXPECT_EQ(first.opening, second.opening) << number;
    EXPECT_EQ(first.par, second.par) << number;
    EXPECT_EQ(first.plan.Commands(), second.plan.Commands()) << number;
  }
}

// A proven par is no dearer than the plan dealt with it, and the classic
// opening's is the shortest plan the solver proves for it.
TEST(Deal, AProvenParIsTheCheapestPlan) {
  const auto classic = ProvenPar(ClassicOpening());
  ASSERT_TRUE(classic.has_value());
  EXPECT_EQ(*classic, kClassicPar);
  EXPECT_EQ(kClassicPar, (Cost{1, 25}));
  int proven = 0;
  for (std::uint32_t number = 1; number <= 6; ++number) {
    const DealtGame dealt = DealGame(number);
    if (!dealt.par) continue;
    ++proven;
    const Cost plan{dealt.plan.Fills(), dealt.plan.Pairs()};
    EXPECT_LE(*dealt.par, plan) << number;
  }
  EXPECT_GT(proven, 0);
}

}  // namespace
}  // namespace orv::test
