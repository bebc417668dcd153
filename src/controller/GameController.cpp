/*
 * Turns the window's events into changes of the game and shows the outcome on the board, the panel
 * and the records. ControlChanged finds the handler in a table and runs it under Guard, so an
 * exception ends as an error box. Handlers that alter the position change m_game first and then go
 * through BoardChanged, which stops a win search and tells the keeper, and Refresh brings the
 * panel's texts up to date. StartUp begins a quiet new game, applies the settings over it and only
 * then resumes a kept game or loads the named file. The automatic zoom works apart from this, one
 * step for each tick of its timer.
 */
#include "GameController.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "AutoZoom.h"
#include "CommandLine.h"
#include "Cp1251.h"
#include "Deal.h"
#include "DelSymbolRules.h"
#include "Design.h"
#include "Errors.h"
#include "FileTypeRegistration.h"
#include "OrvFile.h"
#include "Registry.h"
#include "WinHint.h"

namespace orv {

namespace {

// Appended to the failure text that KeepAtClose returns, hence the leading space.
constexpr const char* kCloseWithoutKeeping = " Закрыть игру без сохранения?";

// A name that ends in a separator names a folder: it gets no extension, and the save refuses it.
std::string WithSaveExtension(std::string path) {
  // The path must not be empty, since back() needs a character; OnSaveClicked returns before this
  // for an empty choice.
  const char last = path.back();
  if (last == '/' || last == '\\') return path;
  // "game" becomes "game.Orv", while "game.txt" keeps its own extension.
  if (!std::filesystem::path(path).has_extension()) path += ".Orv";
  return path;
}

using Handler = void (GameController::*)();

// Which handler each control's change runs; a control without one acts when read.
struct ControlHandler {
  Control control;
  Handler handler;
};
constexpr ControlHandler kControlHandlers[] = {
    {Control::NewGameButton, &GameController::OnNewGameClicked},
    {Control::SaveButton, &GameController::OnSaveClicked},
    {Control::LoadButton, &GameController::OnLoadClicked},
    {Control::FontButton, &GameController::OnFontClicked},
    {Control::AboutButton, &GameController::OnAboutClicked},
    {Control::HelpButton, &GameController::OnHelpClicked},
    {Control::PauseButton, &GameController::OnPauseClicked},
    {Control::ColorSwatch, &GameController::OnColorClicked},
    {Control::FillMoreItem, &GameController::OnFillMoreChosen},
    {Control::DelSymbolEdited, &GameController::OnDelSymbolEdited},
    {Control::DelSymbolClicked, &GameController::OnDelSymbolClicked},
    {Control::ShowGridBox, &GameController::OnShowGridToggled},
    {Control::AutoDeleteBox, nullptr},  // read at the next selection
    {Control::AutoZoomBox, &GameController::OnAutoZoomToggled},
    {Control::ZoomSlider, &GameController::OnZoomChanged},
    {Control::ClockTimer, &GameController::OnClockTick},
    {Control::AutoZoomTimer, &GameController::OnAutoZoomTick},
    {Control::KeepTimer, &GameController::KeepGameNow},
    {Control::BoardResized, &GameController::ZoomMayMove},
    {Control::UndoItem, &GameController::OnUndoChosen},
    {Control::RedoItem, &GameController::OnRedoChosen},
    {Control::HintItem, &GameController::OnHintChosen},
    {Control::WinHintItem, &GameController::OnWinHintChosen},
    {Control::StopSearch, &GameController::OnStopSearchChosen},
    {Control::ClassicGameItem, &GameController::OnClassicGameChosen},
    {Control::RandomGameItem, &GameController::OnRandomGameChosen},
    {Control::DailyGameItem, &GameController::OnDailyGameChosen},
    {Control::NumberedGameItem, &GameController::OnNumberedGameChosen},
    {Control::RestartItem, &GameController::OnRestartChosen},
    {Control::StatisticsItem, &GameController::OnStatisticsChosen},
    {Control::DarkThemeItem, &GameController::OnDarkThemeChosen},
    {Control::KeysItem, &GameController::OnKeysClicked},
};

}  // namespace

// The one window is held through several narrow interfaces and must outlive the controller.
// Without a runner the win search uses the controller's own inline one.
GameController::GameController(IMainWindow& window, IRegistry* registry, ISearchRunner* runner)
    : m_boxes(window),
      m_panel(window),
      m_controls(window),
      m_view(window),
      m_look(window),
      m_timers(window),
      m_frame(window),
      m_registry(registry),
      m_winHint(runner ? *runner : m_inlineRunner, window),
      m_settings(registry, m_game, window),
      m_preferences(registry),
      m_records(registry, window) {}

// Has to come before StartUp for a kept game to be resumed. Until it is called there is no keeper,
// and the steps that keep games are skipped.
void GameController::SetKeptGameFolder(std::string folder) {
  m_keeper = std::make_unique<GameKeeper>(std::move(folder), m_game, m_boxes, m_timers);
  // The callback may hold `this` because the controller owns the keeper that calls it.
  m_keeper->OnKept([this](std::string_view bytes) { m_records.Kept(m_keeper->Files().Slot(), bytes); });
}

// False means that the handler threw. A control with a null handler, or with no entry in the
// table, counts as done.
bool GameController::ControlChanged(Control control) {
  for (const ControlHandler& entry : kControlHandlers)
    if (entry.control == control) return entry.handler == nullptr || Guard([&] { (this->*entry.handler)(); });
  return true;
}

bool GameController::Guard(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    m_boxes.ShowError(ErrorBoxText(e.what()));
    return false;
  }
}

