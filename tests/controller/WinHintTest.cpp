#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BoardLayout.h"
#include "CliSession.h"
#include "GameController.h"
#include "SearchRunner.h"
#include "TextWindow.h"
#include "WinHint.h"

namespace orv {
namespace {

SolveResult Found(std::vector<PlanMove> moves) {
  SolveResult result;
  result.status = SolveStatus::Found;
  result.plan.moves = std::move(moves);
  return result;
}

TEST(WinHint, MarksThePlansNextPairPastAClosingClick) {
  const WinHint hint = HintFrom(Found({PlanMove::Click({4, 4}), PlanMove::Pair({1, 0}, {2, 3}), PlanMove::Fill()}));
  ASSERT_TRUE(hint.pair);
  EXPECT_EQ(*hint.pair, PlanMove::Pair({1, 0}, {2, 3}));
  EXPECT_EQ(hint.message, "");
}

TEST(WinHint, SaysInWordsWhatCannotBeMarked) {
  SolveResult letter;
  letter.status = SolveStatus::NoWin;
  letter.reason = NoWinReason::CellWithoutDigit;
  letter.cell = {4, 1};
  SolveResult noMoves;
  noMoves.status = SolveStatus::NoWin;
  noMoves.reason = NoWinReason::NoMovesLeft;
  SolveResult timedOut;
  timedOut.status = SolveStatus::TimedOut;
  SolveResult cancelled;
  cancelled.status = SolveStatus::Cancelled;

  const std::vector<std::pair<SolveResult, std::string>> cases = {
      {Found({PlanMove::Fill(), PlanMove::Pair({0, 0}, {1, 0})}), "Подсказка: сейчас нужно «Заполнить еще»."},
      {Found({PlanMove::Click({0, 0})}), "Подсказка: щелкните любую клетку."},
      {letter, "Победа невозможна: в клетке (4, 1) не цифра, ее не удалить."},
      {noMoves, "Победа невозможна: никакие ходы не очищают поле."},
      {timedOut, "Путь к победе не найден за 5 секунд."},
      {cancelled, ""},
  };
  for (const auto& [result, message] : cases) {
    const WinHint hint = HintFrom(result);
    EXPECT_FALSE(hint.pair) << message;
    EXPECT_EQ(hint.message, message);
  }
}

// Holds the search it is given until the test lets it run, as a thread would
// keep it while the player goes on.
class HeldRunner : public ISearchRunner {
public:
  void Start(Search search, Better better, Done done) override {
    m_search = std::move(search);
    m_better = std::move(better);
    m_done = std::move(done);
    cancelled = false;
  }
  void Cancel() override { cancelled = true; }
  // The search runs to its end: each better plan comes back as it is found, and
  // `afterBetter` runs after it; the answer comes back unless the search was
  // cancelled, or always, as a late answer that crossed the cancel would.
  void Finish(bool evenIfCancelled = false) {
    const std::atomic<bool> flag{cancelled};
    const SolveResult result = m_search(flag, [&](const Plan& plan) {
      if (cancelled) return;
      m_better(plan);
      if (afterBetter) afterBetter();
    });
    if (!cancelled || evenIfCancelled) m_done(result);
  }
  bool cancelled = false;
  std::function<void()> afterBetter;

private:
  Search m_search;
  Better m_better;
  Done m_done;
};

class WinHintSearch : public ::testing::Test {
protected:
  WinHintSearch() {
    window.Attach(controller);
    controller.StartUp("", {});
    // One pair left: (0, 0) and (1, 0).
    test::Lay(controller.Game(), {"1 9 X X X X X X X"});
  }
  bool Marked(int col1, int row1, int col2, int row2) {
    return window.Marked() == std::array<int, 4>{col1, row1, col2, row2};
  }
  bool NothingMarked() { return window.Marked()[0] < 0; }

