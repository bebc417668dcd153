// Kills a saving process at random moments (SIGKILL) and checks after each kill
// that the saved game is the one before the save in flight or the one it wrote,
// whole, and that no temporary file outlives the next save.
//
//   orvenda-crash-test SAVE_LOOP KILLS [named] [CELLS] [SEED]
//
// Prints its figures; the exit status is 1 when a game was lost or partial or a
// temporary file was left at the end.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CrashGame.h"
#include "TempFiles.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  int kills = 0, old = 0, fresh = 0, lost = 0, partial = 0;
  int tempsAfterKill = 0, tempsAtEnd = 0;
};

// A running orvenda-save-loop and what it has reported so far.
class SaveLoop {
public:
  SaveLoop(const std::string& program, const std::string& path, long long first, long long cells, bool named) {
    int out[2];
    if (::pipe(out) != 0) std::abort();
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      const std::string firstText = std::to_string(first), cellsText = std::to_string(cells);
      std::vector<const char*> args = {program.c_str(), path.c_str(), firstText.c_str(), cellsText.c_str()};
      if (named) args.push_back("named");
      args.push_back(nullptr);
      ::execv(program.c_str(), const_cast<char* const*>(args.data()));
      ::_exit(127);
    }
    ::close(out[1]);
    m_out = out[0];
    m_lastSaved = first - 1;
  }
  ~SaveLoop() { ::close(m_out); }

  // Reads what it reports until `until`, or until it is ready when `untilReady`.
  void Read(Clock::time_point until, bool untilReady = false) {
    while (!(untilReady && m_ready)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0 && !untilReady) return;
      pollfd p{m_out, POLLIN, 0};
      if (::poll(&p, 1, untilReady ? 10000 : static_cast<int>(left)) <= 0) return;
      if (!ReadSome()) return;
    }
  }
  // SIGKILL, then whatever it reported before it died.
  void Kill() {
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    while (ReadSome()) {
    }
  }
  bool Ready() const { return m_ready; }
  long long LastSaved() const { return m_lastSaved; }

private:
  bool ReadSome() {
    char buf[4096];
    const ssize_t n = ::read(m_out, buf, sizeof buf);
    if (n <= 0) return false;
    m_pending.append(buf, static_cast<std::size_t>(n));
    for (std::size_t nl; (nl = m_pending.find('\n')) != std::string::npos; m_pending.erase(0, nl + 1)) {
      const std::string line = m_pending.substr(0, nl);
      if (line == "ready") m_ready = true;
      else if (line.rfind("saved ", 0) == 0) m_lastSaved = std::atoll(line.c_str() + 6);
    }
    return true;
  }

  pid_t m_pid = -1;
  int m_out = -1;
  bool m_ready = false;
  long long m_lastSaved = 0;
  std::string m_pending;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int TemporariesIn(const std::string& folder) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::uint64_t pid = 0;
    if (orv::tempfiles::ParseName(entry.path().filename().string(), pid)) ++n;
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: orvenda-crash-test SAVE_LOOP KILLS [named] [CELLS] [SEED]\n", stderr);
    return 2;
  }
  const std::string program = argv[1];
  const int kills = std::atoi(argv[2]);
  const bool named = argc > 3 && std::strcmp(argv[3], "named") == 0;
  const long long cells = argc > 4 ? std::atoll(argv[4]) : 200'000;
  const unsigned seed = argc > 5 ? static_cast<unsigned>(std::atoll(argv[5])) : std::random_device{}();

  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/orv-crash-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return 2;
  const std::string path = folder + "/game.Orv";

  // Round 0 is on disk before the first kill; each run goes on from the round found.
  long long round = 0;
  orv::WriteFileAtomically(path, orv::test::CrashGameFile(round, cells));

  // How long a save takes here, so that kills spread over a few saves.
  double saveMs = 0;
  {
    SaveLoop loop(program, path, round + 1, cells, named);
    loop.Read(Clock::now(), true);
    const auto start = Clock::now();
    while (loop.LastSaved() < round + 5 && Clock::now() - start < std::chrono::seconds(20))
      loop.Read(Clock::now() + std::chrono::milliseconds(50));
    saveMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
             static_cast<double>(std::max(1LL, loop.LastSaved() - round));
    loop.Kill();
    round = loop.LastSaved();
    if (ReadAll(path) != orv::test::CrashGameFile(round, cells) &&
        ReadAll(path) == orv::test::CrashGameFile(round + 1, cells))
      ++round;
  }

  std::mt19937 random(seed);
  std::uniform_real_distribution<double> delayMs(0.0, 3.0 * saveMs);
  Figures f;
  for (int k = 0; k < kills; ++k) {
    SaveLoop loop(program, path, round + 1, cells, named);
    loop.Read(Clock::now(), true);
    if (!loop.Ready()) {
      std::fputs("orvenda-crash-test: the save loop did not start\n", stderr);
      return 2;
    }
    loop.Read(Clock::now() + std::chrono::microseconds(static_cast<long long>(delayMs(random) * 1000)));
    loop.Kill();
    ++f.kills;

    const long long acknowledged = loop.LastSaved();
    std::error_code ec;
    const std::string bytes = ReadAll(path);
    if (!std::filesystem::exists(path, ec)) {
      ++f.lost;
    } else if (bytes == orv::test::CrashGameFile(acknowledged, cells)) {
      ++f.old;
      round = acknowledged;
    } else if (bytes == orv::test::CrashGameFile(acknowledged + 1, cells)) {
      ++f.fresh;  // saved, killed before it could say so
      round = acknowledged + 1;
    } else {
      ++f.partial;
      orv::WriteFileAtomically(path, orv::test::CrashGameFile(round = acknowledged, cells));
    }
    f.tempsAfterKill += TemporariesIn(folder);
  }

  // One more save clears what the kills left.
  orv::WriteFileAtomically(path, orv::test::CrashGameFile(round + 1, cells));
  f.tempsAtEnd = TemporariesIn(folder);
  std::filesystem::remove_all(folder);

  std::printf("crash test (%s temporary file, %lld cells, a save about %.1f ms, seed %u):\n", named ? "named" : "unnamed",
              cells, saveMs, seed);
  std::printf("  kills %d: old game %d, new game %d, lost %d, partial %d\n", f.kills, f.old, f.fresh, f.lost,
              f.partial);
  std::printf("  temporary files seen right after a kill %d, left after the next save %d\n", f.tempsAfterKill,
              f.tempsAtEnd);
  return f.lost == 0 && f.partial == 0 && f.tempsAtEnd == 0 ? 0 : 1;
}
