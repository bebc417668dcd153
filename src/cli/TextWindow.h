#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "IMainWindow.h"

namespace orv {

class GameController;

// The main window as plain state, for the text front end and for tests: every
// box and modal window prints one line (its text made Printable), and setting a
// control fires its handler as the real window's signals do.
class TextWindow : public IMainWindow {
public:
  explicit TextWindow(std::ostream& out) : m_out(out) {}
  void Attach(GameController& controller) { m_controller = &controller; }

  // Runs while each box or modal window is open, as a nested event loop would:
  // tests look at the controls or tick timers there.
  std::function<void()> whileModal;

  // Answers for the next boxes and dialogs; without one a question is answered No
  // and a dialog is cancelled.
  void AnswerConfirm(bool yes) { m_confirmAnswers.push_back(yes); }
  void AnswerFileDialog(std::optional<std::string> path) { m_fileAnswers.push_back(std::move(path)); }

  // Typing into Edit2 as a player would: the selected text is replaced by the first character.
  void TypeIntoSymbolBox(const std::string& utf8);

  const std::string& FillCountText() const { return m_fillCount; }
  const std::string& CellsLeftText() const { return m_cellsLeft; }
  const std::string& ClockText() const { return m_clock; }
  const std::string& StatusLineText() const { return m_statusLine; }
  const std::string& ScoreText() const { return m_score; }
  const std::string& Caption() const { return m_caption; }
  bool SymbolSelected() const { return m_symbolSelected; }
  PlayPausePicture Picture() const { return m_picture; }
  bool Maximized() const { return m_maximized; }

  // IMainWindow
  bool Confirm(const std::string& question) override;
  void ShowInfo(const std::string& text) override;
  void SetGridVisible(bool visible) override { m_gridVisible = visible; }
  void StopClock() override { m_clockRunning = false; }
  void SetFillCountText(const std::string& text) override { m_fillCount = text; }
  void SetCellsLeftText(const std::string& text) override { m_cellsLeft = text; }
  void SetStatusText(const std::string& text) override { m_statusLine = text; }
  void SetRemovalSymbolText(const std::string& text) override;
  void SetScoreText(const std::string& text) override { m_score = text; }
  void ShowCongratulations() override { Modal("window: Поздравляю!!!"); }
  void BoardChanged() override;
  void ShowHint(int col1, int row1, int col2, int row2) override { m_hint = {col1, row1, col2, row2}; }
  // The cells the last hint marked: column and row of each.
  const std::array<int, 4>& Hint() const { return m_hint; }

  void ShowError(const std::string& text) override;
  void ShowAboutWindow() override { Modal("window: От автора"); }
  void ShowRulesWindow() override { Modal("window: Справка"); }
  void SetCaption(const std::string& text) override { m_caption = text; }
  bool WindowStateNormal() override { return !m_maximized; }
  void SetWindowMaximized(bool maximized) override { m_maximized = maximized; }
  void StartClock() override { m_clockRunning = true; }
  bool ClockRunning() { return m_clockRunning; }
  void SetClockText(const std::string& text) override { m_clock = text; }
  bool GridVisible() override { return m_gridVisible; }
  void SetCoverVisible(bool visible) override { m_coverVisible = visible; }
  bool CoverVisible() { return m_coverVisible; }
  void SetPlayPausePicture(PlayPausePicture picture) override { m_picture = picture; }
  void StartKeepTimer(int ms) override {
    if (m_keepTimerMs == 0) m_keepTimerMs = ms;
  }
  void StopKeepTimer() override { m_keepTimerMs = 0; }
  // The keep timer's delay while it runs, else 0.
  int KeepTimerMs() const { return m_keepTimerMs; }
  // The keep timer's time is up.
  void FireKeepTimer();
  void StartAutoZoom() override { m_autoZoomRunning = true; }
  void StopAutoZoom() override { m_autoZoomRunning = false; }
  bool AutoZoomRunning() override { return m_autoZoomRunning; }
  int GridColWidth() override { return m_colWidth; }
  int GridRowHeight() override { return m_rowHeight; }
  void SetGridColWidth(int pixels) override { m_colWidth = pixels; }
  void SetGridRowHeight(int pixels) override { m_rowHeight = pixels; }
  FontSpec GridFont() override { return m_gridFont; }
  void SetGridFont(const FontSpec& font) override { m_gridFont = font; }
  void SetGridLineWidth(int pixels) override { m_lineWidth = pixels; }
  int GridLineWidth() { return m_lineWidth; }
  void SetGridColor(ColorRef color) override { m_gridColor = color; }
  int GridClientWidth() override { return m_gridWidth; }
  int GridClientHeight() override { return m_gridHeight; }
  int GridRowCountShown() override;
  void SetSwatchColor(ColorRef color) override { m_swatchColor = color; }
  ColorRef SwatchColor() override { return m_swatchColor; }
  int ZoomPosition() override { return m_zoom; }
  void SetZoomPosition(int position) override;
  bool Checked(Option box) override { return m_checked[static_cast<int>(box)]; }
  void SetChecked(Option box, bool checked) override;
  std::string RemovalSymbolText() override { return m_symbolBox; }
  void SelectRemovalSymbol() override { m_symbolSelected = true; }
  bool RunFontDialog(FontSpec& font) override;
  bool RunColorDialog(ColorRef& color) override;
  std::optional<std::string> RunOpenDialog(const FileDialogSpec& dialog) override;
  std::optional<std::string> RunSaveDialog(const FileDialogSpec& dialog) override;

  ColorRef GridColor() const { return m_gridColor; }
  // Resizing the grid, as the window's layout would.
  void SetGridClientSize(int width, int height);

private:
  std::optional<std::string> NextFileAnswer();
  // Prints the box's line, then lets whileModal run.
  void Modal(const std::string& line);

  std::ostream& m_out;
  GameController* m_controller = nullptr;
  std::deque<bool> m_confirmAnswers;
  std::deque<std::optional<std::string>> m_fileAnswers;

  // The design's initial values.
  std::string m_fillCount = "0";
  std::string m_cellsLeft = "0";
  std::string m_clock = "0:00:00";
  std::string m_statusLine;
  std::string m_symbolBox = "X";
  std::string m_score = "00000";
  std::string m_caption;
  bool m_symbolSelected = false;
  std::array<int, 4> m_hint{-1, -1, -1, -1};
  bool m_gridVisible = true;
  bool m_clockRunning = false;
  bool m_coverVisible = false;
  bool m_maximized = false;
  bool m_autoZoomRunning = true;
  int m_keepTimerMs = 0;
  PlayPausePicture m_picture = PlayPausePicture::Play;
  int m_colWidth = 24;
  int m_rowHeight = 24;
  int m_lineWidth = 1;
  int m_gridWidth = 257;
  int m_gridHeight = 553;
  int m_rowsShown = 1;
  int m_zoom = 24;
  bool m_checked[3] = {true, true, true};
  FontSpec m_gridFont{"Arial", 15, kNavy, true};
  ColorRef m_gridColor = 0x00E4E4E4;
  ColorRef m_swatchColor = 0x00E4E4E4;
};

}  // namespace orv
