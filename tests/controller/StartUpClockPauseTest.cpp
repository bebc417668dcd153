/*
 * Drives a controller through its window and checks start-up, the clock, and how pausing, winning
 * and new games switch the clock, board and cover. Each check acts through the controller, then
 * reads back what the window shows beside the session and clock counters, because label and
 * counters can differ. Answers to questions are set before the action that asks them. Printed()
 * hands over the dialog text gathered so far and empties it, so a later call sees just what came
 * after.
 */
#include "ControllerFixture.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace orv::test {
namespace {

using StartUp = ControllerTest;

TEST_F(StartUp, WindowOpensOnANewRunningGame) {
  EXPECT_EQ(Printed(), "") << "no question at start-up";
  EXPECT_EQ(window.Caption(), "ОРВЕНДА.  версия:1.0");
  EXPECT_TRUE(window.ClockRunning());
  EXPECT_FALSE(window.CoverVisible());
  EXPECT_TRUE(window.BoardVisible());
  // The picture names the present state, not what a click would do: Play while the game runs,
  // Pause while it is paused.
  EXPECT_EQ(window.Picture(), PlayPausePicture::Play);
  EXPECT_TRUE(Session().Playing);
  EXPECT_FALSE(Session().QuietNew);
  EXPECT_EQ(State().DelSymbol, CellText('X'));
  EXPECT_EQ(window.ZoomPosition(), 24);
  EXPECT_EQ(window.BoardColumnWidth(), 24);
  EXPECT_EQ(window.BoardRowHeight(), 24);
  EXPECT_EQ(window.BoardFont().size, 17) << "the zoom nudge at 24 sets the font from the zoom";
  EXPECT_EQ(window.BoardFont().name, "Arial");
  EXPECT_EQ(window.BoardColor(), 0x00E4E4E4);
  EXPECT_EQ(window.SwatchColor(), 0x00E4E4E4);
  EXPECT_EQ(window.FillCountText(), "1");
  EXPECT_EQ(window.LeftCountText(), "27");
  EXPECT_EQ(window.ClockText(), "0:00:00");
  EXPECT_EQ(window.StatusLineText(), "Создана новая игра.");
  EXPECT_EQ(window.DelSymbolText(), "X");
  EXPECT_EQ(window.ScoreText(), "0");
  EXPECT_EQ(Game().Board().RowCount(), 3);
}

// Start-up makes a game without asking, but the button asks first. The answer has to be set before
// the click, as the question is put and answered inside it.
TEST_F(StartUp, NewGameFromTheButtonAsks) {
  window.AnswerConfirm(false);
  controller.OnNewGameClicked();
  EXPECT_EQ(Printed(), "confirm: Начать новую игру ? -> no\n");
}

// Counters to start from, the number of single ticks, then the label and counters expected
// afterwards.
struct TickCase {
  int hours, minutes, seconds;
  int ticks;
  const char* label;
  int hoursAfter, minutesAfter, secondsAfter;
};

// Seconds are compared with 60 after they are raised, so a start at 60 becomes 61 and misses the
// carry. Minutes are compared on each tick even when no second carries: 0:60:05 becomes 1:00:06 in
// one tick, while 0:61:00 just goes to 0:61:01.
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
    // The counters are written directly and the label keeps the previous case's text, so the
    // expected label has to come from the ticks.
    Clock().Hours = c.hours;
    Clock().Minutes = c.minutes;
    Clock().Seconds = c.seconds;
    for (int i = 0; i < c.ticks; ++i) controller.OnClockTick();
    EXPECT_EQ(window.ClockText(), c.label);
    EXPECT_EQ(Clock().Hours, c.hoursAfter);
    EXPECT_EQ(Clock().Minutes, c.minutesAfter);
    EXPECT_EQ(Clock().Seconds, c.secondsAfter);
  }
}

