#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MainWindow.h"
#include "TGame.h"

namespace orv {

class IRegistry;

// The main window's handlers that need no widget. The window forwards each
// control's event to the handler of the same name; errors escape as exceptions
// and the caller shows them (see Guard).
class TGameBoxController {
public:
  static constexpr int kZoomMin = 14;
  static constexpr int kZoomMax = 90;
  static inline const char* const kCaption = "ОРВЕНДА.  версия:1.0";
  static inline const char* const kAskQuit = "Хотите заняться полезными делами ?";

  TGameBoxController(IMainWindow& window, IRegistry* registry = nullptr);

  TGame& Game() { return m_game; }
  const TGame& Game() const { return m_game; }
  IMainWindow& Window() { return m_window; }

  // What else a first registration of the file type does: the desktop's own side.
  void SetDesktopRegistration(std::function<void()> registration) { m_desktopRegistration = std::move(registration); }

  // Runs a handler, showing an error that escapes it in the error box.
  // Returns false when it failed.
  bool Guard(const std::function<void()>& handler);

  // Start-up and shutdown. args are the command-line parameters after the program's own path.
  void FormCreate(const std::string& workingDir, const std::vector<std::string>& args);
  // True when the window may close.
  bool FormClose();

  // Board and menu.
  void StringGrid1SelectCell(int col, int row) { m_game.StringGrid1SelectCell(col, row); }
  bool PopupMenu1Popup() const { return m_game.PopupMenu1Popup(); }
  void N1191Click() { m_game.N1191Click(); }
  void NewGame() { m_game.NewGame(); }

  // Clock and pause.
  void Timer1Timer();
  // `count` ticks at once: the clock as that many Timer1Timer calls leave it, the label set once.
  void ClockTicks(std::uint64_t count);
  void PlayPauseClick();

  // Secondary windows.
  void SpeedButton5Click() { m_window.ShowAboutBox(); }
  void SpeedButton6Click() { m_window.ShowHelpBox(); }

  // Saved games.
  void SaveButtonClick();
  void LoadButtonClick();

  // Display settings.
  void TrackBar1Change();
  void ZoomNudge();
  void AutoZoomTimer();
  // Something that can move the automatic zoom changed (sizes, rows, font, track bar).
  void ZoomMayMove();
  void CheckBox3Click();
  void CheckBox1Click();
  void FontButtonClick();
  void ColorClick();
  void ChangeColor();
  void Edit2Change();
  void Edit2Click() { m_window.SelectEdit2All(); }

  // Settings.
  void CreateReg();
  void LoadReg();

  FontSpec& FontDialog1() { return m_fontDialog; }
  TColor& ColorDialog1() { return m_colorDialog; }
  FileDialogSpec& OpenDialog1() { return m_openDialog; }
  FileDialogSpec& SaveDialog1() { return m_saveDialog; }

private:
  // +1 or -1 when the automatic zoom should move a step now, else 0.
  int AutoZoomStepDue();
  std::string ReadSetting(const char* name);
  // The stored number, or nothing after the error box when it is no number.
  std::optional<std::int32_t> ReadNumberSetting(const char* name);
  void WriteSetting(const char* name, const std::string& text);

  IMainWindow& m_window;
  IRegistry* m_registry;
  TGame m_game;
  FontSpec m_fontDialog{"MS Sans Serif", 15, kNavy, true};
  TColor m_colorDialog = 0x00E4E4E4;
  FileDialogSpec m_openDialog;
  FileDialogSpec m_saveDialog;
  std::function<void()> m_desktopRegistration;
  int m_lastAutoStep = 0;
  bool m_inAutoZoomStep = false;
  bool m_toldSettingsNotStored = false;
};

}  // namespace orv
