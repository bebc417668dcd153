#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "GameRecord.h"
#include "IMainWindow.h"

namespace orv {

// Which numbered game each start of the board's menu deals: "Случайная" a number
// of its own choice, "Игра дня" today's, "По номеру…" the one the player types.
// The deal itself waits for "Новая"'s question (Deal).
class GameStarts {
public:
  static inline const char* const kAskGameNumber = "Номер игры (от 1 до 999999):";

  struct Numbered {
    StartKind kind = StartKind::Random;
    std::uint32_t number = 0;
    std::optional<CivilDate> date;
  };

  // By default a random number and the system's local date.
  GameStarts();
  void SetNumberSource(std::function<std::uint32_t()> next) { m_nextNumber = std::move(next); }
  void SetToday(std::function<CivilDate()> today) { m_today = std::move(today); }

  Numbered Random() const;
  Numbered Daily() const;
  // Asks for the number; a text that is none is refused with a box. Nothing then,
  // or when the player cancels.
  std::optional<Numbered> Typed(IBoxes& boxes) const;

  // The game's record, its opening and par dealt.
  static GameRecord Deal(const Numbered& game);
  // The classic start's record.
  static GameRecord Classic();

private:
  std::function<std::uint32_t()> m_nextNumber;
  std::function<CivilDate()> m_today;
};

}  // namespace orv