// Counters and label compared as one value, so a right count with a stale label still fails. The
// 32-bit fields match the wrap-around the tests below expect.
struct ClockReading {
  std::int32_t hours, minutes, seconds;
  std::string label;
  bool operator==(const ClockReading&) const = default;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of ClockReading. It
// serves both failure messages and the PrintToString calls in the traces.
void PrintTo(const ClockReading& c, std::ostream* os) {
  *os << c.hours << " " << c.minutes << " " << c.seconds << " \"" << c.label << "\"";
}

class ClockTest : public ControllerTest {
protected:
  // Puts back the label as well as the counters, since zero ticks must leave the old text
  // standing.
  void Set(const ClockReading& c) {
    Clock().Hours = c.hours;
    Clock().Minutes = c.minutes;
    Clock().Seconds = c.seconds;
    window.SetClockText(c.label);
  }
  ClockReading Now() { return {Clock().Hours, Clock().Minutes, Clock().Seconds, window.ClockText()}; }
  // Starts from the given reading on each call, so results do not depend on what ran before on the
  // same controller.
  ClockReading AtOnce(const ClockReading& start, std::uint64_t ticks) {
    Set(start);
    controller.ClockTicks(ticks);
    return Now();
  }
};

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Any count of ticks at once leaves the clock and its label as one tick at a time would.
TEST_F(ClockTest, ManyTicksAtOnceCountAsOneAtATime) {
  // The label "before" is one the clock would not write: it must survive zero ticks and be
  // replaced from the first tick on. The starts cover carries about to happen, counters already at
  // or past 60, values next to the 32-bit limit and negative ones.
  const std::vector<ClockReading> starts = {
      {0, 0, 0, "before"},     {0, 59, 59, "before"},     {7, 12, 30, "before"},  {0, 0, 61, "before"},
      {0, 0, 60, "before"},    {0, 60, 0, "before"},      {0, 60, 59, "before"},  {0, 61, 0, "before"},
      {0, 61, 59, "before"},   {kMax, 59, 58, "before"},  {0, 59, kMax - 1, "before"},
      {0, kMax, 59, "before"}, {-3, -2, -1, "before"},
  };
  for (const ClockReading& start : starts) {
    // Counts lie on and beside the minute and hour edges; 7322 is two hours, two minutes and two
    // seconds.
    for (const int ticks : {0, 1, 2, 59, 60, 61, 119, 120, 3599, 3600, 3601, 7322}) {
      SCOPED_TRACE(::testing::PrintToString(start) + " + " + std::to_string(ticks));
      Set(start);
      for (int i = 0; i < ticks; ++i) controller.OnClockTick();
      // Saved before AtOnce runs, because that call overwrites the same clock and label.
      const ClockReading oneByOne = Now();
      EXPECT_EQ(AtOnce(start, static_cast<std::uint64_t>(ticks)), oneByOne);
    }
  }
}

// Counts too large to tick one by one: known results, and two runs of ticks
// adding up as one.
TEST_F(ClockTest, HugeCountsAreCountedExactly) {
  // The first count is 27777777 full hours (99999997200 seconds) and 2799 seconds more, which is
  // 46:39. With minutes at 61, 4294967295 minute carries are needed to go round through the wrap
  // to 60, where the hour is added; each carry takes 60 ticks.
  const std::vector<std::pair<std::pair<ClockReading, std::uint64_t>, ClockReading>> known = {
      {{{0, 0, 0, ""}, 99'999'999'999}, {27'777'777, 46, 39, "27777777:46:39"}},
      // Seconds past 60 count on through the 32-bit wrap until they meet 60.
      {{{0, 0, 61, ""}, 4'294'967'294}, {0, 0, 59, "0:00:59"}},
      {{{0, 0, 61, ""}, 4'294'967'295}, {0, 1, 0, "0:01:00"}},
      {{{0, 61, 0, ""}, 60ull * 4'294'967'295}, {1, 0, 0, "1:00:00"}},
      // Hours wrap as 32-bit integers.
      {{{kMax, 59, 59, ""}, 1}, {std::numeric_limits<std::int32_t>::min(), 0, 0, "-2147483648:00:00"}},
      {{{0, 0, 0, ""}, 3600ull << 32}, {0, 0, 0, "0:00:00"}},
  };
  for (const auto& [start, end] : known) {
    SCOPED_TRACE(::testing::PrintToString(start.first) + " + " + std::to_string(start.second));
    EXPECT_EQ(AtOnce(start.first, start.second), end);
  }

  // The counts lie around a minute, an hour and 2^32, with one far above. The largest sum is 2^63,
  // so a + b still fits in 64 unsigned bits.
  const std::vector<std::uint64_t> counts = {1, 59, 61, 3601, 4'294'967'295, 4'294'967'357, 99'999'999'999,
                                             std::uint64_t{1} << 62};
  for (const ClockReading& start : {ClockReading{0, 0, 0, ""}, ClockReading{0, 60, 59, ""}, ClockReading{3, 0, 61, ""}, ClockReading{kMax, 61, 60, ""}})
    for (const std::uint64_t a : counts)
      for (const std::uint64_t b : counts) {
        SCOPED_TRACE(::testing::PrintToString(start) + " + " + std::to_string(a) + " + " + std::to_string(b));
        const ClockReading together = AtOnce(start, a + b);
        // The inner result is the whole start of the second run, so an odd counter left by the
        // first run must be carried on exactly.
        EXPECT_EQ(AtOnce(AtOnce(start, a), b), together);
      }
}

// A new game zeroes the counters but does not redraw the label: 0:00:05 stays until the next tick
// writes 0:00:01.
TEST_F(ControllerTest, NewGameKeepsTheLabelUntilTheNextTick) {
  for (int i = 0; i < 5; ++i) controller.OnClockTick();
  window.AnswerConfirm(true);
  controller.OnNewGameClicked();
  EXPECT_EQ(window.ClockText(), "0:00:05");
  EXPECT_EQ(Clock().Seconds, 0);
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
// A win stops the clock and hides the board without the cover, yet leaves Playing set. That is why
// the next pause click pauses instead of resuming.
constexpr PauseState kWon{true, false, false, false, PlayPausePicture::Play};
// A new game after a win brings the board back but not the clock. Two pause clicks, one to pause
// and one to resume, set it going.
constexpr PauseState kStoppedAfterNewGame{true, false, true, false, PlayPausePicture::Play};
// A new game made while paused shows its board, but the session stays paused and the cover stays
// up.
constexpr PauseState kPausedBoardShown{false, false, true, true, PlayPausePicture::Pause};

PauseState Now(Harness& h) {
  // Four bools in a row: their order must follow PauseState, as a swap would still compile.
  return {h.Session().Playing, h.window.ClockRunning(), h.window.BoardVisible(), h.window.CoverVisible(),
          h.window.Picture()};
}

// A name other than "pause" or "new" is played as a win. The fatal asserts need a void function
// and leave this helper, not the calling test.
void RunEvent(Harness& h, const std::string& event) {
  if (event == "pause") {
    h.controller.OnPauseClicked();
  } else if (event == "new") {
    h.NewGameAnswered(true);
  } else {
    ASSERT_TRUE(h.window.BoardVisible()) << "a hidden board takes no clicks";
    h.Win();
    ASSERT_EQ(h.State().Status, Status::Won);
  }
}

// Expected states follow from what each event leaves alone. For pause, new, win: the new game
// shows the board under the cover, then the win hides it while Playing stays false, which is the
// same state as a plain pause.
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
    // A new harness for each case, so no state leaks from one list of events into the next.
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
  // The clock already stands still after the win, but Playing is set, so this click pauses and the
  // next one starts the clock. The counters were zeroed by the new game, hence 0:00:01 and not
  // 0:00:08.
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
  ASSERT_TRUE(window.BoardVisible());
  // Drops the congratulation from the first win, so the check below sees just the one caused by
  // the click.
  Printed();
  controller.OnCellSelected(0, 0);
  EXPECT_EQ(Printed(), "window: Поздравляю!!!\n");
  EXPECT_FALSE(window.BoardVisible());
  EXPECT_FALSE(window.ClockRunning());
}

}  // namespace
}  // namespace orv::test
