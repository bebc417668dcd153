#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "CellText.h"
#include "Design.h"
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
  void AnswerText(std::optional<std::string> text) { m_textAnswers.push_back(std::move(text)); }
  // The statistics window: "Сбросить" pressed (true) or the window closed.
  void AnswerStatistics(bool reset) { m_statisticsAnswers.push_back(reset); }
  void AnswerResult(bool neverAgain) { m_resultAnswers.push_back(neverAgain); }
  // The result after a win prints (its lines, then its box) only when asked;
  // orvenda-cli prints it on demand with "result".
  bool printResults = false;

  // Typing into the removal symbol's box as a player would: the selected text is replaced by the first character.
  void TypeIntoSymbolBox(const std::string& utf8);

  const std::string& FillCountText() const { return m_fillCount; }
  const std::string& LeftCountText() const { return m_leftCount; }
  const std::string& ClockText() const { return m_clock; }
  const std::string& StatusLineText() const { return m_statusLine; }
  // The note shown over the status since the status was last set; orvenda-cli
  // prints the status, so that its output stays as the window's first look.
  const std::string& NoteText() const { return m_note; }
  const std::string& WholeNoteText() const { return m_wholeNote; }
  const std::string& ScoreText() const { return m_score; }
  const std::string& Caption() const { return m_caption; }
  bool SymbolSelected() const { return m_symbolSelected; }
  PlayPausePicture Picture() const { return m_picture; }
  bool Maximized() const { return m_maximized; }

  // IBoxes
  bool Confirm(const std::string& question) override;
  void ShowInfo(const std::string& text) override;
  void ShowError(const std::string& text) override;
  void ShowAboutWindow() override { Modal("window: От автора"); }
  void ShowRulesWindow() override { Modal("window: Справка"); }
  void ShowCongratulations() override { Modal("window: Поздравляю!!!"); }
  void ShowKeysWindow() override { Modal("window: Клавиши и подсказки"); }
  bool RunFontDialog(FontSpec& font) override;
  bool RunColorDialog(ColorRef& color) override;
  std::optional<std::string> RunOpenDialog(const FileDialogSpec& dialog) override;
  std::optional<std::string> RunSaveDialog(const FileDialogSpec& dialog) override;
  std::optional<std::string> AskGameNumber(const std::string& question) override;
  StatisticsAnswer ShowStatistics(const TextTable& table) override;
  bool ShowResult(const std::string& text) override;
  // The texts the last statistics window and result showed.
  const TextTable& ShownStatistics() const { return m_shownStatistics; }
  const std::string& ShownResult() const { return m_shownResult; }

  // IStatusPanel
  void SetFillCountText(const std::string& text) override { m_fillCount = text; }
  void SetLeftCountText(const std::string& text) override { m_leftCount = text; }
  void SetStatusText(const std::string& text) override {
    m_statusLine = text;
    m_note.clear();
    m_wholeNote.clear();
  }
  void SetScoreText(const std::string& text) override { m_score = text; }
  void SetClockText(const std::string& text) override { m_clock = text; }
  void SetPlayPausePicture(PlayPausePicture picture) override { m_picture = picture; }
  void ShowNote(const std::string& text, const std::string& whole) override {
    m_note = text;
    m_wholeNote = whole.empty() ? text : whole;
  }

  // IControls
  int ZoomPosition() override { return m_zoom; }
  void SetZoomPosition(int position) override;
  bool Checked(Option box) override { return m_checked[static_cast<int>(box)]; }
  void SetChecked(Option box, bool checked) override;
  std::string DelSymbolText() override { return m_delSymbolBox; }
  void SetDelSymbolText(const std::string& text) override;
  void SelectDelSymbol() override { m_symbolSelected = true; }
  ColorRef SwatchColor() override { return m_swatchColor; }
  void SetSwatchColor(ColorRef color) override { m_swatchColor = color; }

  // IBoardView
  void BoardChanged() override;
  void MarkCells(int col1, int row1, int col2, int row2) override { m_marked = {col1, row1, col2, row2}; }
  void ClearMarks() override { m_marked = {-1, -1, -1, -1}; }
  // The cells marked for the player: column and row of each, or -1 for none.
  const std::array<int, 4>& Marked() const { return m_marked; }
  void SetBoardVisible(bool visible) override { m_boardVisible = visible; }
  bool BoardVisible() override { return m_boardVisible; }
  void SetCoverVisible(bool visible) override { m_coverVisible = visible; }
  bool CoverVisible() { return m_coverVisible; }
  void SetSearching(bool searching) override { m_searching = searching; }
  bool Searching() const { return m_searching; }

  // IBoardLook
  int BoardColumnWidth() override { return m_colWidth; }
  int BoardRowHeight() override { return m_rowHeight; }
  void SetBoardColumnWidth(int pixels) override { m_colWidth = pixels; }
  void SetBoardRowHeight(int pixels) override { m_rowHeight = pixels; }
  FontSpec BoardFont() override { return m_boardFont; }
  void SetBoardFont(const FontSpec& font) override { m_boardFont = font; }
  void SetGridLineWidth(int pixels) override { m_lineWidth = pixels; }
  int GridLineWidth() { return m_lineWidth; }
  void SetBoardColor(ColorRef color) override { m_boardColor = color; }
  ColorRef BoardColor() const { return m_boardColor; }
  int BoardViewWidth() override { return m_viewWidth; }
  int BoardViewHeight() override { return m_viewHeight; }
  int BoardRowsShown() override;
  // Resizing the board view, as the window's layout would.
  void SetBoardViewSize(int width, int height);

  // ITimers
  void StartClock() override { m_clockRunning = true; }
  void StopClock() override { m_clockRunning = false; }
  bool ClockRunning() { return m_clockRunning; }
  void StartAutoZoom() override { m_autoZoomRunning = true; }
  void StopAutoZoom() override { m_autoZoomRunning = false; }
  bool AutoZoomRunning() override { return m_autoZoomRunning; }
  void StartKeepTimer(int ms) override {
    if (m_keepTimerMs == 0) m_keepTimerMs = ms;
  }
  void StopKeepTimer() override { m_keepTimerMs = 0; }
  // The keep timer's delay while it runs, else 0.
  int KeepTimerMs() const { return m_keepTimerMs; }
  // The keep timer's time is up.
  void FireKeepTimer();

  // IFrame
  void SetCaption(const std::string& text) override { m_caption = text; }
  void SetGameLabel(const std::string& text) override { m_gameLabel = text; }
  const std::string& GameLabel() const { return m_gameLabel; }
  bool WindowStateNormal() override { return !m_maximized; }
  void SetWindowMaximized(bool maximized) override { m_maximized = maximized; }
  void SetTheme(Theme theme) override { m_theme = theme; }
  Theme ThemeShown() const { return m_theme; }

