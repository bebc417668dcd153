#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Game.h"
#include "IMainWindow.h"
#include "KeptGames.h"
#include "Registry.h"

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
  RemovalSymbolEdited,
  RemovalSymbolClicked,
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
// abstract window so the Qt window and orvenda-cli behave alike. Errors escape
// the handlers as exceptions; ControlChanged and Guard show them in the error box.
class GameController {
public:
  static constexpr int kZoomMin = 14;
  static constexpr int kZoomMax = 90;
  static inline const char* const kCaption = "ОРВЕНДА.  версия:1.0";
  static inline const char* const kAskNewGame = "Начать новую игру ?";
  static inline const char* const kAskQuit = "Хотите заняться полезными делами ?";
  static inline const char* const kBoardFull = "Игровое поле заполнено: добавить ещё числа нельзя.";
  static inline const char* const kNoPairFillMore =
      "Пар для удаления не осталось. Выберите «Заполнить еще» в меню игрового поля, чтобы дописать числа.";
  static inline const char* const kNoPairNewGame =
      "Пар для удаления не осталось, а «Заполнить еще» откроется только после первой удалённой пары. "
      "Начните новую игру кнопкой «Новая».";

  explicit GameController(IMainWindow& window, IRegistry* registry = nullptr);

  orv::Game& Game() { return m_game; }
  const orv::Game& Game() const { return m_game; }
  orv::Session& Session() { return m_session; }
  IMainWindow& Window() { return m_window; }

  // What else a first registration of the file type does: the desktop's own side.
  void SetDesktopRegistration(std::function<void()> registration) { m_desktopRegistration = std::move(registration); }

  // Runs a handler, showing an error that escapes it in the error box.
  // Returns false when it failed.
  bool Guard(const std::function<void()>& handler);
  // A control changed: runs its handler (if it has one) under Guard.
  bool ControlChanged(Control control);

  // Start-up and shutdown. args are the command-line parameters after the program's own path.
  void StartUp(const std::string& workingDir, const std::vector<std::string>& args);
  // Stores the settings, then asks; true when the window may close.
  bool OnCloseRequested();

  // The board and its menu.
  void OnCellSelected(int col, int row);
  bool IsFillMoreEnabled() const { return m_game.IsFillMoreEnabled(); }
  void OnFillMoreChosen();
  void OnNewGameClicked();
  // The status panel shows the game state.
  void Refresh();

  // Taking moves back and making them again, and a hint; nothing while the board is hidden.
  bool BoardShown() { return m_window.GridVisible(); }
  void OnUndoChosen();
  void OnRedoChosen();
  void OnHintChosen();
  // A hinted pair is clicked from its first cell on: both hints let a pending
  // first cell go, which would otherwise pair with the first cell clicked.
  void LetGoOfFirstCell();

  // The folder where the game is kept for the next start, while playing and at
  // the close, and found at start-up; none (orvenda-cli) for neither.
  void SetKeptGameFolder(std::string folder) { m_keptGames = std::make_unique<KeptGames>(std::move(folder)); }
  const KeptGames* Kept() const { return m_keptGames.get(); }
  // Keeps the game for the next start (a won one is forgotten); a failure tells
  // the player, once for each kind of failure. False when it failed.
  bool KeepForResume();
  // The keep timer: the changes since the last keep are written now.
  void OnKeepTimer();
  // How long after the first change not yet kept the game is kept: long enough
  // that play goes on undisturbed, short enough that a crash loses little. A
  // large game waits longer (its write takes longer, and a pause to think is no
  // reason to write megabytes after every move): a millisecond more for every
  // thousand cells, ten seconds more at ten million.
  static constexpr int kKeepDelayMs = 2000;
  static constexpr int kKeepCellsPerExtraMs = 1000;
  int KeepDelayMs() const;

  // Clock and pause.
  void OnClockTick();
  // `count` ticks at once: the clock as that many ticks leave it, the label set once.
  void ClockTicks(std::uint64_t count);
  void OnPauseClicked();

  // Secondary windows.
  void OnAboutClicked() { m_window.ShowAboutWindow(); }
  void OnHelpClicked() { m_window.ShowRulesWindow(); }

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
  void ApplyBoardColor();
  void OnSymbolEdited();
  void OnSymbolClicked() { m_window.SelectRemovalSymbol(); }

  // Settings.
  void StoreSettings();
  void ApplyStoredSettings();

  FontSpec& FontDialogFont() { return m_fontDialogFont; }
  ColorRef& ColorDialogColor() { return m_colorDialogColor; }
  FileDialogSpec& OpenDialog() { return m_openDialog; }
  FileDialogSpec& SaveDialog() { return m_saveDialog; }

private:
  // The board changed: the view repaints and the game is due to be kept.
  void BoardChanged();
  // Writes the kept game (or forgets a won one); throws on failure, leaving the
  // file on disk marked as an older position.
  void KeepOrThrow();
  // +1 or -1 when the automatic zoom should move a step now, else 0.
  int AutoZoomStepDue();
  void ShowWin();
  // Claims this window's kept game and, with `resume`, plays on from the most
  // recent one left; a damaged one is moved aside and the new game stays.
  void Resume(bool resume);
  // The settings as StoreSettings writes them, in the store's order.
  std::vector<std::pair<const char*, std::string>> SettingTexts();
  // Which of them the store already holds as they stand now.
  void RememberStoredSettings();
  void TellStoreProblems(StoreFault fault);
  std::string ReadSetting(const char* name);
  // The stored number, or nothing after the error box when it is no number.
  std::optional<std::int32_t> ReadNumberSetting(const char* name);
  void WriteSetting(const char* name, const std::string& text);

  IMainWindow& m_window;
  IRegistry* m_registry;
  orv::Game m_game;
  orv::Session m_session;
  FontSpec m_fontDialogFont{"MS Sans Serif", 15, kNavy, true};
  ColorRef m_colorDialogColor = 0x00E4E4E4;
  FileDialogSpec m_openDialog;
  FileDialogSpec m_saveDialog;
  std::function<void()> m_desktopRegistration;
  std::unique_ptr<KeptGames> m_keptGames;
  bool m_keepDue = false;                  // a change not yet kept; the keep timer runs
  std::set<std::string> m_toldKeepFailures;  // since the last keep that worked
  bool m_won = false;  // the game on the board has been won
  int m_lastAutoStep = 0;
  bool m_inAutoZoomStep = false;
  std::map<std::string, std::string> m_settingsRead;    // each value as read, by its name without case
  std::map<std::string, std::string> m_storedSettings;  // what the store holds, as far as this run knows
  std::set<StoreFault> m_toldStoreFaults;
};

}  // namespace orv
