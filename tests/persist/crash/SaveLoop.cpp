// Saves a game over PATH again and again, one round after another, as the game
// saves (FormatOrv, WriteFileAtomically), and reports each round once it is saved.
// The crash test kills it at random moments.
//
//   orvenda-save-loop PATH FIRST_ROUND CELLS [named]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AtomicFile.h"
#include "CrashGame.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: orvenda-save-loop PATH FIRST_ROUND CELLS [named]\n", stderr);
    return 2;
  }
  const std::string path = argv[1];
  const std::int64_t first = std::atoll(argv[2]);
  const std::int64_t cells = std::atoll(argv[3]);
  const auto kind = argc > 4 && std::strcmp(argv[4], "named") == 0 ? orv::TempKind::Named : orv::TempKind::Unnamed;
  std::printf("ready\n");
  std::fflush(stdout);
  for (std::int64_t round = first;; ++round) {
    orv::WriteFileAtomically(path, orv::test::CrashGameFile(round, cells), kind);
    std::printf("saved %lld\n", static_cast<long long>(round));
    std::fflush(stdout);
  }
}
