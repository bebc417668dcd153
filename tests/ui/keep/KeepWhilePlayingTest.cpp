// The game is kept while the player moves, however fast: a kill loses at most
// the keep's delay of play.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "GameController.h"
#include "KeptBoard.h"
#include "TempDir.h"

extern char** environ;

namespace orv::test {
namespace {

using Clock = std::chrono::steady_clock;

struct Move {
  long long ms;
  unsigned long long hash;
};

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

TEST(KeepWhilePlaying, AKillLosesAtMostTheKeepsDelay) {
  TempDir home;
  const std::string data = home / "data";
  const std::string config = home / "config";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);

  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {const_cast<char*>(ORV_KEEP_PROBE), nullptr};
  pid_t probe = 0;
  ASSERT_EQ(posix_spawn(&probe, ORV_KEEP_PROBE, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");

  // The start's game, then about six moves; the kill comes between two moves.
  std::vector<Move> moves;
  Move move{};
  while (moves.size() < 7 && std::fscanf(lines, "%lld %llu", &move.ms, &move.hash) == 2) moves.push_back(move);
  ASSERT_EQ(moves.size(), 7u) << "the probe stopped early";
  while (NowMs() < moves.back().ms + 900) usleep(10'000);
  const long long killedAt = NowMs();
  kill(probe, SIGKILL);
  waitpid(probe, nullptr, 0);
  fclose(lines);

  const std::string kept = ReadTestFile(data + "/orvenda/last-game.Orv");
  ASSERT_NE(kept, "<missing>") << "nothing was kept in " << killedAt - moves[1].ms << " ms of play";
  const unsigned long long keptHash = KeptBoardHash(kept);
  std::size_t k = moves.size();
  for (std::size_t i = 0; i < moves.size(); ++i)
    if (moves[i].hash == keptHash) k = i;
  ASSERT_LT(k, moves.size()) << "the kept game is none of the games played";
  // The play lost runs from the first move the kept game does not hold.
  const long long lost = k + 1 < moves.size() ? killedAt - moves[k + 1].ms : 0;
  EXPECT_LE(lost, GameKeeper::kDelayMs + 1000) << "kept the game after move " << k;
}

}  // namespace
}  // namespace orv::test
