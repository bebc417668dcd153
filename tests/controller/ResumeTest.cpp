#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BoardLayout.h"
#include "GameController.h"
#include "TempDir.h"
#include "TextWindow.h"

namespace orv::test {
namespace {

// One run of the window's program: started with a kept-game file, closed with Yes.
struct WindowRun {
  explicit WindowRun(const std::string& resumeFile) {
    window.Attach(controller);
    controller.SetResumeFile(resumeFile);
    controller.StartUp("", {});
  }
  bool Close() {
    window.AnswerConfirm(true);
    return controller.OnCloseRequested();
  }
  std::ostringstream out;
  TextWindow window{out};
  GameController controller{window};
};

class Resume : public ::testing::Test {
protected:
  TempDir dir;
  std::string file = dir / "data/last-game.Orv";
};

TEST_F(Resume, TheGameClosedOnIsTheNextStartsGame) {
  std::vector<std::string> rows;
  {
    WindowRun first(file);
    first.controller.OnCellSelected(8, 0);
    first.controller.OnCellSelected(0, 1);
    first.controller.Game().Clock().Seconds = 42;
    rows = Rows(first.controller.Game().Board());
    ASSERT_TRUE(first.Close());
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  WindowRun second(file);
  EXPECT_EQ(Rows(second.controller.Game().Board()), rows);
  EXPECT_EQ(second.controller.Game().Clock().Seconds, 42);
  EXPECT_EQ(second.window.StatusLineText(), "Игра продолжена.");
  // The kept file holds no count: it is taken from the board, not left at the
  // new game's 27 that start-up made first.
  EXPECT_EQ(second.window.CellsLeftText(), "25");
  EXPECT_EQ(second.out.str().find("error"), std::string::npos);
}

TEST_F(Resume, AnsweringNoKeepsNothingAndAWonGameIsNotResumed) {
  {
    WindowRun first(file);
    first.window.AnswerConfirm(false);
    EXPECT_FALSE(first.controller.OnCloseRequested());
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(first.Close());
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  {
    WindowRun second(file);
    Lay(second.controller.Game(), {"X X X X 5 5 X X X"});
    second.controller.OnCellSelected(4, 0);
    second.controller.OnCellSelected(5, 0);
    ASSERT_EQ(second.controller.Game().State().Status, Status::Won);
    ASSERT_TRUE(second.Close());
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  WindowRun third(file);
  EXPECT_EQ(third.window.StatusLineText(), "Создана новая игра.");
}

TEST_F(Resume, ADamagedKeptGameGivesANewGameWithoutABox) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file, std::ios::binary) << "[header]\r\nnot a number\r\n";
  WindowRun run(file);
  EXPECT_EQ(run.window.StatusLineText(), "Создана новая игра.");
  EXPECT_EQ(run.out.str(), "");
}

TEST_F(Resume, ACommandLineGameComesFirst) {
  {
    WindowRun first(file);
    first.controller.OnCellSelected(8, 0);
    first.controller.OnCellSelected(0, 1);
    ASSERT_TRUE(first.Close());
  }
  std::ostringstream out;
  TextWindow window{out};
  GameController controller{window};
  window.Attach(controller);
  controller.SetResumeFile(file);
  controller.Guard([&] { controller.StartUp("", {dir / "missing.Orv"}); });
  EXPECT_EQ(out.str(), "error: File not found.\n") << "the named game is loaded, not the kept one";
  EXPECT_EQ(controller.Game().Board().Cell(8, 0), CellText('9'));
}

}  // namespace
}  // namespace orv::test
