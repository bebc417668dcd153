#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// A colour numbered as the settings store keeps it: 0x00BBGGRR (red in the low byte).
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
// The window's colours: the design's own, or the dark theme's.
enum class Theme { Design, Dark };

// The file dialogs' set-up.
struct FileDialogSpec {
  std::string filter = "Сохранения игры (*.Orv)|*.Orv";
  std::string defaultExt = "Orv";
  std::string fileName = "Моя_игра";
};

// A table for the player: column headings, then rows whose first cell heads the row.
struct TextTable {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// What the player did in the statistics window.
enum class StatisticsAnswer { Closed, Reset };

// The main window as the controller sees it, one small interface for each role.
// Texts are UTF-8.

// Boxes, dialogs and modal windows: each returns when the player has closed it.
class IBoxes {
public:
  virtual ~IBoxes() = default;
  // The confirmation box (question icon, Yes and No, caption "Confirm"); true for Yes.
  virtual bool Confirm(const std::string& question) = 0;
  // The plain information box.
  virtual void ShowInfo(const std::string& text) = 0;
  virtual void ShowError(const std::string& text) = 0;
  virtual void ShowAboutWindow() = 0;
  virtual void ShowRulesWindow() = 0;
  virtual void ShowCongratulations() = 0;
  // "Клавиши и подсказки": every key and what the game offers beyond its rules.
  virtual void ShowKeysWindow() = 0;
  // Each dialog returns whether the player confirmed; the font and colour are
  // changed only on a confirm. File dialogs return the chosen full path.
  virtual bool RunFontDialog(FontSpec& font) = 0;
  virtual bool RunColorDialog(ColorRef& color) = 0;
  virtual std::optional<std::string> RunOpenDialog(const FileDialogSpec& dialog) = 0;
  virtual std::optional<std::string> RunSaveDialog(const FileDialogSpec& dialog) = 0;
  // The box that asks for a game number: the text typed, or nothing when cancelled.
  virtual std::optional<std::string> AskGameNumber(const std::string& question) = 0;
  virtual StatisticsAnswer ShowStatistics(const TextTable& table) = 0;
  // The result after a win; true when the player asks not to see it again.
  virtual bool ShowResult(const std::string& text) = 0;
};

// The numbers and texts of the panel. Setting a text a control already shows does nothing.
class IStatusPanel {
public:
  virtual ~IStatusPanel() = default;
  virtual void SetFillCountText(const std::string& text) = 0;
  virtual void SetLeftCountText(const std::string& text) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetScoreText(const std::string& text) = 0;
  virtual void SetClockText(const std::string& text) = 0;
  virtual void SetPlayPausePicture(PlayPausePicture picture) = 0;
  // What a command beside the rules just did (an undo, a hint), in the status
  // line until the game's status is shown again; the game's status stays as it was.
  // `whole`, when given, is the full sentence for the tooltip and a screen reader,
  // where `text` is kept short enough for the line.
  virtual void ShowNote(const std::string& text, const std::string& whole) = 0;
};

// The controls whose change runs a handler. Setting one from code runs that
// handler before returning, as a player's action would, and only when the
// control's state really changes.
class IControls {
public:
  virtual ~IControls() = default;
  virtual int ZoomPosition() = 0;
  virtual void SetZoomPosition(int position) = 0;  // clamped to the zoom's range
  virtual bool Checked(Option box) = 0;
  virtual void SetChecked(Option box, bool checked) = 0;
  // The removal symbol's box: a different text runs the symbol check.
  virtual std::string DelSymbolText() = 0;
  virtual void SetDelSymbolText(const std::string& text) = 0;
  virtual void SelectDelSymbol() = 0;
  // The colour swatch beside the font button.
  virtual ColorRef SwatchColor() = 0;
  virtual void SetSwatchColor(ColorRef color) = 0;
};

// The board view: what it shows and whether it shows.
class IBoardView {
public:
  virtual ~IBoardView() = default;
  // Cells or the row count changed: the view repaints.
  virtual void BoardChanged() = 0;
  // Marks a pair of cells for the player until the next click on the board.
  virtual void MarkCells(int col1, int row1, int col2, int row2) = 0;
  virtual void ClearMarks() = 0;
  virtual void SetBoardVisible(bool visible) = 0;
  virtual bool BoardVisible() = 0;
  // The picture over the board while the game is paused.
  virtual void SetCoverVisible(bool visible) = 0;
  // A search for the player runs: the view says so until it ends.
  virtual void SetSearching(bool searching) = 0;
};

// The board view's look and measurements.
class IBoardLook {
public:
  virtual ~IBoardLook() = default;
  virtual int BoardColumnWidth() = 0;
  virtual int BoardRowHeight() = 0;
  virtual void SetBoardColumnWidth(int pixels) = 0;
  virtual void SetBoardRowHeight(int pixels) = 0;
  virtual FontSpec BoardFont() = 0;
  virtual void SetBoardFont(const FontSpec& font) = 0;
  virtual void SetGridLineWidth(int pixels) = 0;
  virtual void SetBoardColor(ColorRef color) = 0;
  // The view's own size, and the rows it has (RowCount, at least one).
  virtual int BoardViewWidth() = 0;
  virtual int BoardViewHeight() = 0;
  virtual int BoardRowsShown() = 0;
};

class ITimers {
public:
  virtual ~ITimers() = default;
  // The game clock: a start while it runs changes nothing.
  virtual void StartClock() = 0;
  virtual void StopClock() = 0;
  virtual void StartAutoZoom() = 0;
  virtual void StopAutoZoom() = 0;
  virtual bool AutoZoomRunning() = 0;
  // The timer that keeps the game for the next run: one shot after `ms`; a
  // start while it runs leaves it as it is.
  virtual void StartKeepTimer(int ms) = 0;
  virtual void StopKeepTimer() = 0;
};

// The window's frame.
class IFrame {
public:
  virtual ~IFrame() = default;
  virtual void SetCaption(const std::string& text) = 0;
  // Which game is on the board, shown beside the caption.
  virtual void SetGameLabel(const std::string& text) = 0;
  virtual bool WindowStateNormal() = 0;
  virtual void SetWindowMaximized(bool maximized) = 0;
  virtual void SetTheme(Theme theme) = 0;
};

// A whole main window: every role in one object, as both front ends make it.
class IMainWindow : public IBoxes,
                    public IStatusPanel,
                    public IControls,
                    public IBoardView,
                    public IBoardLook,
                    public ITimers,
                    public IFrame {};

}  // namespace orv
