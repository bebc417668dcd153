// Dealing numbered games, release build: how long a deal takes with its par and
// without, how many candidates a number passes over, and how many pars are
// proven. Appends its table to the file ORV_SOLVER_TABLE names, for make bench.
//
//   orvenda-deal-bench [COUNT]     game numbers 1 to COUNT (1000 unless given)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Deal.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::vector<double> withPar, withoutPar;
  int proven = 0, passedOver = 0, mostPassedOver = 0;
  for (int number = 1; number <= count; ++number) {
    auto start = Clock::now();
    const orv::DealtGame plain = orv::DealGame(static_cast<std::uint32_t>(number), false);
    withoutPar.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    start = Clock::now();
    const orv::DealtGame dealt = orv::DealGame(static_cast<std::uint32_t>(number));
    withPar.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (dealt.par) ++proven;
    passedOver += static_cast<int>(plain.candidate);
    mostPassedOver = std::max(mostPassedOver, static_cast<int>(plain.candidate));
  }
  char table[1024];
  std::snprintf(table, sizeof table,
                "\nDealing game numbers 1 to %d (target: a deal under 500 ms)\n"
                "deal with its par     median %.1f ms, 90th percentile %.1f ms, slowest %.1f ms\n"
                "deal alone            median %.1f ms, 90th percentile %.1f ms, slowest %.1f ms\n"
                "par proven for %d of %d; candidates passed over: %d in all, at most %d for one number\n",
                count, Percentile(withPar, 0.5), Percentile(withPar, 0.9), Percentile(withPar, 1.0),
                Percentile(withoutPar, 0.5), Percentile(withoutPar, 0.9), Percentile(withoutPar, 1.0), proven, count,
                passedOver, mostPassedOver);
  std::fputs(table, stdout);
  if (const char* path = std::getenv("ORV_SOLVER_TABLE"))
    if (std::FILE* file = std::fopen(path, "a")) {
      std::fputs(table, file);
      std::fclose(file);
    }
  return 0;
}
