#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "IMainWindow.h"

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

  // Where the game is kept when the window closes and found at the next start;
  // empty (orvenda-cli) for neither.
  void SetResumeFile(std::string path) { m_resumeFile = std::move(path); }
  // Keeps the game for the next start, unless it was won; silent on failure.
  void KeepForResume();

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
  // +1 or -1 when the automatic zoom should move a step now, else 0.
  int AutoZoomStepDue();
  void ShowWin();
  // The kept game, as a command-line game loads; a missing or damaged one leaves the new game.
  void Resume();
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
  std::string m_resumeFile;
  bool m_won = false;  // the game on the board has been won
  int m_lastAutoStep = 0;
  bool m_inAutoZoomStep = false;
  bool m_toldSettingsNotStored = false;
};

}  // namespace orv
