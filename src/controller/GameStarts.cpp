/*
 * Chooses the number of a game to start and, separately, deals it. Random, Daily and Typed return
 * only a kind, number and date; Deal then turns these into a full record with opening and par. The
 * number and date sources are replaceable functions, so a caller can fix both.
 */
#include "GameStarts.h"

#include <charconv>
#include <random>
#include <string_view>

#include "Deal.h"
#include "SetAside.h"

namespace orv {

namespace {

constexpr const char* kBadGameNumberBefore = "«";
constexpr const char* kBadGameNumberAfter = "» — не номер игры. Номер игры — целое число от 1 до 999999.";
constexpr const char* kNoGameNumber = "Номер игры не введён. Номер игры — целое число от 1 до 999999.";

// Trims blanks only, so " 42 " gives 42 but a tab is refused.
std::optional<std::uint32_t> ParseGameNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::uint32_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < deal::kFirstNumber || number > deal::kLastNumber) return std::nullopt;
  return number;
}

std::uint32_t AnyGameNumber() {
  std::random_device device;
  // Two draws fill 64 bits, so the remainder is spread almost evenly over the much smaller range.
  const std::uint64_t draw = (std::uint64_t{device()} << 32) | device();
  return deal::kFirstNumber + static_cast<std::uint32_t>(draw % (deal::kLastNumber - deal::kFirstNumber + 1));
}

CivilDate LocalToday() {
  const std::tm local = LocalNow();
  // tm counts years from 1900 and months from 0: 126 and 11 give 2026 and 12.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

GameStarts::GameStarts() : m_nextNumber(AnyGameNumber), m_today(LocalToday) {}

GameStarts::Numbered GameStarts::Random() const { return {StartKind::Random, m_nextNumber(), std::nullopt}; }

GameStarts::Numbered GameStarts::Daily() const {
  // Read once, so the number and the stored date agree even if midnight passes between.
  const CivilDate today = m_today();
  return {StartKind::Daily, deal::DailyNumber(today.year, today.month, today.day), today};
}

std::optional<GameStarts::Numbered> GameStarts::Typed(IBoxes& boxes) const {
  const auto typed = boxes.AskGameNumber(kAskGameNumber);
  if (!typed) return std::nullopt;
  const auto number = ParseGameNumber(*typed);
  if (!number) {
    // Blank input gets its own message, as quoting it would show nothing. Cancelling returned
    // above without a box.
    const bool blank = typed->find_first_not_of(' ') == std::string::npos;
    boxes.ShowInfo(blank ? std::string(kNoGameNumber) : kBadGameNumberBefore + *typed + kBadGameNumberAfter);
    return std::nullopt;
  }
  return Numbered{StartKind::Random, *number, std::nullopt};
}

GameRecord GameStarts::Deal(const Numbered& game) {
  const DealtGame dealt = DealGame(game.number);
  GameRecord record;
  record.kind = game.kind;
  record.number = game.number;
  record.date = game.date;
  record.opening = dealt.opening;
  record.par = dealt.par;
  return record;
}

// Kind and number keep their defaults, Classic and 0.
GameRecord GameStarts::Classic() {
  GameRecord record;
  record.opening = ClassicOpening();
  record.par = kClassicPar;
  return record;
}

}  // namespace orv
