#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DisplaySettings.h"
#include "Game.h"
#include "GameKeeper.h"
#include "GameRecord.h"
#include "GameStarts.h"
#include "IMainWindow.h"
#include "Preferences.h"
#include "RecordKeeper.h"
#include "SearchRunner.h"
#include "WinHint.h"

namespace orv {

class IRegistry;

// The controls whose change a handler answers. A window reports a change with
// GameController::ControlChanged; the controller's table says what runs.
enum class Control {
  NewGameButton,
  SaveButton,
  LoadButton,
  FontButton,
  AboutButton,
  HelpButton,
  PauseButton,
  ColorSwatch,
  FillMoreItem,
  DelSymbolEdited,
  DelSymbolClicked,
  ShowGridBox,
  AutoDeleteBox,
  AutoZoomBox,
  ZoomSlider,
  ClockTimer,
  AutoZoomTimer,
  KeepTimer,
  BoardResized,
  UndoItem,
  RedoItem,
  HintItem,
  WinHintItem,
  StopSearch,
  ClassicGameItem,
  RandomGameItem,
  DailyGameItem,
  NumberedGameItem,
  RestartItem,
  StatisticsItem,
  DarkThemeItem,
  KeysItem,
};

constexpr Control ControlOf(Option box) {
  switch (box) {
    case Option::ShowGrid: return Control::ShowGridBox;
    case Option::AutoDelete: return Control::AutoDeleteBox;
    case Option::AutoZoom: return Control::AutoZoomBox;
  }
  return Control::ShowGridBox;
}

// How this run was started and whether the game is paused.
struct Session {
  std::string StartDir;
  std::string StartFile;  // the saved game named on the command line, until loaded
  bool Playing = false;
  bool QuietNew = false;  // the next new game starts without asking
};

// Everything the main window does when a control fires, written against the
// window's roles so the Qt window and orvenda-cli behave alike. Errors escape
// the handlers as exceptions; ControlChanged and Guard show them in the error box.
class GameController {
public:
  static inline const char* const kCaption = "ОРВЕНДА.  версия:1.0";
  static inline const char* const kAskNewGame = "Начать новую игру ?";
  static inline const char* const kAskQuit = "Хотите заняться полезными делами ?";
  static inline const char* const kBoardFull = "Игровое поле заполнено: добавить ещё числа нельзя.";
  static inline const char* const kNoPairFillMore =
      "Пар для удаления не осталось. Выберите «Заполнить еще» в меню игрового поля, чтобы дописать числа.";
  static inline const char* const kAskResetStatistics =
      "Сбросить статистику? Все счётчики и рекорды будут удалены без возврата.";
  static inline const char* const kNoFirstPosition =
      "Эту игру нельзя начать заново: её начальная позиция неизвестна.";
  static inline const char* const kNoPairNewGame =
      "Пар для удаления не осталось, а «Заполнить еще» откроется только после первой удалённой пары. "
      "Начните новую игру кнопкой «Новая».";
  // The status line's notes after the commands beside the rules.
  static inline const char* const kUndone = "Ход отменён.";
  static inline const char* const kRedone = "Ход повторён.";
  static inline const char* const kHintNote = "Подсказка";
  static inline const char* const kWinHintNote = "Подсказка к победе";
  static inline const char* const kNoPairNote = "Подсказка: пар для удаления нет.";
  static inline const char* const kThemeNotStored = "Выбор темы не удалось сохранить (";
  static inline const char* const kThemeNotStoredAfter = "): он действует до закрытия игры.";

  // registry: the settings store and file-type registration; none for neither.
  // runner: where the win hint's search runs; none runs it in line.
  explicit GameController(IMainWindow& window, IRegistry* registry = nullptr, ISearchRunner* runner = nullptr);

  orv::Game& Game() { return m_game; }
  const orv::Game& Game() const { return m_game; }
  orv::Session& Session() { return m_session; }
  orv::Preferences& Preferences() { return m_preferences; }

  // What else a first registration of the file type does: the desktop's own side.
  void SetDesktopRegistration(std::function<void()> registration) { m_desktopRegistration = std::move(registration); }
  // The folder where the game is kept for the next run; without one (orvenda-cli)
  // nothing is kept or resumed. Set before StartUp.
  void SetKeptGameFolder(std::string folder);
  const GameKeeper* Keeper() const { return m_keeper.get(); }

  // Runs a handler, showing an error that escapes it in the error box.
  // Returns false when it failed.
  bool Guard(const std::function<void()>& handler);
  // A control changed: runs its handler (if it has one) under Guard.
  bool ControlChanged(Control control);

  // Start-up and shutdown. args are the command-line parameters after the program's own path.
  void StartUp(const std::string& workingDir, const std::vector<std::string>& args);
  // Stores the settings, then asks; true when the window may close.
  bool OnCloseRequested();