void GameController::StartUp(const std::string& workingDir, const std::vector<std::string>& args) {
  m_session.StartDir = workingDir;
  m_session.StartFile = StartFileFromArgs(args);
  if (m_registry) {
    const Registration registration = RegisterFileType(*m_registry, m_session.StartDir);
    // The desktop's side runs whenever the registration was not already present, but the player is
    // told only when it was really written.
    if (registration != Registration::Present && m_desktopRegistration) m_desktopRegistration();
    if (registration == Registration::Written) m_boxes.ShowInfo(kFileTypeRegisteredMessage);
  }
  m_openDialog = FileDialogSpec{};
  m_saveDialog = FileDialogSpec{};
  m_timers.StartClock();
  m_frame.SetCaption(kCaption);
  // Lets the first game start without the question; MayStartNewGame clears the flag again.
  m_session.QuietNew = true;
  // Taken before the first game, because Refresh writes the game's symbol into the box and would
  // otherwise replace the box's own. Text that does not convert gives an empty string.
  m_game.TakeDelSymbol(FirstCharOf(Utf8ToCp1251(m_controls.DelSymbolText()).value_or("")));
  OnNewGameClicked();
  ApplyBoardColor();
  m_view.SetCoverVisible(false);
  m_panel.SetPlayPausePicture(PlayPausePicture::Play);
  m_session.Playing = true;
  // The stored values come after the first game so that they override what it set up, and the
  // preferences come before the theme that depends on them.
  m_settings.Load();
  m_preferences.Load();
  ApplyTheme();
  ZoomNudge();
  // Noted now because OnLoadClicked clears StartFile.
  const bool loadStartFile = !m_session.StartFile.empty();
  // The keeper is told even when a file is named, but then with false, so that it does not bring
  // back the kept game over which the file would be loaded.
  if (m_keeper) Resume(!loadStartFile);
  if (!loadStartFile) return;
  // With StartFile set this opens the file without a dialog. A read error leaves StartUp as an
  // exception, when the rest of the start is already done.
  OnLoadClicked();
  // The named game is on disk already.
  if (m_keeper) m_keeper->AlreadyKept();
}

void GameController::Resume(bool resume) {
  const GameKeeper::Resumed resumed = m_keeper->Resume(resume);
  if (resumed == GameKeeper::Resumed::No) return;
  m_game.MarkResumed();
  m_records.Resumed(SavedBytes().value_or(""));
  m_frame.SetGameLabel(m_records.Current().Label());
  Refresh();
  // The view is told directly: the controller's own BoardChanged would report the game just
  // restored to the keeper as a new change.
  m_view.BoardChanged();
  ZoomMayMove();
  if (resumed == GameKeeper::Resumed::Older) m_boxes.ShowInfo(GameKeeper::kResumedOlder);
}

bool GameController::OnCloseRequested() {
  // Stored before the question, so the settings are written even when the player decides to stay.
  StoreSettings();
  if (!m_boxes.Confirm(kAskQuit)) return false;
  if (!m_keeper) return true;
  const auto failure = m_keeper->KeepAtClose(m_won);
  // A game that could not be kept does not block the close; it needs a second yes, asked together
  // with the reason.
  return !failure || m_boxes.Confirm(*failure + kCloseWithoutKeeping);
}

