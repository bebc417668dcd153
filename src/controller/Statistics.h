#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameRecord.h"
#include "Registry.h"

namespace orv {

// A record and how it was won: the undos and hints it took are counted, not forbidden.
struct RecordMark {
  std::int64_t value = 0;
  std::int64_t undos = 0;
  std::int64_t hints = 0;
  bool operator==(const RecordMark&) const = default;
};

struct KindStatistics {
  std::int64_t started = 0;
  std::int64_t won = 0;
  std::int64_t run = 0;  // wins in a row, up to now
  std::int64_t bestRun = 0;
  std::optional<RecordMark> bestScore;     // of a win
  std::optional<RecordMark> shortestTime;  // seconds
  std::optional<RecordMark> fewestFills;
  bool operator==(const KindStatistics&) const = default;
};

enum class RecordKind { BestScore, ShortestTime, FewestFills };

// What a win brings to the statistics.
struct WinFacts {
  std::int64_t score = 0;
  std::int64_t seconds = 0;
  std::int64_t fills = 0;
  std::int64_t undos = 0;
  std::int64_t hints = 0;
};

// The player's statistics, per kind of start and in all, kept in the settings
// store under "SOFTWARE\Orvenda\Statistics". Every change reads the values as
// the store holds them then and writes them back under its lock, so two
// windows both count. A value that does not read as a number counts as zero,
// and is named once (TakeDamaged); the values beside it stay.
class Statistics {
public:
  static constexpr const char* kKey = "SOFTWARE\\Orvenda\\Statistics";

  struct Table {
    KindStatistics all;
    std::array<KindStatistics, std::size(kStartKinds)> kinds;
    const KindStatistics& Of(StartKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }
  };

  // registry: the store; none (orvenda-cli) for statistics of this run only.
  explicit Statistics(IRegistry* registry) : m_registry(registry) {}

  Table Read();
  StoreFault Started(StartKind kind);
  // A started game left without a win: the run of wins ends.
  StoreFault Lost(StartKind kind);
  // `broken`: the records of the kind this win betters (none for a kind's first win).
  StoreFault Won(StartKind kind, const WinFacts& win, std::vector<RecordKind>& broken);
  StoreFault Reset();

  // Values that read as no number since the last call, each named once a run.
  std::vector<std::string> TakeDamaged();

private:
  // Runs `change` over the kind's values and the totals, as the store holds them now.
  StoreFault Change(StartKind kind, const std::function<void(KindStatistics& kind, KindStatistics& all)>& change);
  KindStatistics Parse(const std::string& prefix, IRegistry::Values& values);

  IRegistry* m_registry;
  IRegistry::Values m_memory;  // without a store
  std::set<std::string> m_damagedTold;
  std::vector<std::string> m_damaged;
};

}  // namespace orv