  // The board and its menu. The menu's items act only while the board shows.
  void OnCellSelected(int col, int row);
  // Whether "Заполнить еще" can be chosen now: the menu shows it so.
  bool FillMoreEnabled() { return m_view.BoardVisible() && m_game.AddAllowed(); }
  void OnFillMoreChosen();
  void OnNewGameClicked();
  // The other starts: "Классическая" is "Новая"'s; "Случайная" deals a game
  // number of its own choice, "Игра дня" today's, "По номеру…" the one typed;
  // "Начать заново" starts the game on the board again from its first position.
  // Each asks "Новая"'s question first.
  void OnClassicGameChosen() { OnNewGameClicked(); }
  void OnRandomGameChosen();
  void OnDailyGameChosen();
  void OnNumberedGameChosen();
  void OnRestartChosen();
  void OnStatisticsChosen();
  // Where "Случайная" takes its numbers and "Игра дня" its day.
  orv::GameStarts& Starts() { return m_starts; }
  const GameRecord& CurrentGame() const { return m_records.Current(); }
  TextTable StatisticsTable() { return m_records.StatisticsTable(); }
  // The result of the last win, also when it was not shown; empty before one.
  const std::string& LastResult() const { return m_lastResult; }
  // The status panel shows the game state.
  void Refresh();
  void OnUndoChosen();
  void OnRedoChosen();
  // "Подсказка": the pair the rules would remove now is marked.
  void OnHintChosen();
  // "Подсказка к победе": a search for a plan to win, away from the window's
  // events; the first pair of the best plan so far is marked as the search goes
  // on, and that of its answer at the end, unless the board changed meanwhile.
  void OnWinHintChosen();
  bool Searching() const { return m_winHint.Searching(); }
  // A move, a new game or a load: a running search stops, its answer unseen, and
  // the marks of a hint go.
  void OnSearchStopped();
  // Escape: a running search stops, and what it has marked so far stays; with no
  // search running, the marks of a hint go.
  void OnStopSearchChosen();

  // Keeps the game for the next run now (the keep timer, or the desktop session ending).
  void KeepGameNow();

  // Clock and pause.
  void OnClockTick();
  // `count` ticks at once: the clock as that many ticks leave it, the label set once.
  void ClockTicks(std::uint64_t count);
  void OnPauseClicked();

  // Secondary windows.
  void OnAboutClicked() { m_boxes.ShowAboutWindow(); }
  void OnHelpClicked() { m_boxes.ShowRulesWindow(); }
  void OnKeysClicked() { m_boxes.ShowKeysWindow(); }

  // "Тёмная тема": on or off, stored at once.
  bool DarkTheme() const { return m_preferences.Flag(Preferences::kDarkTheme); }
  void OnDarkThemeChosen();

  // Saved games.
  void OnSaveClicked();
  void OnLoadClicked();

  // Display settings.
  void OnZoomChanged();
  void ZoomNudge();
  void OnAutoZoomTick();
  // Something that can move the automatic zoom changed (sizes, rows, font, zoom).
  void ZoomMayMove();
  void OnAutoZoomToggled();
  void OnShowGridToggled();
  void OnFontClicked();
  void OnColorClicked();
  void ApplyBoardColor() { m_settings.ApplyBoardColor(); }
  void OnDelSymbolEdited();
  void OnDelSymbolClicked() { m_controls.SelectDelSymbol(); }

  // Settings.
  void StoreSettings() { m_settings.Store(); }
  void ApplyStoredSettings() { m_settings.Load(); }

  FontSpec& FontDialogFont() { return m_settings.DialogFont(); }
  ColorRef& ColorDialogColor() { return m_settings.DialogColor(); }
  FileDialogSpec& OpenDialog() { return m_openDialog; }
  FileDialogSpec& SaveDialog() { return m_saveDialog; }

private:
  // The board changed: the view repaints, a search on the old board is dropped,
  // and the game is due to be kept.
  void BoardChanged();
  // A hinted pair is clicked from its first cell on: both hints let a pending
  // first cell go, which would otherwise pair with the first cell clicked.
  void LetGoOfFirstCell();
  // Shows the win hint's answer on the board it searched.
  void ShowWinHint(const SolveResult& result);
  void ShowBetterPlan(const Plan& plan);
  // Marks a hinted pair and says in the status line which it is.
  void MarkHint(const char* hint, const std::pair<Cell, Cell>& pair);
  void ApplyTheme() { m_frame.SetTheme(DarkTheme() ? Theme::Dark : Theme::Design); }
  void ShowWin();
  void ShowResult();
  // "Новая"'s question, and what follows a yes before the board is laid out.
  bool MayStartNewGame();
  // A new game is on the board: it is followed, shown and due to be kept.
  void Started(const GameRecord& record);
  void StartNumbered(const GameStarts::Numbered& game);
  // A saved game is on the board (`bytes`: as it saves): it is followed, shown and due to be kept.
  void Loaded(const std::string& bytes);
  // The game as it saves, for its record; nothing when it cannot be saved.
  std::optional<std::string> SavedBytes() const;
  // Start-up's last step: the kept game, unless a saved one was named.
  void Resume(bool resume);

  IBoxes& m_boxes;
  IStatusPanel& m_panel;
  IControls& m_controls;
  IBoardView& m_view;
  IBoardLook& m_look;
  ITimers& m_timers;
  IFrame& m_frame;
  IRegistry* m_registry;
  InlineSearchRunner m_inlineRunner;
  WinHintSearch m_winHint;
  orv::Game m_game;
  orv::Session m_session;
  DisplaySettings m_settings;
  orv::Preferences m_preferences;
  FileDialogSpec m_openDialog;
  FileDialogSpec m_saveDialog;
  std::function<void()> m_desktopRegistration;
  std::unique_ptr<GameKeeper> m_keeper;
  RecordKeeper m_records;
  orv::GameStarts m_starts;
  std::string m_lastResult;
  bool m_won = false;  // the game on the board has been won
  int m_lastAutoStep = 0;
  bool m_inAutoZoomStep = false;
};

}  // namespace orv
