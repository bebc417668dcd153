#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Opening.h"
#include "TranspositionTable.h"

namespace orv {

// How a game began: the classic start, a numbered deal, the day's deal, or a
// saved game whose beginning is not known.
enum class StartKind { Classic, Random, Daily, Loaded };
inline constexpr StartKind kStartKinds[] = {StartKind::Classic, StartKind::Random, StartKind::Daily, StartKind::Loaded};

// A day as the player's calendar has it.
struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const CivilDate&) const = default;
};
// "2026-12-19"; nothing for any other form or a day the calendar lacks.
std::optional<CivilDate> ParseDate(std::string_view text);
std::string DateText(const CivilDate& date);

// What the game on the board is and what the player has done in it: what the
// statistics count, what "Начать заново" starts again, and what a save or the
// next start carries on.
struct GameRecord {
  StartKind kind = StartKind::Classic;
  std::uint32_t number = 0;        // a random or daily deal's game number
  std::optional<CivilDate> date;   // a daily deal's day
  std::optional<Opening> opening;  // the first position, where known
  std::optional<Cost> par;         // the fewest fills, then pairs, where proven
  bool started = false;            // a pair has gone since this attempt began
  std::int64_t pairs = 0;
  std::int64_t fills = 0;  // "Заполнить еще" chosen
  std::int64_t undos = 0;
  std::int64_t hints = 0;  // both hints

  // For the player: "классическая", "случайная № 424242", "игра дня 19.12.2026 (№ 1234)", "загруженная".
  std::string Label() const;
  // For orvenda-cli: "classic", "random 424242", "daily 2026-12-19 1234", "loaded".
  std::string Name() const;
  // A fresh attempt at the same game: its counts start again.
  GameRecord Again() const;

  // One line of text for the settings store, and back; nothing for a damaged one.
  std::string Text() const;
  static std::optional<GameRecord> FromText(std::string_view text);
};

const char* KindName(StartKind kind);   // "Classic", ... as the store names them
const char* KindLabel(StartKind kind);  // "Классическая", ... as the player reads them

}  // namespace orv