private:
  std::optional<std::string> NextFileAnswer();
  // Prints the box's line, then lets whileModal run.
  void Modal(const std::string& line);

  std::ostream& m_out;
  GameController* m_controller = nullptr;
  std::deque<bool> m_confirmAnswers;
  std::deque<std::optional<std::string>> m_fileAnswers;
  std::deque<std::optional<std::string>> m_textAnswers;
  std::deque<bool> m_statisticsAnswers;
  std::deque<bool> m_resultAnswers;
  TextTable m_shownStatistics;
  std::string m_shownResult;
  std::string m_gameLabel;

  // The window's first look.
  std::string m_fillCount = "0";
  std::string m_leftCount = "0";
  std::string m_clock = "0:00:00";
  std::string m_statusLine;
  std::string m_note;
  std::string m_wholeNote;
  std::string m_delSymbolBox = TextOf(design::kDelSymbol);
  std::string m_score = "00000";
  std::string m_caption;
  bool m_symbolSelected = false;
  std::array<int, 4> m_marked{-1, -1, -1, -1};
  bool m_boardVisible = true;
  bool m_clockRunning = false;
  bool m_coverVisible = false;
  bool m_searching = false;
  bool m_maximized = false;
  bool m_autoZoomRunning = true;
  int m_keepTimerMs = 0;
  PlayPausePicture m_picture = PlayPausePicture::Play;
  Theme m_theme = Theme::Design;
  int m_colWidth = design::kFirstZoom;
  int m_rowHeight = design::kFirstZoom;
  int m_lineWidth = design::kGridLineWidth;
  int m_viewWidth = design::kBoardViewWidth;
  int m_viewHeight = design::kBoardViewHeight;
  int m_rowsShown = 1;
  int m_zoom = design::kFirstZoom;
  bool m_checked[3] = {design::kShowGrid, design::kAutoDelete, design::kAutoZoom};
  FontSpec m_boardFont = design::kBoardFont;
  ColorRef m_boardColor = design::kBoardColor;
  ColorRef m_swatchColor = design::kBoardColor;
};

}  // namespace orv
