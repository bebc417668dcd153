#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "IMainWindow.h"
#include "Game.h"

namespace orv {

class IRegistry;

// The main window's handlers that need no widget. The window forwards each
// control's event to the handler of the same name; errors escape as exceptions
// and the caller shows them (see Guard).
class GameController {
public:
  static constexpr int kZoomMin = 14;
  static constexpr int kZoomMax = 90;
  static inline const char* const kCaption = "ОРВЕНДА.  версия:1.0";
  static inline const char* const kAskQuit = "Хотите заняться полезными делами ?";

  GameController(IMainWindow& window, IRegistry* registry = nullptr);

  Game& Game() { return m_game; }
  const Game& Game() const { return m_game; }
  IMainWindow& Window() { return m_window; }

  // What else a first registration of the file type does: the desktop's own side.
  void SetDesktopRegistration(std::function<void()> registration) { m_desktopRegistration = std::move(registration); }

  // Runs a handler, showing an error that escapes it in the error box.
  // Returns false when it failed.
  bool Guard(const std::function<void()>& handler);

  // Start-up and shutdown. args are the command-line parameters after the program's own path.
  void StartUp(const std::string& workingDir, const std::vector<std::string>& args);
  // True when the window may close.
  bool OnCloseRequested();

  // Board and menu.
  void OnCellSelected(int col, int row) { m_game.OnCellSelected(col, row); }
  bool IsFillMoreEnabled() const { return m_game.IsFillMoreEnabled(); }
  void OnFillMoreChosen() { m_game.OnFillMoreChosen(); }
  void NewGame() { m_game.NewGame(); }

  // Clock and pause.
  void OnClockTick();
  // `count` ticks at once: the clock as that many OnClockTick calls leave it, the label set once.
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
  // Something that can move the automatic zoom changed (sizes, rows, font, track bar).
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
  std::string ReadSetting(const char* name);
  // The stored number, or nothing after the error box when it is no number.
  std::optional<std::int32_t> ReadNumberSetting(const char* name);
  void WriteSetting(const char* name, const std::string& text);

  IMainWindow& m_window;
  IRegistry* m_registry;
  Game m_game;
  FontSpec m_fontDialogFont{"MS Sans Serif", 15, kNavy, true};
  ColorRef m_colorDialogColor = 0x00E4E4E4;
  FileDialogSpec m_openDialog;
  FileDialogSpec m_saveDialog;
  std::function<void()> m_desktopRegistration;
  int m_lastAutoStep = 0;
  bool m_inAutoZoomStep = false;
  bool m_toldSettingsNotStored = false;
};

}  // namespace orv
