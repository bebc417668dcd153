/*
 * Checks that the counts, records, options and game numbers shown by the window are kept in a
 * store folder and read back correctly. Each Window is one run of the program: opening another on
 * the same folder acts as the next start, and two open together share the store. Tests play
 * through the controller and read the statistics table by row and column name. Answers to dialogs
 * are set before the control that opens them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BoardLayout.h"
#include "ControllerFixture.h"
#include "FileRegistry.h"
#include "OrvFile.h"
#include "Statistics.h"
#include "TempDir.h"

namespace orv::test {
namespace {

// One run of the window over a store in `folder`, started and ready.
struct Window : Harness {
  // kept: a folder for the game kept for the next start; none for none.
  explicit Window(const std::string& folder, const std::string& kept = {}) : Harness(&store), store(folder) {
    window.printResults = true;
    // Has to come before Start, which already takes up the kept game: a resumed window shows its
    // label with no further call.
    if (!kept.empty()) controller.SetKeptGameFolder(kept);
    Start();
  }
  // Declared after the harness's members, but the harness only keeps a pointer until Start.
  FileRegistry store;

  // Relies on these two cells forming a pair on a new classic board. A repeat on the same board is
  // refused.
  void RemoveAPair() {
    controller.OnCellSelected(8, 0);
    controller.OnCellSelected(0, 1);
  }
  void NewGame(Control control = Control::ClassicGameItem) {
    // Set first, so that a question raised by the control finds its answer ready.
    window.AnswerConfirm(true);
    controller.ControlChanged(control);
  }
  // The statistics window's cell for `row` under `column`.
  std::string Cell(const std::string& row, const std::string& column) {
    const TextTable table = controller.StatisticsTable();
    // An unknown column gives an index one past the last name, and the checked at() below throws
    // if the row has no such cell.
    const auto col = std::find(table.columns.begin(), table.columns.end(), column) - table.columns.begin();
    for (const auto& cells : table.rows)
      if (cells.front() == row) return cells.at(static_cast<std::size_t>(col));
    // Returned as text, so a misspelt row name shows up in the failed comparison.
    return "no row " + row;
  }
};

// Opens no window itself, so a test can choose how many runs share the folder and when each
// begins. GoogleTest builds the fixture anew for each test, so each gets its own directory.
class StatisticsTest : public ::testing::Test {
protected:
  TempDir dir;
  std::string Folder() const { return dir.Path(); }
};

TEST_F(StatisticsTest, AGameCountsAsStartedAtItsFirstPairAndWinsKeepARun) {
  Window run(Folder());
  // A classic game is already open here, but opening it does not count as starting it.
  EXPECT_EQ(run.Cell("Начато", "Всего"), "0");
  run.RemoveAPair();
  run.RemoveAPair();  // refused: the cells are gone; still one start
  EXPECT_EQ(run.Cell("Начато", "Классическая"), "1");
  run.Win();
  EXPECT_EQ(run.Cell("Выиграно", "Классическая"), "1");
  EXPECT_EQ(run.Cell("Побед подряд", "Всего"), "1");
  EXPECT_EQ(run.Cell("Доля побед", "Всего"), "100 %");

  run.NewGame();
  // Winning without an earlier RemoveAPair also counts as a start: this is the second of the three
  // started games at the end.
  run.Win();
  EXPECT_EQ(run.Cell("Лучшая серия", "Классическая"), "2");
  // A started game left for another ends the run, not the best run.
  run.NewGame();
  run.RemoveAPair();
  run.NewGame();
  EXPECT_EQ(run.Cell("Побед подряд", "Всего"), "0");
  EXPECT_EQ(run.Cell("Лучшая серия", "Всего"), "2");
  // Two wins out of three started games are 66.67 percent; the fraction is cut off, not rounded up
  // to 67.
  EXPECT_EQ(run.Cell("Доля побед", "Классическая"), "66 %");
  // A game never started ends nothing.
  run.NewGame();
  EXPECT_EQ(run.Cell("Начато", "Всего"), "3");
}

TEST_F(StatisticsTest, RecordsCountTheUndosAndHintsTheyTook) {
  Window run(Folder());
  run.RemoveAPair();
  run.controller.ControlChanged(Control::UndoItem);
  run.controller.ControlChanged(Control::HintItem);
  run.controller.ControlChanged(Control::HintItem);
  // Written directly instead of ticking 120 times; the record takes its time from these counters.
  // The later new game resets them, so its win at 0:00:00 beats 0:02:00.
  run.Game().Clock().Minutes = 2;
  run.Win();
  EXPECT_EQ(run.Cell("Самая быстрая победа", "Классическая"), "0:02:00 (отмен: 1, подсказок: 2)");
  EXPECT_EQ(run.Cell("Меньше всего заполнений", "Всего"), "0 (отмен: 1, подсказок: 2)");
  EXPECT_NE(run.controller.LastResult().find("Помощь: отмен: 1, подсказок: 2"), std::string::npos);

  // A quicker win without help is the new record, and the result says so.
  run.NewGame();
  run.Win();
  EXPECT_EQ(run.Cell("Самая быстрая победа", "Классическая"), "0:00:00");
  EXPECT_NE(run.controller.LastResult().find("Новый рекорд: самая быстрая победа."), std::string::npos)
      << run.controller.LastResult();
}

TEST_F(StatisticsTest, StatisticsSurviveTheNextStartAndASecondWindow) {
  {
    Window first(Folder());
    // Both windows are open before either counts a game. If each wrote back totals remembered from
    // its own start, the later one would overwrite the other and leave 1 instead of 2.
    Window second(Folder());
    first.RemoveAPair();
    second.RemoveAPair();
    second.Win();
    first.Win();
    EXPECT_EQ(first.Cell("Начато", "Всего"), "2") << "each window counts the other's games";
    EXPECT_EQ(second.Cell("Выиграно", "Всего"), "2");
    // The run of wins is shared as well: one win in each window makes two in a row.
    EXPECT_EQ(second.Cell("Побед подряд", "Классическая"), "2");
  }
  Window next(Folder());
  EXPECT_EQ(next.Cell("Начато", "Классическая"), "2");
  EXPECT_EQ(next.Cell("Выиграно", "Классическая"), "2");
}

TEST_F(StatisticsTest, ADamagedValueCountsAsZeroIsToldOnceAndNothingElseIsLost) {
  {
    Window first(Folder());
    first.RemoveAPair();
    first.Win();
    // An option changed from its stored neighbour's point of view: it shows later that one
    // unreadable value does not cost the others in the same file.
    first.window.SetChecked(Option::AutoDelete, false);
    first.window.AnswerConfirm(true);
    ASSERT_TRUE(first.controller.OnCloseRequested());
  }
  const std::string file = Folder() + "/HKEY_CURRENT_USER.reg";
  std::string text;
  {
    // Binary mode keeps the line ends as they are, so the rewritten file differs in the one value
    // alone.
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string won = "\"ClassicWon\"=\"1\"";
  // Stops here if the text is absent, since replace() would throw on the position npos.
  ASSERT_NE(text.find(won), std::string::npos) << text;
  text.replace(text.find(won), won.size(), "\"ClassicWon\"=\"один\"");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next window opens the store.
  std::ofstream(file, std::ios::binary) << text;

  Window next(Folder());
  // Drops the start-up output. The message expected below therefore has to come from reading the
  // table.
  next.Printed();
  EXPECT_EQ(next.Cell("Выиграно", "Классическая"), "0");
  EXPECT_EQ(next.Cell("Начато", "Классическая"), "1");
  EXPECT_FALSE(next.window.Checked(Option::AutoDelete)) << "the settings beside it stay";
  EXPECT_TRUE(IsOneInfoBox(next.Printed(), "«ClassicWon» не читается как число и считается нулём"));
  EXPECT_EQ(next.Cell("Выиграно", "Классическая"), "0");
  EXPECT_EQ(next.Printed(), "") << "told once";
  next.RemoveAPair();
  next.Win();
  // The unreadable value counted as 0, so this win stores 1 in its place.
  EXPECT_EQ(next.Cell("Выиграно", "Классическая"), "1");
}

TEST_F(StatisticsTest, ResetAsksFirst) {
  Window run(Folder());
  run.RemoveAPair();
  run.Printed();
  // Two answers are needed: true here asks for the reset in the statistics window, and the next
  // one replies to the confirmation that follows.
  run.window.AnswerStatistics(true);
  run.window.AnswerConfirm(false);
  run.controller.ControlChanged(Control::StatisticsItem);
  std::string printed = run.Printed();
  EXPECT_NE(printed.find("confirm: Сбросить статистику? Все счётчики и рекорды будут удалены без возврата. -> no"),
            std::string::npos)
      << printed;
  EXPECT_EQ(run.Cell("Начато", "Всего"), "1");

  run.window.AnswerStatistics(true);
  run.window.AnswerConfirm(true);
  run.controller.ControlChanged(Control::StatisticsItem);
  EXPECT_EQ(run.window.ShownStatistics().rows.front().at(1), "0") << "the window shows the reset table";
  // A new run on the same folder reads 0, so the reset reached the store and not just the open
  // window.
  EXPECT_EQ(Window(Folder()).Cell("Начато", "Всего"), "0");
}

// The result follows the congratulations; "never again" turns it off for good.
TEST_F(StatisticsTest, TheResultAfterAWinCanBeTurnedOff) {
  {
    Window run(Folder());
    run.RemoveAPair();
    run.Printed();
    // The answer true stands for "never again", so this win still shows its result and later ones
    // do not.
    run.window.AnswerResult(true);
    run.Win();
    const std::string printed = run.Printed();
    const auto congratulations = printed.find("window: Поздравляю!!!");
    const auto result = printed.find("result: Партия: классическая");
    ASSERT_NE(result, std::string::npos) << printed;
    // Also fails when the congratulation is missing, because npos is larger than any position
    // found.
    EXPECT_LT(congratulations, result);
    EXPECT_NE(printed.find("result: Меньше всего возможно: пар 25, заполнений 1"), std::string::npos) << printed;
    run.NewGame();
    run.Win();
    EXPECT_EQ(run.Printed().find("result:"), std::string::npos);
  }
  Window next(Folder());
  next.Win();
  EXPECT_EQ(next.Printed().find("result:"), std::string::npos) << "the option is stored";
  // Turning the option off stops the showing; the text of the last result is still made.
  EXPECT_FALSE(next.controller.LastResult().empty());
}

// A random game saved and loaded again, or kept for the next start, goes on
// as the same game though the file holds nothing of it.
TEST_F(StatisticsTest, ASavedOrKeptRandomGameKeepsItsNumber) {
  const std::string path = dir / "random.Orv";
  const std::string kept = dir / "kept";
  {
    Window run(Folder(), kept);
    // Fixes the number before the random game is asked for, so the labels below can be compared
    // with 4242.
    run.controller.Starts().SetNumberSource([] { return 4242u; });
    run.NewGame(Control::RandomGameItem);
    run.window.AnswerFileDialog(path);
    run.controller.ControlChanged(Control::SaveButton);
    run.window.AnswerConfirm(true);
    // Closing puts the game into the kept folder, a second way to the same game beside the file
    // saved above.
    ASSERT_TRUE(run.controller.OnCloseRequested());
  }
  Window resumed(Folder(), kept);
  EXPECT_EQ(resumed.window.GameLabel(), "случайная № 4242");
  EXPECT_EQ(resumed.controller.CurrentGame().Name(), "random 4242");

  // Has no kept folder, so the number it shows comes by way of the loaded file.
  Window loader(Folder());
  loader.window.AnswerFileDialog(path);
  loader.controller.ControlChanged(Control::LoadButton);
  EXPECT_EQ(loader.window.GameLabel(), "случайная № 4242");

  // The same file changed by hand is another game.
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The byte after the first line end begins the second line. The path stays the same, so the lost
  // number shows that a game is known by its contents, not by its file name.
  bytes[bytes.find("\r\n") + 2] = '7';  // the first number line
  std::ofstream(path, std::ios::binary) << bytes;
  loader.window.AnswerFileDialog(path);
  loader.controller.ControlChanged(Control::LoadButton);
  EXPECT_EQ(loader.window.GameLabel(), "загруженная");
}

}  // namespace
}  // namespace orv::test
