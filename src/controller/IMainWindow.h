#pragma once

#include <cstdint>
#include <optional>
#include <string>


namespace orv {

// A colour as the window platform numbers it: 0x00BBGGRR.
using ColorRef = std::int32_t;

inline constexpr ColorRef kNavy = 0x00800000;

// A font as the font dialog and the board hold it. Size in points at 96 dpi.
struct FontSpec {
  std::string name;
  int size = 0;
  ColorRef color = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool cyrillic = true;
  bool fixedPitch = true;
  bool operator==(const FontSpec&) const = default;
};

// The three check boxes of the panel, by what they switch.
enum class Option { ShowGrid, AutoDelete, AutoZoom };
enum class PlayPausePicture { Play, Pause };

// The file dialogs' set-up.
struct FileDialogSpec {
  std::string filter = "Сохранения игры (*.Orv)|*.Orv";
  std::string defaultExt = "Orv";
  std::string fileName = "Моя_игра";
};

// Everything the main window's handlers need of the window: its controls, timers,
// boxes and dialogs. Texts are UTF-8. Setting a control from code fires that
// control's handler before returning, as a player's action would, and only when
// the control's state really changes.
class IMainWindow {
public:
  virtual ~IMainWindow() = default;

  // Boxes and modal windows.
  // The confirmation box (question icon, Yes and No, caption "Confirm"); true for Yes.
  virtual bool Confirm(const std::string& question) = 0;
  // The plain information box.
  virtual void ShowInfo(const std::string& text) = 0;
  virtual void ShowError(const std::string& text) = 0;
  virtual void ShowAboutWindow() = 0;
  virtual void ShowRulesWindow() = 0;
  // The congratulations window; returns when the player has closed it.
  virtual void ShowCongratulations() = 0;

  // The status panel. Setting a text a control already shows does nothing; a
  // different removal symbol runs the symbol check before returning.
  virtual void SetFillCountText(const std::string& text) = 0;
  virtual void SetCellsLeftText(const std::string& text) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetRemovalSymbolText(const std::string& text) = 0;
  virtual void SetScoreText(const std::string& text) = 0;

  // The window itself.
  virtual void SetCaption(const std::string& text) = 0;
  virtual bool WindowStateNormal() = 0;
  virtual void SetWindowMaximized(bool maximized) = 0;

  // The game clock's timer and the pause.
  virtual void StartClock() = 0;  // a fresh interval; running already: no change
  virtual void StopClock() = 0;
  virtual void SetClockText(const std::string& text) = 0;
  virtual void SetGridVisible(bool visible) = 0;
  virtual bool GridVisible() = 0;
  virtual void SetCoverVisible(bool visible) = 0;
  virtual void SetPlayPausePicture(PlayPausePicture picture) = 0;

  // The timer that keeps the game for the next run: one shot after `ms`; a
  // start while it runs leaves it as it is.
  virtual void StartKeepTimer(int ms) = 0;
  virtual void StopKeepTimer() = 0;

  // The automatic zoom's timer.
  virtual void StartAutoZoom() = 0;
  virtual void StopAutoZoom() = 0;
  virtual bool AutoZoomRunning() = 0;

  // The board view.
  // Cells or the row count changed: the view repaints.
  virtual void BoardChanged() = 0;
  // Marks a pair of cells as a hint until the next click on the board.
  virtual void ShowHint(int col1, int row1, int col2, int row2) = 0;
  virtual int GridColWidth() = 0;
  virtual int GridRowHeight() = 0;
  virtual void SetGridColWidth(int pixels) = 0;
  virtual void SetGridRowHeight(int pixels) = 0;
  virtual FontSpec GridFont() = 0;
  virtual void SetGridFont(const FontSpec& font) = 0;
  virtual void SetGridLineWidth(int pixels) = 0;
  virtual void SetGridColor(ColorRef color) = 0;
  virtual int GridClientWidth() = 0;   // the grid control's own width and height
  virtual int GridClientHeight() = 0;
  virtual int GridRowCountShown() = 0;  // RowCount, at least 1
  virtual void SetSwatchColor(ColorRef color) = 0;
  virtual ColorRef SwatchColor() = 0;

  // Controls whose change fires a handler.
  virtual int ZoomPosition() = 0;
  virtual void SetZoomPosition(int position) = 0;  // clamped to 14..90
  virtual bool Checked(Option box) = 0;
  virtual void SetChecked(Option box, bool checked) = 0;
  virtual std::string RemovalSymbolText() = 0;
  virtual void SelectRemovalSymbol() = 0;

  // Dialogs. Each returns whether the player confirmed; the font and colour are
  // changed only on a confirm. File dialogs return the chosen full path.
  virtual bool RunFontDialog(FontSpec& font) = 0;
  virtual bool RunColorDialog(ColorRef& color) = 0;
  virtual std::optional<std::string> RunOpenDialog(const FileDialogSpec& dialog) = 0;
  virtual std::optional<std::string> RunSaveDialog(const FileDialogSpec& dialog) = 0;
};

}  // namespace orv