void GameController::KeepGameNow() {
  if (m_keeper) m_keeper->KeepNow(m_won);
}

void GameController::OnClockTick() {
  m_game.Clock().Tick();
  m_panel.SetClockText(m_game.Clock().Text());
}

void GameController::ClockTicks(std::uint64_t count) {
  // No ticks leave the label untouched.
  if (count == 0) return;
  m_game.Clock().Advance(count);
  m_panel.SetClockText(m_game.Clock().Text());
}

void GameController::OnNewGameClicked() {
  if (!MayStartNewGame()) return;
  m_game.NewGame();
  Started(GameStarts::Classic());
}

// Asks unless the start is quiet. A yes also shows the board again, which a win or a pause may
// have hidden; a no changes nothing.
bool GameController::MayStartNewGame() {
  if (!m_session.QuietNew && !m_boxes.Confirm(kAskNewGame)) return false;
  m_view.SetBoardVisible(true);
  m_session.QuietNew = false;
  return true;
}

// The common end of each new game: m_game must already hold the new deal, because the view, the
// keeper and the panel are brought up to date from it.
void GameController::Started(const GameRecord& record) {
  m_won = false;
  m_records.Begin(record);
  m_frame.SetGameLabel(record.Label());
  BoardChanged();
  Refresh();
}

void GameController::OnRandomGameChosen() { StartNumbered(m_starts.Random()); }

void GameController::OnDailyGameChosen() { StartNumbered(m_starts.Daily()); }

void GameController::OnNumberedGameChosen() {
  if (const auto typed = m_starts.Typed(m_boxes)) StartNumbered(*typed);
}

// The deal is made only after the player agrees and while the view shows a search. The record must
// carry an opening, as it is dereferenced.
void GameController::StartNumbered(const GameStarts::Numbered& game) {
  if (!MayStartNewGame()) return;
  m_view.SetSearching(true);
  const GameRecord record = GameStarts::Deal(game);
  m_view.SetSearching(false);
  m_game.NewGame(*record.opening);
  Started(record);
}

void GameController::OnRestartChosen() {
  const GameRecord& current = m_records.Current();
  // Neither an opening nor a loaded position means there is nothing to return to, so the player is
  // told before any question is asked.
  if (!current.opening && m_records.LoadedPosition().empty()) {
    m_boxes.ShowInfo(kNoFirstPosition);
    return;
  }
  if (!MayStartNewGame()) return;
  if (current.kind == StartKind::Classic) {
    m_game.NewGame();
  } else if (current.opening) {
    m_game.NewGame(*current.opening);
  } else {
    // A loaded game of unknown beginning starts again where it was loaded.
    const std::string position = m_records.LoadedPosition();
    // `position` is a local copy, so it stays valid while Loaded hands it back to m_records.
    LoadOrv(position, m_game);
    Loaded(position);
    return;
  }
  Started(current.Again());
}

void GameController::OnStatisticsChosen() {
  // The table comes back after each request to reset, whether confirmed or declined, and is
  // fetched anew each time so that it shows the cleared figures.
  while (m_boxes.ShowStatistics(m_records.StatisticsTable()) == StatisticsAnswer::Reset)
    if (m_boxes.Confirm(kAskResetStatistics)) m_records.ResetStatistics();
}

