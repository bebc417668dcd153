#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "Game.h"

namespace orv::test {

// A new game with "X" as the removal symbol and the seeded draws that choose its
// moves, so a game that fails replays from its seed.
class RandomGame {
public:
  explicit RandomGame(unsigned seed) : m_seed(seed), m_random(seed) {
    game.State().DelSymbol = 'X';
    game.NewGame();
  }

  // A draw from 0 to n - 1; 0 when n < 1.
  int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(std::max(n, 1))); }
  bool OneIn(int n) { return Pick(n) == 0; }

  // Calls `move` up to `moves` times, each to make one move and check it, until it
  // calls Stop(). A failure names the seed and the move; a fatal one ends the game.
  void Play(int moves, const std::function<void()>& move) {
    for (int n = 0; n < moves && !m_stopped; ++n) {
      SCOPED_TRACE(::testing::Message() << "seed " << m_seed << " move " << n);
      move();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  void Stop() { m_stopped = true; }

  Game game;

private:
  unsigned m_seed;
  std::mt19937 m_random;
  bool m_stopped = false;
};

}  // namespace orv::test
