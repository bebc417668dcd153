#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "BoardLayout.h"
#include "ControllerFixture.h"
#include "FileSizeLimit.h"
#include "GameController.h"
#include "OrvFile.h"
#include "TempDir.h"
#include "TextWindow.h"


namespace orv::test {
namespace {

// One run of the window's program: started with a folder for kept games, closed with Yes.
struct WindowRun : Harness {
  explicit WindowRun(const std::string& folder, const std::vector<std::string>& args = {})
      : Harness(static_cast<IRegistry*>(nullptr)) {
    controller.SetKeptGameFolder(folder);
    Start("", args);
  }
  bool Close() {
    window.AnswerConfirm(true);
    return controller.OnCloseRequested();
  }
  // The pair (8, 0) and (0, 1) of a new game: a 9 and a 1, neighbours in reading order.
  void RemoveAPair() {
    controller.OnCellSelected(8, 0);
    controller.OnCellSelected(0, 1);
  }
};

class Resume : public ::testing::Test {
protected:
  TempDir dir;
  std::string folder = dir / "data";
  std::string file = dir / "data/last-game.Orv";

  std::vector<std::string> Files() const { return TempDir::NamesIn(folder); }
  // The .Orv files in the folder other than the kept games' own.
  std::vector<std::string> SetAside() const {
    std::vector<std::string> names;
    for (const std::string& name : Files())
      if (name.ends_with(".Orv") && name.starts_with("last-game-20")) names.push_back(name);
    return names;
  }
};

TEST_F(Resume, TheGameClosedOnIsTheNextStartsGame) {
  std::vector<std::string> rows;
  {
    WindowRun first(folder);
    first.RemoveAPair();
    first.controller.Game().Clock().Seconds = 42;
    rows = Rows(first.controller.Game().Board());
    ASSERT_TRUE(first.Close());
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  WindowRun second(folder);
  EXPECT_EQ(Rows(second.controller.Game().Board()), rows);
  EXPECT_EQ(second.controller.Game().Clock().Seconds, 42);
  EXPECT_EQ(second.window.StatusLineText(), "Игра продолжена.");
  // The kept file holds no count: it is taken from the board, not left at the
  // new game's 27 that start-up made first.
  EXPECT_EQ(second.window.LeftCountText(), "25");
  EXPECT_EQ(second.out.str(), "");
}

TEST_F(Resume, AnsweringNoKeepsNothingAndAWonGameIsNotResumed) {
  {
    WindowRun first(folder);
    first.window.AnswerConfirm(false);
    EXPECT_FALSE(first.controller.OnCloseRequested());
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(first.Close());
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  {
    WindowRun second(folder);
    Lay(second.controller.Game(), {"X X X X 5 5 X X X"});
    second.controller.OnCellSelected(4, 0);
    second.controller.OnCellSelected(5, 0);
    ASSERT_EQ(second.controller.Game().State().Status, Status::Won);
    ASSERT_TRUE(second.Close());
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  WindowRun third(folder);
  EXPECT_EQ(third.window.StatusLineText(), "Создана новая игра.");
}

// Each change does not put the keep off again: a player who never stops moving
// is kept all the same, two seconds after the first change not yet kept.
TEST_F(Resume, TheGameIsKeptTwoSecondsAfterItsFirstUnkeptChange) {
  WindowRun run(folder);
  EXPECT_EQ(run.window.KeepTimerMs(), 0) << "start-up's own game is not written again";
  run.controller.OnCellSelected(8, 0);
  EXPECT_EQ(run.window.KeepTimerMs(), 0) << "a first click changes no cell";
  run.controller.OnCellSelected(0, 1);
  ASSERT_EQ(run.window.KeepTimerMs(), GameKeeper::kDelayMs);

  // More changes while the timer runs: it is not started again.
  run.window.StopKeepTimer();
  run.controller.OnCellSelected(8, 1);
  run.controller.OnCellSelected(1, 1);
  EXPECT_EQ(run.window.KeepTimerMs(), 0);

  run.window.FireKeepTimer();
  EXPECT_EQ(ReadTestFile(file), FormatOrv(run.controller.Game()));
  run.controller.ControlChanged(Control::FillMoreItem);
  EXPECT_EQ(run.window.KeepTimerMs(), GameKeeper::kDelayMs) << "the next change starts it afresh";

  // A large game waits longer before its larger write.
  Lay(run.controller.Game(), std::vector<std::string>(100'000, "1 2 3 4 5 6 7 8 9"));
  EXPECT_GE(run.controller.Keeper()->DelayMs(), GameKeeper::kDelayMs + 900);
  EXPECT_EQ(run.out.str(), "");
}

TEST_F(Resume, ADamagedKeptGameIsMovedAsideNotOverwritten) {
  std::filesystem::create_directories(folder);
  const std::string damaged = "[header]\r\nnot a number\r\n";
  WriteTestFile(file, damaged);
  WindowRun run(folder);
  EXPECT_EQ(run.window.StatusLineText(), "Создана новая игра.");
  const std::vector<std::string> aside = SetAside();
  ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(Files());
  EXPECT_TRUE(aside[0].ends_with("-damaged.Orv")) << aside[0];
  EXPECT_EQ(ReadTestFile(folder + "/" + aside[0]), damaged);
  const std::string told = run.Printed();
  EXPECT_NE(told.find("info: Игру, сохранённую прошлым запуском, загрузить не удалось: 'not a number' is not a valid "
                      "integer value. Файл перенесён: "),
            std::string::npos)
      << told;
  EXPECT_NE(told.find(aside[0]), std::string::npos) << "the player is told where it went";

  // The new game is kept as usual; the damaged file stays as it was.
  run.RemoveAPair();
  run.window.FireKeepTimer();
  EXPECT_EQ(ReadTestFile(file), FormatOrv(run.controller.Game()));
  EXPECT_EQ(ReadTestFile(folder + "/" + aside[0]), damaged);
}

TEST_F(Resume, ACommandLineGameComesFirstAndTheKeptOneWaits) {
  std::string kept;
  {
    WindowRun first(folder);
    first.RemoveAPair();
    ASSERT_TRUE(first.Close());
    kept = ReadTestFile(file);
  }
  {
    WindowRun named(folder, {dir / "missing.Orv"});
    EXPECT_EQ(named.Printed(), "error: File not found.\n") << "the named game is loaded, not the kept one";
    EXPECT_EQ(named.controller.Game().Board().Cell(8, 0), CellText('9'));
    named.controller.OnCellSelected(0, 0);
    named.controller.OnCellSelected(0, 1);
    ASSERT_TRUE(named.Close());
    EXPECT_EQ(ReadTestFile(file), kept) << "the kept game is not written over";
  }
  // The next start plays on from the newer game and says where the older one is.
  WindowRun next(folder);
  EXPECT_EQ(next.controller.Game().Board().Cell(0, 0), CellText('X'));
  EXPECT_EQ(SetAside().size(), 1u);
  EXPECT_NE(next.Printed().find("info: Игра другого окна сохранена в файле "), std::string::npos);
}

// Two windows at once each keep a game of their own; both survive either order
// of closing, and the next start plays on from the one closed last.
TEST_F(Resume, TwoWindowsKeepTwoGames) {
  for (const bool firstClosesFirst : {true, false}) {
    SCOPED_TRACE(firstClosesFirst ? "first closes first" : "second closes first");
    std::filesystem::remove_all(folder);
    std::string firstGame, secondGame;
    {
      WindowRun first(folder);
      WindowRun second(folder);
      first.RemoveAPair();
      second.controller.OnCellSelected(0, 0);
      second.controller.OnCellSelected(0, 1);
      first.window.FireKeepTimer();
      second.window.FireKeepTimer();
      EXPECT_NE(first.controller.Keeper()->Files().File(), second.controller.Keeper()->Files().File());
      firstGame = FormatOrv(first.controller.Game());
      secondGame = FormatOrv(second.controller.Game());
      WindowRun& early = firstClosesFirst ? first : second;
      WindowRun& late = firstClosesFirst ? second : first;
      ASSERT_TRUE(early.Close());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // file times tell which is newer
      ASSERT_TRUE(late.Close());
    }
    WindowRun next(folder);
    const std::string lastClosed = firstClosesFirst ? secondGame : firstGame;
    const std::string other = firstClosesFirst ? firstGame : secondGame;
    EXPECT_EQ(FormatOrv(next.controller.Game()), lastClosed) << "the game closed last";
    const std::vector<std::string> aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadTestFile(folder + "/" + aside[0]), other);
    EXPECT_NE(next.Printed().find(aside[0]), std::string::npos) << "the player is told where the other is";
  }
}

#ifndef _WIN32
TEST_F(Resume, AFailedKeepIsToldOnceAndTheNextStartSaysItsGameIsOlder) {
  std::string keptBefore;
  {
    WindowRun run(folder);
    run.RemoveAPair();
    run.window.FireKeepTimer();
    keptBefore = ReadTestFile(file);
    {
      FileSizeLimit full(64);
      run.controller.OnCellSelected(0, 0);
      run.controller.OnCellSelected(0, 1);
      run.window.FireKeepTimer();
      EXPECT_EQ(run.Printed(), "info: Игру не удалось сохранить для следующего запуска в файл " +
                                   run.controller.Keeper()->Files().File() +
                                   ": диск заполнен. Чтобы не потерять её, сохраните игру кнопкой «Сохранить» в "
                                   "другое место.\n");
      run.controller.OnCellSelected(8, 1);
      run.controller.OnCellSelected(1, 1);
      run.window.FireKeepTimer();
      EXPECT_EQ(run.Printed(), "") << "told once for the same failure";

      run.window.AnswerConfirm(true);
      run.window.AnswerConfirm(false);
      EXPECT_FALSE(run.controller.OnCloseRequested()) << "No keeps the window open to save elsewhere";
      EXPECT_NE(run.Printed().find("confirm: Игру не удалось сохранить для следующего запуска: диск заполнен. "
                                   "Закрыть игру без сохранения? -> no"),
                std::string::npos);
      run.window.AnswerConfirm(true);
      run.window.AnswerConfirm(true);
      EXPECT_TRUE(run.controller.OnCloseRequested());
    }
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(ReadTestFile(dir / "data/last-game.older.Orv"), keptBefore) << "the older game is still there";

  WindowRun next(folder);
  EXPECT_EQ(FormatOrv(next.controller.Game()), keptBefore);
  EXPECT_NE(next.Printed().find("info: Игра продолжена с более ранней позиции"), std::string::npos)
      << "an older game is not passed off as the one closed on";
  next.controller.OnCellSelected(8, 1);
  next.controller.OnCellSelected(1, 1);
  next.window.FireKeepTimer();
  EXPECT_EQ(Files(), (std::vector<std::string>{".last-game.lock", "last-game.Orv"})) << "a keep that works ends it";
}
#endif

}  // namespace
}  // namespace orv::test
