/*
 * Tests the ways a game begins: random, daily, by a typed number, classic, restarted and loaded.
 * The tests work the controller as a player would, with the answers to its boxes set beforehand on
 * the text window, then compare board rows, counts, labels and printed text. The expected board of
 * a numbered game is not written out: it is dealt a second time from the same number and laid in a
 * separate game. Number and date come from replaced sources, so each deal is repeatable.
 */
#include <gtest/gtest.h>

#include "BoardLayout.h"
#include "ControllerFixture.h"
#include "Deal.h"
#include "OrvFile.h"
#include "TempDir.h"

namespace orv::test {
namespace {

// Lays the opening in a game with no controller behind it, so that a dealt board can be compared
// as row texts.
std::vector<std::string> RowsOf(const Opening& opening) {
  Game game;
  game.TakeDelSymbol('X');
  game.NewGame(opening);
  return Rows(game.Board());
}

class GameStarts : public ControllerTest {
protected:
  // The answer is set first because the question is asked inside ControlChanged, which returns
  // only after using it.
  void Choose(Control control, bool yes) {
    window.AnswerConfirm(yes);
    controller.ControlChanged(control);
  }
  void RandomGame(std::uint32_t number) {
    controller.Starts().SetNumberSource([number] { return number; });
    Choose(Control::RandomGameItem, true);
  }
  // Arguments are column, then row: the last cell of the first row and the first cell of the
  // second.
  void RemoveAPair() {
    controller.OnCellSelected(8, 0);
    controller.OnCellSelected(0, 1);
  }
};

TEST_F(GameStarts, ARandomGameDealsItsNumbersBoardAfterTheQuestion) {
  RemoveAPair();
  const auto before = Rows(Game().Board());
  // Printed hands over the output and empties it, so the next call shows only what the choice
  // printed.
  Printed();
  Choose(Control::RandomGameItem, false);
  EXPECT_EQ(Printed(), "confirm: Начать новую игру ? -> no\n");
  EXPECT_EQ(Rows(Game().Board()), before) << "No changes nothing";
  EXPECT_EQ(window.GameLabel(), "классическая");

  RandomGame(424242);
  const DealtGame dealt = DealGame(424242);
  EXPECT_EQ(Rows(Game().Board()), RowsOf(dealt.opening));
  // With the pair still gone this would be 25, so 27 shows that the count was taken afresh.
  EXPECT_EQ(State().LeftCount, 27);
  EXPECT_EQ(State().FillCount, 1);
  EXPECT_EQ(State().Score, 0);
  EXPECT_EQ(window.StatusLineText(), "Создана новая игра.");
  EXPECT_EQ(window.GameLabel(), "случайная № 424242");
  EXPECT_EQ(controller.CurrentGame().Name(), "random 424242");
  EXPECT_EQ(controller.CurrentGame().par, dealt.par);
}

TEST_F(GameStarts, TheDailyGameIsTheDaysNumber) {
  controller.Starts().SetToday([] { return CivilDate{2026, 12, 19}; });
  Choose(Control::DailyGameItem, true);
  const std::uint32_t number = deal::DailyNumber(2026, 12, 19);
  EXPECT_EQ(Rows(Game().Board()), RowsOf(DealGame(number, false).opening));
  EXPECT_EQ(window.GameLabel(), "игра дня 19.12.2026 (№ " + std::to_string(number) + ")");
  EXPECT_EQ(controller.CurrentGame().Name(), "daily 2026-12-19 " + std::to_string(number));
}

// A number typed for "По номеру…" deals that game; anything else is refused
// with a message and changes nothing, the question included.
TEST_F(GameStarts, ATypedNumberDealsItsGameAndAnythingElseIsRefused) {
  RemoveAPair();
  const auto before = Rows(Game().Board());
  // 0 and 1000000 lie just outside the range 1 to 999999, and the last text is too large even for
  // 64 bits.
  for (const char* typed : {"", "  ", "abc", "0", "1000000", "-5", "12x", "4 2", "99999999999999999999"}) {
    SCOPED_TRACE(typed);
    Printed();
    window.AnswerText(typed);
    controller.ControlChanged(Control::NumberedGameItem);
    const std::string printed = Printed();
    // Texts of nothing but spaces get their own message; the others are quoted back exactly as
    // typed.
    const std::string said = std::string(typed).find_first_not_of(' ') == std::string::npos
                                 ? "info: Номер игры не введён."
                                 : "info: «" + std::string(typed) + "» — не номер игры.";
    EXPECT_NE(printed.find(said + " Номер игры — целое число от 1 до 999999."), std::string::npos) << printed;
    EXPECT_EQ(printed.find("confirm:"), std::string::npos);
    EXPECT_EQ(Rows(Game().Board()), before);
  }
  window.AnswerText(std::nullopt);
  controller.ControlChanged(Control::NumberedGameItem);
  EXPECT_EQ(Rows(Game().Board()), before) << "a cancelled box";

  // Spaces around the number are accepted, while the one inside "4 2" was refused.
  window.AnswerText(" 17 ");
  Choose(Control::NumberedGameItem, true);
  EXPECT_EQ(Rows(Game().Board()), RowsOf(DealGame(17, false).opening));
  EXPECT_EQ(window.GameLabel(), "случайная № 17");
}

TEST_F(GameStarts, RestartGoesBackToTheFirstPositionOfTheSameGame) {
  RandomGame(31);
  const auto opening = Rows(Game().Board());
  ASSERT_TRUE(Game().Hint().has_value());
  // Both cells are copied before the first click, so the second click still uses the hint as it
  // was given.
  const auto [a, b] = *Game().Hint();
  controller.OnCellSelected(a.col, a.row);
  controller.OnCellSelected(b.col, b.row);
  // A clock that is not at zero lets the check below see that the restart resets it.
  Clock().Seconds = 30;
  ASSERT_NE(Rows(Game().Board()), opening);

  Choose(Control::RestartItem, false);
  EXPECT_NE(Rows(Game().Board()), opening) << "No keeps the game";
  Choose(Control::RestartItem, true);
  EXPECT_EQ(Rows(Game().Board()), opening);
  EXPECT_EQ(Clock().Text(), "0:00:00");
  EXPECT_EQ(State().Score, 0);
  EXPECT_EQ(window.GameLabel(), "случайная № 31");
  EXPECT_EQ(controller.CurrentGame().pairs, 0) << "a new attempt counts afresh";

  Choose(Control::ClassicGameItem, true);
  RemoveAPair();
  Choose(Control::RestartItem, true);
  EXPECT_EQ(Row(Game().Board(), 0), "1 2 3 4 5 6 7 8 9");
  EXPECT_EQ(window.GameLabel(), "классическая");
}

// A saved game whose beginning the store does not know starts again where it was loaded.
TEST_F(GameStarts, ALoadedGameOfUnknownBeginningRestartsWhereItWasLoaded) {
  TempDir dir;
  const std::string path = dir / "game.Orv";
  RemoveAPair();
  WriteOrvFile(path, Game());
  const auto saved = Rows(Game().Board());
  Harness other;  // another run, with no store: nothing known of the file
  other.window.AnswerFileDialog(path);
  other.controller.ControlChanged(Control::LoadButton);
  EXPECT_EQ(other.window.GameLabel(), "загруженная");
  // Takes the board past the loaded position, so a restart that did nothing could not pass.
  other.controller.OnCellSelected(1, 1);
  other.controller.OnCellSelected(2, 1);
  ASSERT_NE(Rows(other.Game().Board()), saved);
  other.window.AnswerConfirm(true);
  other.controller.ControlChanged(Control::RestartItem);
  EXPECT_EQ(Rows(other.Game().Board()), saved);
  EXPECT_EQ(other.window.GameLabel(), "загруженная");
}

}  // namespace
}  // namespace orv::test
