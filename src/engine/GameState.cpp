/*
 * Gives the fixed text for each game status; None, or a value outside the enum, gives an empty
 * view, and the others view string literals, which outlive any caller.
 */
#include "GameState.h"

namespace orv {

std::string_view StatusText(Status status) {
  switch (status) {
    case Status::None: return {};
    case Status::NewGame: return "Создана новая игра.";
    case Status::Added: return "Добавлено.";
    case Status::AwaitingSecond: return "Ожидание второго клика...";
    case Status::Refused: return "Невозможно удалить.";
    case Status::Removed: return "Удалено.";
    case Status::Won: return "ПОЗДРАВЛЯЮ ВЫ ВЫИГРАЛИ!!!";
    case Status::Resumed: return "Игра продолжена.";
  }
  return {};
}

}  // namespace orv