// Gives nothing instead of throwing when the game has no saved form, so Resume can go on with
// empty bytes.
std::optional<std::string> GameController::SavedBytes() const {
  try {
    return SavedFormOf(m_game);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// For changes of the position itself. A hint or a running search belongs to the old position, so
// both go before the view redraws and the keeper hears of the change.
void GameController::BoardChanged() {
  m_winHint.BoardChanged();
  OnSearchStopped();
  m_view.BoardChanged();
  if (m_keeper) m_keeper->Changed();
}

void GameController::OnCellSelected(int col, int row) {
  // Any selection ends a search and clears the marks, even one that removes no pair.
  OnSearchStopped();
  const SelectionOutcome outcome = m_game.OnCellSelected(col, row);
  if (outcome.verdict == Verdict::Removed) {
    m_records.PairRemoved();
    BoardChanged();
  }
  // The status panel keeps its old texts while the congratulations are shown.
  if (outcome.won) {
    m_won = true;
    ShowWin();
  }
  // Tested at each selection and not only after a removal, so ticking the box takes effect at the
  // next click. A second BoardChanged is needed because the rows have moved.
  if (m_controls.Checked(Option::AutoDelete) && m_game.RemoveClearedRows() > 0) BoardChanged();
  Refresh();
  if (outcome.won) ShowResult();
}

// The clock stops before the box opens, so the time spent reading it is not counted. Hiding the
// board also holds back undo, redo and hints, which test BoardVisible.
void GameController::ShowWin() {
  m_view.SetBoardVisible(false);
  m_timers.StopClock();
  m_boxes.ShowCongratulations();
  m_lastResult = m_records.Won(m_game);
}

// After the congratulations, over the panel as the win leaves it.
void GameController::ShowResult() {
  // A true answer from the box switches the result off for later wins. A failure to store that
  // goes through m_settings, which tells each kind of fault once a run.
  if (m_preferences.Flag(Preferences::kShowResult) && m_boxes.ShowResult(m_lastResult))
    m_settings.TellStoreProblems(m_preferences.SetFlag(Preferences::kShowResult, false));
}

void GameController::OnFillMoreChosen() {
  if (!FillMoreEnabled()) return;
  // Tested before anything changes, so a fill that does not fit leaves the game and the records as
  // they were.
  if (!m_game.FillFitsBoard()) {
    m_boxes.ShowInfo(kBoardFull);
    return;
  }
  m_game.FillMore();
  m_records.FillMade();
  BoardChanged();
  Refresh();
}

void GameController::Refresh() {
  const GameState& state = m_game.State();
  m_panel.SetFillCountText(std::to_string(state.FillCount));
  m_panel.SetLeftCountText(std::to_string(state.LeftCount));
  m_panel.SetStatusText(std::string(StatusText(state.Status)));
  m_controls.SetDelSymbolText(state.DelSymbol ? Cp1251ToUtf8(*state.DelSymbol) : std::string());
  m_panel.SetScoreText(std::to_string(state.Score));
}

void GameController::OnUndoChosen() {
  // Taken before the undo to tell what was undone: 3 fills before and 2 after mean a fill, while 3
  // and 3 mean another move. OnRedoChosen compares in the same way.
  const std::int32_t fills = m_game.State().FillCount;
  // The board is tested first, so with a hidden board Undo is not called at all.
  if (!m_view.BoardVisible() || !m_game.Undo()) return;
  m_records.Undone(m_game.State().FillCount != fills);
  BoardChanged();
  Refresh();
  m_panel.ShowNote(kUndone, {});
}

void GameController::OnRedoChosen() {
  const std::int32_t fills = m_game.State().FillCount;
  if (!m_view.BoardVisible() || !m_game.Redo()) return;
  m_records.Redone(m_game.State().FillCount != fills);
  BoardChanged();
  Refresh();
  m_panel.ShowNote(kRedone, {});
}

void GameController::OnHintChosen() {
  if (!m_view.BoardVisible()) return;
  OnSearchStopped();
  LetGoOfFirstCell();
  // Counted before the search for a pair, so a hint that finds none counts too.
  m_records.HintAsked();
  if (const auto hint = m_game.Hint()) {
    MarkHint(kHintNote, *hint);
    return;
  }
  m_panel.ShowNote(kNoPairNote, {});
  // The advice depends on whether more digits may still be added: fill, or start a new game.
  m_boxes.ShowInfo(m_game.AddAllowed() ? kNoPairFillMore : kNoPairNewGame);
}

void GameController::LetGoOfFirstCell() {
  // Only the picture changes, so the view alone is told; the keeper has nothing new to keep.
  if (m_game.LetGoOfFirstCell()) m_view.BoardChanged();
}

void GameController::OnWinHintChosen() {
  if (!m_view.BoardVisible()) return;
  // Taken first, so the time spent preparing the search counts from the player's request.
  const auto asked = std::chrono::steady_clock::now();
  OnSearchStopped();
  LetGoOfFirstCell();
  m_records.HintAsked();
  // The first callback may come while the search goes on, the second brings its result. Selections
  // and board changes stop the search, so the marks belong to the position on the board.
  m_winHint.Start(
      m_game.WithoutMoves(), m_controls.Checked(Option::AutoDelete), asked,
      [this](const Plan& plan) { ShowBetterPlan(plan); }, [this](const SolveResult& result) { ShowWinHint(result); });
}

// A pair is marked, a message goes both to the note and to a box, and a result with neither leaves
// the present marks and note standing.
void GameController::ShowWinHint(const SolveResult& result) {
  const WinHint hint = HintFrom(result);
  if (hint.pair) {
    MarkHint(kWinHintNote, {hint.pair->first, hint.pair->second});
  } else if (!hint.message.empty()) {
    m_view.ClearMarks();
    m_panel.ShowNote(hint.message, {});
    m_boxes.ShowInfo(hint.message);
  }
}

// The search goes on: no box yet, only the marks and the note.
void GameController::ShowBetterPlan(const Plan& plan) {
  const WinHint hint = HintFrom(plan);
  if (hint.pair) {
    MarkHint(kWinHintNote, {hint.pair->first, hint.pair->second});
  } else {
    m_view.ClearMarks();
    m_panel.ShowNote(hint.message, {});
  }
}

// The line names the pair's digits, which the board marks; where they stand
// (rows and columns counted from 1, as a player counts them) is in the whole note.
void GameController::MarkHint(const char* hint, const std::pair<Cell, Cell>& pair) {
  m_view.MarkCells(pair.first.col, pair.first.row, pair.second.col, pair.second.row);
  const auto digit = [&](const Cell& at) {
    const CellText text = m_game.Board().Cell(at.col, at.row);
    return text ? Cp1251ToUtf8(*text) : std::string();
  };
  const auto cell = [&](const Cell& at) {
    // Cells count from 0, so the cell at column 2, row 0 is told as row 1, column 3.
    return digit(at) + " в строке " + std::to_string(at.row + 1) + ", столбце " + std::to_string(at.col + 1);
  };
  m_panel.ShowNote(std::string(hint) + ": пара " + digit(pair.first) + " и " + digit(pair.second) + ".",
                   std::string(hint) + ": " + cell(pair.first) + " и " + cell(pair.second) + ".");
}

// Also the way other handlers drop an old hint before they act, whether or not a search is
// running.
void GameController::OnSearchStopped() {
  m_view.ClearMarks();
  m_winHint.Stop();
}

void GameController::OnStopSearchChosen() {
  // The first request ends the search and leaves the marks of the best plan so far; a request with
  // no search running clears them.
  if (m_winHint.Searching())
    m_winHint.Stop();
  else
    OnSearchStopped();
}

void GameController::OnPauseClicked() {
  // A reference, so the flip below is kept in the session.
  bool& playing = m_session.Playing;
  playing = !playing;
  if (playing) {
    m_panel.SetPlayPausePicture(PlayPausePicture::Play);
    m_view.SetBoardVisible(true);
    m_timers.StartClock();
    m_view.SetCoverVisible(false);
  } else {
    m_panel.SetPlayPausePicture(PlayPausePicture::Pause);
    // A hidden board also makes undo, redo and the hints do nothing during the pause.
    m_view.SetBoardVisible(false);
    m_timers.StopClock();
    m_view.SetCoverVisible(true);
  }
}

// The theme changes for this run even when the store fails; the player hears why it will not last.
void GameController::OnDarkThemeChosen() {
  const StoreFault fault = m_preferences.SetFlag(Preferences::kDarkTheme, !DarkTheme());
  ApplyTheme();
  // Without a registry nothing was expected to last, so no box is shown.
  if (fault != StoreFault::None && m_registry)
    m_boxes.ShowInfo(kThemeNotStored + m_registry->Location(RegRoot::CurrentUser, Preferences::kKey) +
                     kThemeNotStoredAfter);
}

void GameController::OnSaveClicked() {
  const auto chosen = m_boxes.RunSaveDialog(m_saveDialog);
  if (!chosen || chosen->empty()) return;
  // The completed name stays in the dialog's spec as its file name for the next save.
  m_saveDialog.fileName = WithSaveExtension(*chosen);
  m_records.Saved(WriteOrvFile(m_saveDialog.fileName, m_game));
}

void GameController::OnLoadClicked() {
  if (!m_session.StartFile.empty()) {
    m_openDialog.fileName = m_session.StartFile;
    // Cleared before the file is read, so if reading fails the next click opens the dialog instead
    // of trying the same file again.
    m_session.StartFile.clear();
  } else {
    const auto chosen = m_boxes.RunOpenDialog(m_openDialog);
    if (!chosen || chosen->empty()) return;
    m_openDialog.fileName = *chosen;
  }
  // The whole file is read before the game is touched, so a file that fails in reading leaves the
  // present game in place.
  const SavedGame saved = ReadOrvFile(m_openDialog.fileName);
  ApplySavedGame(saved, m_game);
  Loaded(std::string(saved.Bytes()));
}

// Expects m_game to hold the loaded position already; `bytes` is that position's saved form, which
// the records take. The number of rows may differ, so the zoom is measured again.
void GameController::Loaded(const std::string& bytes) {
  m_won = false;
  m_records.Loaded(bytes);
  m_frame.SetGameLabel(m_records.Current().Label());
  Refresh();
  BoardChanged();
  ZoomMayMove();
}

void GameController::OnZoomChanged() {
  const int zoom = m_controls.ZoomPosition();
  m_look.SetBoardColumnWidth(zoom);
  m_look.SetBoardRowHeight(zoom);
  FontSpec font = m_look.BoardFont();
  // The font follows the cell: a zoom of 24 gives a size of 17.
  font.size = zoom - design::kFontBelowCell;
  m_look.SetBoardFont(font);
  // A step made by OnAutoZoomTick is not a new cause to measure; its timer is already running.
  if (!m_inAutoZoomStep) ZoomMayMove();
}

// The zoom to nothing and back: its handler runs although the position stays.
void GameController::ZoomNudge() {
  const int zoom = m_controls.ZoomPosition();
  m_controls.SetZoomPosition(0);
  m_controls.SetZoomPosition(zoom);
}

void GameController::ZoomMayMove() {
  // Forgets the last step, so that growing is allowed again after an earlier shrink.
  m_lastAutoStep = 0;
  if (m_controls.Checked(Option::AutoZoom) && !m_timers.AutoZoomRunning()) m_timers.StartAutoZoom();
}

void GameController::OnAutoZoomTick() {
  const int step = AutoZoomStep({m_look.BoardRowHeight() * m_look.BoardRowsShown(),
                                 m_look.BoardColumnWidth() * Board::kColumns, m_look.BoardViewHeight(),
                                 m_look.BoardViewWidth(), m_controls.ZoomPosition()});
  // A step up right after a step down means the rows jump over the band: stay at the lower size.
  if (step == 0 || (step > 0 && m_lastAutoStep < 0)) {
    m_timers.StopAutoZoom();
    return;
  }
  m_inAutoZoomStep = true;
  m_controls.SetZoomPosition(m_controls.ZoomPosition() + step);
  m_inAutoZoomStep = false;
  m_lastAutoStep = step;
}

void GameController::OnAutoZoomToggled() {
  if (m_controls.Checked(Option::AutoZoom)) ZoomMayMove();
  else m_timers.StopAutoZoom();
}

void GameController::OnShowGridToggled() {
  // A width of 0 hides the grid.
  m_look.SetGridLineWidth(m_controls.Checked(Option::ShowGrid) ? design::kGridLineWidth : 0);
}

void GameController::OnFontClicked() {
  m_boxes.RunFontDialog(FontDialogFont());
  m_look.SetBoardFont(FontDialogFont());
  // The nudge sets the size from the zoom again, so the board takes the chosen name and colour
  // while the chosen size stays in the dialog's font.
  ZoomNudge();
  ZoomMayMove();
}

void GameController::OnColorClicked() {
  m_boxes.RunColorDialog(ColorDialogColor());
  ApplyBoardColor();
}

void GameController::OnDelSymbolEdited() {
  const CellText current = m_game.State().DelSymbol;
  const std::string currentText = current ? Cp1251ToUtf8(*current) : std::string();
  const TypedDelSymbol typed = JudgeTypedDelSymbol(m_controls.DelSymbolText(), currentText);
  switch (typed.verdict) {
    case TypedDelSymbol::Verdict::Unchanged:
      return;
    case TypedDelSymbol::Verdict::Refused:
      // The box is put back before the message, so it already shows the symbol in force while the
      // player reads.
      m_controls.SetDelSymbolText(currentText);
      m_boxes.ShowInfo(typed.refusal);
      return;
    case TypedDelSymbol::Verdict::Changed:
      // The box keeps the typed text until the next Refresh, which writes the symbol alone.
      m_game.ChangeDelSymbol(typed.symbol);
      BoardChanged();
      return;
  }
}

}  // namespace orv
