#pragma once

#include <cstdint>
#include <optional>

#include "Opening.h"
#include "Plan.h"
#include "TranspositionTable.h"

namespace orv {

// Numbered games: a game number stands for one opening, the same on every
// machine, and only for an opening that can be won.
//
// A number's candidates come from SplitMix64 (Steele, Lea and Flood 2014) seeded
// with number * 2^32 + candidate: each of the 27 digits is 1 + (x >> 32) * 9 / 2^32
// for the generator's next output x. The first candidate that the search below
// wins is the number's opening; the search is bounded by the number of moves it
// tries, never by time, so a slow machine deals the same board as a fast one.
namespace deal {

inline constexpr std::uint32_t kFirstNumber = 1;
inline constexpr std::uint32_t kLastNumber = 999'999;

// The number's `candidate`-th opening, before any search.
Opening Candidate(std::uint32_t number, std::uint32_t candidate);

// The game number of a day: the same for every player that day.
std::uint32_t DailyNumber(int year, int month, int day);

}  // namespace deal

struct DealtGame {
  std::uint32_t number = 0;
  Opening opening{};
  std::uint32_t candidate = 0;  // the candidates passed over, not won by the search
  Plan plan;                    // a plan that wins from the opening
  // The fewest fills, then the fewest pairs, when the search proved them.
  std::optional<Cost> par;
};

// `withPar`: also prove the par where a bounded search can (it takes longer).
// The number must lie within deal::kFirstNumber and deal::kLastNumber.
DealtGame DealGame(std::uint32_t number, bool withPar = true);

// The classic opening's par, as ProvenPar finds it (a test holds the two together).
inline constexpr Cost kClassicPar{1, 25};

// The par of any opening, when a bounded search proves it.
std::optional<Cost> ProvenPar(const Opening& opening);

}  // namespace orv