  std::ostringstream out;
  TextWindow window{out};
  HeldRunner runner;
  GameController controller{window, nullptr, &runner};
};

TEST_F(WinHintSearch, ShowsItSearchesAndMarksThePlansFirstPair) {
  controller.ControlChanged(Control::WinHintItem);
  EXPECT_TRUE(window.Searching());
  EXPECT_TRUE(NothingMarked()) << "nothing before the answer";
  runner.Finish();
  EXPECT_FALSE(window.Searching());
  EXPECT_TRUE(Marked(0, 0, 1, 0));
  EXPECT_EQ(window.NoteText(), "Подсказка к победе: пара 1 и 9.");
  EXPECT_EQ(window.WholeNoteText(), "Подсказка к победе: 1 в строке 1, столбце 1 и 9 в строке 1, столбце 2.");
  EXPECT_EQ(out.str(), "");
}

// The best plan so far is marked while the search goes on; Escape then stops the
// search and leaves the mark.
TEST_F(WinHintSearch, MarksTheBestPlanSoFarWhileItSearchesAndEscapeKeepsIt) {
  struct Seen {
    bool marked, searching;
    std::string note, printed;
  };
  std::vector<Seen> seen;
  runner.afterBetter = [&] { seen.push_back({Marked(0, 0, 1, 0), window.Searching(), window.NoteText(), out.str()}); };
  controller.ControlChanged(Control::WinHintItem);
  runner.Finish();
  ASSERT_FALSE(seen.empty()) << "no plan came before the answer";
  EXPECT_TRUE(seen.front().marked);
  EXPECT_TRUE(seen.front().searching);
  EXPECT_EQ(seen.front().note, "Подсказка к победе: пара 1 и 9.");
  EXPECT_EQ(seen.front().printed, "") << "no box before the answer";
  EXPECT_TRUE(Marked(0, 0, 1, 0)) << "the answer";

  seen.clear();
  runner.afterBetter = [&] {
    controller.ControlChanged(Control::StopSearch);
    seen.push_back({Marked(0, 0, 1, 0), window.Searching(), window.NoteText(), out.str()});
  };
  controller.ControlChanged(Control::WinHintItem);
  runner.Finish();
  ASSERT_EQ(seen.size(), 1u) << "nothing comes after Escape";
  EXPECT_TRUE(runner.cancelled);
  EXPECT_FALSE(window.Searching());
  EXPECT_TRUE(Marked(0, 0, 1, 0)) << "Escape leaves the best plan's mark";
  EXPECT_EQ(window.NoteText(), "Подсказка к победе: пара 1 и 9.");

  // With no search running, Escape takes a hint's marks away.
  controller.ControlChanged(Control::StopSearch);
  EXPECT_TRUE(NothingMarked());
}

// The answer belongs to the board it searched: a move, a new game or a load
// drops it, even when it comes back after all.
TEST_F(WinHintSearch, AnAnswerForAnEarlierBoardIsDropped) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a removed pair", [&] {
         controller.OnCellSelected(0, 0);
         controller.OnCellSelected(1, 0);
       }},
      {"a first click", [&] { controller.OnCellSelected(0, 0); }},
      {"fill more", [&] { controller.ControlChanged(Control::FillMoreItem); }},
      {"Escape", [&] { controller.ControlChanged(Control::StopSearch); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    test::Lay(controller.Game(), {"1 9 X X X X X X X", "5 5 X X X X X X X"});
    window.BoardChanged();
    controller.ControlChanged(Control::WinHintItem);
    change();
    EXPECT_TRUE(runner.cancelled);
    EXPECT_FALSE(window.Searching());
    runner.Finish(true);
    EXPECT_TRUE(NothingMarked());
    EXPECT_EQ(out.str().find("info:"), std::string::npos) << out.str();
  }
}

TEST_F(WinHintSearch, NoSearchWhileTheBoardIsHidden) {
  controller.ControlChanged(Control::PauseButton);
  controller.ControlChanged(Control::WinHintItem);
  EXPECT_FALSE(window.Searching());
}

// A pending first cell is let go by both hints, so that the marked pair, clicked
// from its first cell, is what goes.
TEST_F(WinHintSearch, BothHintsLetAPendingFirstCellGo) {
  for (const Control hint : {Control::HintItem, Control::WinHintItem}) {
    controller.OnCellSelected(1, 0);
    ASSERT_EQ(controller.Game().State().ClickPhase, ClickPhase::FirstChosen);
    controller.ControlChanged(hint);
    if (hint == Control::WinHintItem) runner.Finish();
    EXPECT_EQ(controller.Game().State().ClickPhase, ClickPhase::NoneChosen);
    EXPECT_TRUE(Marked(0, 0, 1, 0));
  }
}

// orvenda-cli runs the same handlers: its hint lets the pending cell go too, and
// its win hint searches in line.
TEST(CliHints, LetAPendingFirstCellGoAsTheWindowsDo) {
  std::ostringstream out;
  CliSession session(out);
  session.Execute("click 1 0");
  session.Execute("hint");
  session.Execute("state");
  EXPECT_NE(out.str().find("hint: 0 0 0 1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("ClickPhase: 0\n"), std::string::npos) << "the click on (1, 0) is let go";

  out.str("");
  test::Lay(session.Controller().Game(), {"1 9 X X X X X X X"});
  session.Execute("click 1 0");
  session.Execute("winhint");
  session.Execute("click 0 0");
  session.Execute("click 1 0");
  EXPECT_EQ(out.str(), "winhint: 0 0 1 0\nwindow: Поздравляю!!!\n");
}

}  // namespace
}  // namespace orv
