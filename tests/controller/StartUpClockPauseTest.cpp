#include "ControllerFixture.h"

namespace orv::test {
namespace {

using StartUp = ControllerTest;

TEST_F(StartUp, WindowOpensOnANewRunningGame) {
  EXPECT_EQ(Printed(), "") << "no question at start-up";
  EXPECT_EQ(window.Caption(), "ОРВЕНДА.  версия:1.0");
  EXPECT_TRUE(window.ClockRunning());
  EXPECT_FALSE(window.CoverVisible());
  EXPECT_TRUE(window.GridVisible());
  EXPECT_EQ(window.Picture(), PlayPausePicture::Play);
  EXPECT_TRUE(State().Playing);
  EXPECT_FALSE(State().QuietNew);
  EXPECT_EQ(State().DelSymbol, CellText('X'));
  EXPECT_EQ(window.ZoomPosition(), 24);
  EXPECT_EQ(window.GridColWidth(), 24);
  EXPECT_EQ(window.GridRowHeight(), 24);
  EXPECT_EQ(window.GridFont().size, 17) << "the zoom nudge at 24 sets the font from the zoom";
  EXPECT_EQ(window.GridFont().name, "Arial");
  EXPECT_EQ(window.GridColor(), 0x00E4E4E4);
  EXPECT_EQ(window.SwatchColor(), 0x00E4E4E4);
  EXPECT_EQ(window.FillCountText(), "1");
  EXPECT_EQ(window.CellsLeftText(), "27");
  EXPECT_EQ(window.ClockText(), "0:00:00");
  EXPECT_EQ(window.StatusLineText(), "Создана новая игра.");
  EXPECT_EQ(window.RemovalSymbolText(), "X");
  EXPECT_EQ(window.ScoreText(), "0");
  EXPECT_EQ(Game().Board().RowCount(), 3);
}

TEST_F(StartUp, NewGameFromTheButtonAsks) {
  window.AnswerConfirm(false);
  controller.NewGame();
  EXPECT_EQ(Printed(), "confirm: Начать новую игру ? -> no\n");
}

struct TickCase {
  int hours, minutes, seconds;
  int ticks;
  const char* label;
  int hoursAfter, minutesAfter, secondsAfter;
};

TEST_F(ControllerTest, ClockTicksAndLabel) {
  const std::vector<TickCase> cases = {
      {0, 0, 0, 1, "0:00:01", 0, 0, 1},
      {0, 0, 0, 59, "0:00:59", 0, 0, 59},
      {0, 0, 0, 60, "0:01:00", 0, 1, 0},
      {0, 0, 0, 3600, "1:00:00", 1, 0, 0},
      {0, 9, 8, 1, "0:09:09", 0, 9, 9},
      {9, 59, 59, 1, "10:00:00", 10, 0, 0},
      {99, 59, 59, 1, "100:00:00", 100, 0, 0},
      // Loaded counters past 59 never equal 60 again and count on.
      {0, 0, 61, 1, "0:00:62", 0, 0, 62},
      {0, 0, 60, 2, "0:00:62", 0, 0, 62},
      {0, 61, 0, 1, "0:61:01", 0, 61, 1},
      // Minutes of exactly 60 wrap at the first tick, whatever the seconds do.
      {0, 60, 5, 1, "1:00:06", 1, 0, 6},
      {2, 59, 59, 1, "3:00:00", 3, 0, 0},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hours << ":" << c.minutes << ":" << c.seconds << " + " << c.ticks);
    State().Hours = c.hours;
    State().Minutes = c.minutes;
    State().Seconds = c.seconds;
    for (int i = 0; i < c.ticks; ++i) controller.OnClockTick();
    EXPECT_EQ(window.ClockText(), c.label);
    EXPECT_EQ(State().Hours, c.hoursAfter);
    EXPECT_EQ(State().Minutes, c.minutesAfter);
    EXPECT_EQ(State().Seconds, c.secondsAfter);
  }
}

TEST_F(ControllerTest, NewGameKeepsTheLabelUntilTheNextTick) {
  for (int i = 0; i < 5; ++i) controller.OnClockTick();
  window.AnswerConfirm(true);
  controller.NewGame();
  EXPECT_EQ(window.ClockText(), "0:00:05");
  EXPECT_EQ(State().Seconds, 0);
  controller.OnClockTick();
  EXPECT_EQ(window.ClockText(), "0:00:01");
}

// Playing, the clock, the grid, the cover and the button's picture together.
struct PauseState {
  bool playing, clock, grid, cover;
  PlayPausePicture picture;
  bool operator==(const PauseState&) const = default;
};

void PrintTo(const PauseState& s, std::ostream* os) {
  *os << "{playing " << s.playing << ", clock " << s.clock << ", grid " << s.grid << ", cover " << s.cover
      << ", picture " << (s.picture == PlayPausePicture::Play ? "Play" : "Pause") << "}";
}

constexpr PauseState kRunning{true, true, true, false, PlayPausePicture::Play};
constexpr PauseState kPaused{false, false, false, true, PlayPausePicture::Pause};
constexpr PauseState kWon{true, false, false, false, PlayPausePicture::Play};
constexpr PauseState kStoppedAfterNewGame{true, false, true, false, PlayPausePicture::Play};
constexpr PauseState kPausedBoardShown{false, false, true, true, PlayPausePicture::Pause};

PauseState Now(Harness& h) {
  return {h.State().Playing, h.window.ClockRunning(), h.window.GridVisible(), h.window.CoverVisible(),
          h.window.Picture()};
}

void RunEvent(Harness& h, const std::string& event) {
  if (event == "pause") {
    h.controller.OnPauseClicked();
  } else if (event == "new") {
    h.NewGameAnswered(true);
  } else {
    ASSERT_TRUE(h.window.GridVisible()) << "a hidden board takes no clicks";
    h.Win();
    ASSERT_EQ(h.State().StatusText, "ПОЗДРАВЛЯЮ ВЫ ВЫИГРАЛИ!!!");
  }
}

TEST(PauseStates, EventsLeadThroughTheFiveStates) {
  struct Case {
    std::vector<std::string> events;
    PauseState state;
  };
  const std::vector<Case> cases = {
      {{}, kRunning},
      {{"pause"}, kPaused},
      {{"pause", "pause"}, kRunning},
      {{"new"}, kRunning},
      {{"win"}, kWon},
      {{"win", "pause"}, kPaused},
      {{"win", "new"}, kStoppedAfterNewGame},
      {{"win", "new", "new"}, kStoppedAfterNewGame},
      {{"win", "new", "pause"}, kPaused},
      {{"win", "new", "pause", "pause"}, kRunning},
      {{"win", "new", "win"}, kWon},
      {{"pause", "new"}, kPausedBoardShown},
      {{"pause", "new", "new"}, kPausedBoardShown},
      {{"pause", "new", "pause"}, kRunning},
      {{"pause", "new", "win"}, kPaused},
  };
  for (const Case& c : cases) {
    std::string trace = "start-up";
    for (const auto& e : c.events) trace += ", " + e;
    SCOPED_TRACE(trace);
    Harness h;
    for (const auto& e : c.events) RunEvent(h, e);
    EXPECT_EQ(Now(h), c.state);
  }
}

TEST_F(ControllerTest, WinKeepsTheTimeAndResumingCountsFromTheResetCounters) {
  for (int i = 0; i < 7; ++i) controller.OnClockTick();
  Win();
  EXPECT_EQ(window.ClockText(), "0:00:07");
  EXPECT_EQ(Printed(), "window: Поздравляю!!!\n");
  NewGameAnswered(true);
  EXPECT_EQ(window.ClockText(), "0:00:07");
  controller.OnPauseClicked();
  EXPECT_TRUE(window.CoverVisible());
  controller.OnPauseClicked();
  ASSERT_TRUE(window.ClockRunning());
  controller.OnClockTick();
  EXPECT_EQ(window.ClockText(), "0:00:01");
}

TEST_F(ControllerTest, ResumingAfterAWinShowsTheBoardAndTheNextClickWinsAgain) {
  Win();
  controller.OnPauseClicked();
  controller.OnPauseClicked();
  ASSERT_TRUE(window.GridVisible());
  Printed();
  controller.OnCellSelected(0, 0);
  EXPECT_EQ(Printed(), "window: Поздравляю!!!\n");
  EXPECT_FALSE(window.GridVisible());
  EXPECT_FALSE(window.ClockRunning());
}

}  // namespace
}  // namespace orv::test
