/*
 * Turns lines of text into calls on a GameController whose window is a TextWindow. Run cuts the
 * input into lines, Execute splits a line into words and picks a branch by the command and its
 * word count, and the helpers check the numbers before the game sees them. A command that opens a
 * box or dialog works in two steps: its answer is queued in the window, then the control is fired,
 * because the controller asks for the answer while that call runs. What the commands print is read
 * back from the window and the game afterwards.
 */
#include "CliSession.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>

#include "Cp1251.h"
#include "Deal.h"
#include "PrintableText.h"
#include "Solver.h"

namespace orv {

namespace {

// Runs of blanks count as one separator, so no word is ever empty and Execute may look at
// words[0][0]. A path with a space in it becomes two words, which "save" and "load" do not accept.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole text has to be a number: "12x" stops at the x, so ptr is not at the end and the result
// is false. Empty text, a leading "+" and a number too large for long long fail as well. After a
// failure value may already have changed, so callers must not use it.
bool ParseInt(const std::string& text, long long& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

const char* YesNo(bool b) { return b ? "yes" : "no"; }

}  // namespace

// The controller is built on m_window, which therefore has to be declared before it in the class.
// Attach must come before StartUp, or controls that change during start-up would reach no handler.
CliSession::CliSession(std::ostream& out) : m_out(out), m_window(out), m_controller(m_window) {
  m_window.Attach(m_controller);
  // The result after a win prints on asking ("result"), so scripts that win read as before.
  m_controller.Preferences().SetFlag(Preferences::kShowResult, false);
  m_controller.Guard([&] { m_controller.StartUp("", {}); });
}

std::string CliSession::CellNotation(CellText cell) {
  if (!cell) return ".";
  const unsigned char c = *cell;
  // The characters that have a meaning in the output are escaped too, so two different cells never
  // print alike: a cell holding a real dot prints as "\x2E", since a bare "." means empty, and a
  // space prints as "\x20", since blanks separate the cells of a row.
  if (c <= 0x20 || c == 0x7F || c == '.' || c == '\\' || !IsDefinedCp1251(c)) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    return hex;
  }
  return Cp1251ToUtf8(c);
}

void CliSession::Run(std::istream& in, bool echoBoard) {
  // Room for the longest line taken and its terminating zero: a longer one is
  // skipped to its end without being held.
  const auto buffer = std::make_unique<char[]>(kMaxLineBytes + 1);
  for (;;) {
    // The size includes the terminating zero, so a line of exactly kMaxLineBytes and its line
    // break still fits.
    in.getline(buffer.get(), kMaxLineBytes + 1);
    if (in.bad()) break;
    // The length comes from the count of bytes read, not from the terminating zero, so a zero byte
    // inside a line stays part of it and the later checks can see it.
    const auto extracted = static_cast<std::size_t>(in.gcount());
    // Failure without end of input means the buffer filled up before a line break came. The state
    // has to be cleared first, as ignore takes nothing from a failed stream. If the skipping
    // reaches the end of input, the test at the bottom of the loop ends the run.
    if (in.fail() && !in.eof()) {
      in.clear();
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      Refuse("line longer than " + std::to_string(kMaxLineBytes) + " bytes");
    } else if (extracted == 0 && in.eof()) {
      // Nothing was left after the last line break, so there is no command to run. A last line
      // without a line break also meets the end of input, but with bytes read, and goes to the
      // branch below: "menu" gives 4 and keeps 4, while "menu" with its line break gives 5 and
      // keeps 4.
      break;
    } else {
      // A line break ends the line and is counted, but not stored.
      std::string line(buffer.get(), in.eof() ? extracted : extracted - 1);
      // Lines that end in CR LF would otherwise carry the CR on to the command.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Execute(line);
    }
    // Refused, blank and comment lines get the board and the prompt too, so a reader can count one
    // answer for every line sent.
    if (echoBoard) {
      PrintShow();
      m_out << "> " << std::flush;
    }
    if (in.eof()) break;
  }
}

void CliSession::Execute(const std::string& line) {
  const auto words = Words(line);
  // Blank lines and lines whose first word begins with "#" do nothing. The empty test has to come
  // first, as there may be no words[0].
  if (words.empty() || words[0][0] == '#') return;
  const std::string& cmd = words[0];
  const std::size_t args = words.size() - 1;
  GameController& c = m_controller;

  // The short form, with the answer as its only argument, presses the button; longer forms name a
  // kind of game and go to NewGame.
  if (cmd == "new" && args == 1 && (words[1] == "yes" || words[1] == "no")) {
    m_window.AnswerConfirm(words[1] == "yes");
    c.ControlChanged(Control::NewGameButton);
  } else if (cmd == "new" && args >= 2 && (words.back() == "yes" || words.back() == "no")) {
    NewGame(words);
  } else if (cmd == "game" && args == 0) {
    PrintGame();
  } else if (cmd == "stats" && (args == 0 || (args == 2 && words[1] == "reset" && (words[2] == "yes" || words[2] == "no")))) {
    Stats(words);
  } else if (cmd == "result" && args == 0) {
    PrintResult();
  } else if (cmd == "click" && args == 2) {
    Click(words);
  } else if ((cmd == "menu" || cmd == "fill") && args == 0) {
    Menu(cmd == "fill");
  } else if (cmd == "autodel" && args == 1 && (words[1] == "on" || words[1] == "off")) {
    // Only a change fires the option's handler, so a second "autodel on" in a row has no effect.
    m_window.SetChecked(Option::AutoDelete, words[1] == "on");
  } else if (cmd == "symbol" && args <= 1) {
    // The click goes first because typing replaces the box's text only when that text is selected
    // or the box is empty. Without an argument an empty text is typed.
    c.ControlChanged(Control::DelSymbolClicked);
    m_window.TypeIntoSymbolBox(args == 1 ? words[1] : std::string());
  } else if (cmd == "tick" && args <= 1) {
    long long n = 1;
    // Negative counts must stop here, since the cast to an unsigned type below would turn -1 into
    // an enormous number of ticks.
    if (args == 1 && (!ParseInt(words[1], n) || n < 0)) return Refuse("tick needs a count of 0 or more");
    // While the clock is stopped the ticks are dropped without a message.
    if (m_window.ClockRunning()) c.Guard([&] { c.ClockTicks(static_cast<std::uint64_t>(n)); });
  } else if (cmd == "pause" && args == 0) {
    c.ControlChanged(Control::PauseButton);
  } else if ((cmd == "save" || cmd == "load") && args <= 1) {
    // The system would take the name only up to the zero byte: another file.
    if (args == 1 && words[1].find('\0') != std::string::npos) return Refuse("a path cannot hold a zero byte");
    // Without a path the queued answer is an empty optional, which the window hands on as a
    // cancelled dialog.
    m_window.AnswerFileDialog(args == 1 ? std::optional<std::string>(words[1]) : std::nullopt);
    c.ControlChanged(cmd == "save" ? Control::SaveButton : Control::LoadButton);
  } else if ((cmd == "undo" || cmd == "redo") && args == 0) {
    TakeBackOrRedo(cmd == "undo");
  } else if (cmd == "hint" && args == 0) {
    Hint(Control::HintItem, "hint");
  } else if (cmd == "winhint" && args == 0) {
    Hint(Control::WinHintItem, "winhint");
  } else if (cmd == "solve" && args <= 1) {
    Solve(words);
  } else if (cmd == "show" && args == 0) {
    PrintShow();
  } else if (cmd == "state" && args == 0) {
    PrintState();
  } else {
    // A known command with the wrong number or kind of arguments matches no branch and ends here
    // as well.
    Refuse("unknown or malformed command: " + line);
  }
}

// Each kind fixes its own word count, the closing yes or no included: "new classic yes" has 2
// arguments, "new daily YYYY-MM-DD yes" has 3. For random and daily the number or day is handed to
// the controller's starts before the menu item fires, so the item finds it there.
void CliSession::NewGame(const std::vector<std::string>& words) {
  const std::string& kind = words[1];
  const std::size_t args = words.size() - 1;
  Control control;
  if (kind == "classic" && args == 2) {
    control = Control::ClassicGameItem;
  } else if (kind == "restart" && args == 2) {
    control = Control::RestartItem;
  } else if (kind == "random" && args == 3) {
    long long number = 0;
    if (!ParseInt(words[2], number) || number < deal::kFirstNumber || number > deal::kLastNumber)
      return Refuse("a game number is a whole number from " + std::to_string(deal::kFirstNumber) + " to " +
                    std::to_string(deal::kLastNumber));
    m_controller.Starts().SetNumberSource([number] { return static_cast<std::uint32_t>(number); });
    control = Control::RandomGameItem;
  } else if (kind == "daily" && args == 3) {
    const auto date = ParseDate(words[2]);
    if (!date) return Refuse("a day is written YYYY-MM-DD");
    // The day is copied into the function, because date is gone by the time the control fires.
    m_controller.Starts().SetToday([day = *date] { return day; });
    control = Control::DailyGameItem;
  } else {
    return Refuse("unknown or malformed command: new" + std::string(words.size() > 1 ? " " + words[1] : ""));
  }
  // Queued only after every check has passed: an answer left behind by a refused command would be
  // given to some later question.
  m_window.AnswerConfirm(words.back() == "yes");
  m_controller.ControlChanged(control);
}

void CliSession::PrintGame() {
  const GameRecord& game = m_controller.CurrentGame();
  m_out << "game: " << game.Name() << '\n' << "par: ";
  if (game.par) m_out << game.par->pairs << " pairs, " << game.par->fills << " fills\n";
  else m_out << "unknown\n";
}

// "stats reset no" presses the reset button in the statistics window and then answers No to the
// question. Plain "stats" queues nothing, and the window then counts as closed.
void CliSession::Stats(const std::vector<std::string>& words) {
  if (words.size() == 3) {
    m_window.AnswerStatistics(true);
    m_window.AnswerConfirm(words[2] == "yes");
  }
  m_controller.ControlChanged(Control::StatisticsItem);
}

void CliSession::PrintResult() {
  const std::string& result = m_controller.LastResult();
  if (result.empty()) {
    m_out << "result: none\n";
    return;
  }
  PrintLines(m_out, "result: ", result);
}

// The reason may quote the user's own line, so it is made printable and stays on one output line.
void CliSession::Refuse(const std::string& why) { m_out << "refused: " << Printable(why) << '\n'; }

void CliSession::Click(const std::vector<std::string>& words) {
  long long col = 0, row = 0;
  if (!ParseInt(words[1], col) || !ParseInt(words[2], row)) return Refuse("click needs a column and a row");
  if (!m_window.BoardVisible()) return Refuse("the board is hidden");
  if (col < 0 || col > 8) return Refuse("column outside 0 to 8");
  // The ranges are tested on the long long values, before the casts to int: 4294967296 could
  // otherwise turn into row 0. BoardRowsShown is at least 1, so row 0 passes even on an empty
  // board.
  if (row < 0 || row >= m_window.BoardRowsShown()) return Refuse("row outside the rows shown");
  m_controller.Guard([&] { m_controller.OnCellSelected(static_cast<int>(col), static_cast<int>(row)); });
}

void CliSession::TakeBackOrRedo(bool undo) {
  if (!m_window.BoardVisible()) return Refuse("the board is hidden");
  const Game& game = m_controller.Game();
  if (undo && !game.CanUndo()) return Refuse("no move to take back");
  if (!undo && !game.CanRedo()) return Refuse("no move to make again");
  m_controller.ControlChanged(undo ? Control::UndoItem : Control::RedoItem);
}

// The hint runs as the window's does, and the cells it marked print.
void CliSession::Hint(Control control, const char* name) {
  if (!m_window.BoardVisible()) return Refuse("the board is hidden");
  m_controller.ControlChanged(control);
  const auto& marked = m_window.Marked();
  m_out << name << ':';
  // The four numbers are the column and row of one cell, then of the other, and a negative first
  // number stands for no marks. Cells (3,0) and (4,0) print as "3 0 4 0".
  if (marked[0] < 0) m_out << " none";
  else
    for (const int number : marked) m_out << ' ' << number;
  m_out << '\n';
}

void CliSession::Menu(bool choose) {
  if (!m_window.BoardVisible()) return Refuse("the board is hidden");
  const bool enabled = m_controller.FillMoreEnabled();
  // "fill" on a disabled item answers "menu: disabled", the same line "menu" gives, and does not
  // count as refused.
  if (!choose || !enabled) {
    m_out << "menu: " << (enabled ? "enabled" : "disabled") << '\n';
    return;
  }
  m_controller.ControlChanged(Control::FillMoreItem);
}

// Prints the plan as commands to feed back; the search runs on a copy, so the game
// and its clock are as they were. A plan proven shortest is the same on every run
// (of the shortest, the first in the search's order); any other depends on how far
// the search got in its time.
void CliSession::Solve(const std::vector<std::string>& words) {
  long long seconds = kSolveSeconds;
  // Without an argument the default set above stays. ParseInt is tested first, so the range is
  // judged only on a number that was read whole.
  if (words.size() == 2 && (!ParseInt(words[1], seconds) || seconds < 1 || seconds > kSolveSecondsMax))
    return Refuse("solve needs a number of seconds from 1 to " + std::to_string(kSolveSecondsMax));
  if (!m_window.BoardVisible()) return Refuse("the board is hidden");
  SolveLimits limits;
  limits.time = std::chrono::seconds(seconds);
  const SolveResult result = orv::Solve(m_controller.Game(), m_window.Checked(Option::AutoDelete), limits);
  switch (result.status) {
    case SolveStatus::Found:
      m_out << "plan: " << result.plan.Pairs() << " pairs, " << result.plan.Fills() << " fills\n";
      for (const std::string& command : result.plan.Commands()) m_out << command << '\n';
      m_out << "shortest: " << (result.provenShortest ? "yes" : "no") << '\n'
            << "first plan after: "
            << std::chrono::duration_cast<std::chrono::milliseconds>(result.firstPlanAfter).count() << " ms\n";
      break;
    case SolveStatus::NoWin:
      m_out << "plan: none found (none exists: ";
      if (result.reason == NoWinReason::CellWithoutDigit)
        m_out << "the cell " << result.cell.col << ' ' << result.cell.row << " holds no digit and can never go)\n";
      else
        m_out << "no sequence of pairs and fills clears the board)\n";
      break;
    // The search ended before it proved anything, so unlike NoWin no reason is printed.
    case SolveStatus::TimedOut:
    case SolveStatus::Cancelled:
      m_out << "plan: none found\n";
      break;
  }
}

void CliSession::PrintShow() {
  m_out << "fills: " << Printable(m_window.FillCountText()) << '\n'
        << "left: " << Printable(m_window.LeftCountText()) << '\n'
        << "time: " << Printable(m_window.ClockText()) << '\n'
        << "status: " << Printable(m_window.StatusLineText()) << '\n'
        << "symbol: " << Printable(m_window.DelSymbolText()) << '\n'
        << "score: " << Printable(m_window.ScoreText()) << '\n'
        << "rows: " << m_controller.Game().Board().RowCount() << '\n';
  PrintBoard();
}

// A row prints as "row 0:" and its cells, each after one blank; CellNotation never yields a blank,
// so the line splits cleanly into columns.
void CliSession::PrintBoard() {
  const Board& board = m_controller.Game().Board();
  for (int row = 0; row < board.RowCount(); ++row) {
    m_out << "row " << row << ':';
    for (int col = 0; col < Board::kColumns; ++col) m_out << ' ' << CellNotation(board.Cell(col, row));
    m_out << '\n';
  }
}

void CliSession::PrintState() {
  const GameState& s = m_controller.Game().State();
  const GameClock& clock = m_controller.Game().Clock();
  // These are the stored values, not the window's texts: the clock prints as three plain numbers
  // and the click phase as its number. An unset symbol leaves its line empty instead of showing
  // the "." of an empty cell.
  m_out << "LastCol: " << s.LastCol << '\n'
        << "LastRow: " << s.LastRow << '\n'
        << "RowCount: " << m_controller.Game().Board().RowCount() << '\n'
        << "NextNumber: " << s.NextNumber << '\n'
        << "FillCount: " << s.FillCount << '\n'
        << "ClickPhase: " << static_cast<int>(s.ClickPhase) << '\n'
        << "First: " << s.FirstCol << ' ' << s.FirstRow << '\n'
        << "Second: " << s.SecondCol << ' ' << s.SecondRow << '\n'
        << "LeftCount: " << s.LeftCount << '\n'
        << "Score: " << s.Score << '\n'
        << "Clock: " << clock.Hours << ' ' << clock.Minutes << ' ' << clock.Seconds << '\n'
        << "StatusText: " << Printable(std::string(StatusText(s.Status))) << '\n'
        << "DelSymbol: " << (s.DelSymbol ? CellNotation(s.DelSymbol) : std::string()) << '\n'
        << "AddAllowed: " << YesNo(s.AddAllowed) << '\n'
        << "Playing: " << YesNo(m_controller.Session().Playing) << '\n'
        << "Board: " << (m_window.BoardVisible() ? "shown" : "hidden") << '\n'
        << "Timer: " << (m_window.ClockRunning() ? "running" : "stopped") << '\n'
        << "Cover: " << (m_window.CoverVisible() ? "shown" : "hidden") << '\n';
}

}  // namespace orv
