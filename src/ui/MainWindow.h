#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>
#include <memory>

#include "GameController.h"
#include "IMainWindow.h"
#include "MainWindowControls.h"
#include "ScreenPlacement.h"

class QAction;
class QDialog;
class QMenu;
class QTimer;

namespace orv {
class IRegistry;
}

namespace orv::ui {

class BoardMenu;
class IDialogs;
class QtSearchRunner;

// The main window: the board on the left, status, buttons and options on the
// right. It reports each control's change to the controller's table and carries
// out what the controller asks of the window's roles.
class MainWindow : public QWidget, public IMainWindow {
  Q_OBJECT
public:
  // registry: the settings store and file-type registration; null for neither.
  explicit MainWindow(IDialogs& dialogs, IRegistry* registry = nullptr, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The creation handler: working directory and the arguments after the program's path.
  void StartUp(const QString& workingDir, const QStringList& args);
  // The secondary windows, each built when first shown.
  using WindowMaker = std::function<QDialog&()>;
  void SetSecondaryWindows(WindowMaker about, WindowMaker congratulations, WindowMaker rules);
  void SetKeysWindow(WindowMaker keys) { m_keysWindow = std::move(keys); }

  GameController& Controller() { return *m_controller; }
  BoardView* BoardWidget() const { return m_ui.boardView; }
  PlayPausePicture PlayPauseShown() const { return m_picture; }
  bool ClockRunning() const;
  bool CoverVisible() const;
  int GridLineWidth() const;
  bool KeepTimerRunning() const;
  Theme ThemeShown() const { return m_theme; }

  // IBoxes
  bool Confirm(const std::string& question) override;
  void ShowInfo(const std::string& text) override;
  void ShowError(const std::string& text) override;
  void ShowAboutWindow() override;
  void ShowRulesWindow() override;
  void ShowCongratulations() override;
  void ShowKeysWindow() override;
  bool RunFontDialog(FontSpec& font) override;
  bool RunColorDialog(ColorRef& color) override;
  std::optional<std::string> RunOpenDialog(const FileDialogSpec& dialog) override;
  std::optional<std::string> RunSaveDialog(const FileDialogSpec& dialog) override;
  std::optional<std::string> AskGameNumber(const std::string& question) override;
  StatisticsAnswer ShowStatistics(const TextTable& table) override;
  bool ShowResult(const std::string& text) override;

  // IStatusPanel
  void SetFillCountText(const std::string& text) override;
  void SetLeftCountText(const std::string& text) override;
  void SetStatusText(const std::string& text) override;
  void SetScoreText(const std::string& text) override;
  void SetClockText(const std::string& text) override;
  void SetPlayPausePicture(PlayPausePicture picture) override;
  void ShowNote(const std::string& text, const std::string& whole) override;

  // IControls
  int ZoomPosition() override;
  void SetZoomPosition(int position) override;
  bool Checked(Option box) override;
  void SetChecked(Option box, bool checked) override;
  std::string DelSymbolText() override;
  void SetDelSymbolText(const std::string& text) override;
  void SelectDelSymbol() override;
  ColorRef SwatchColor() override { return m_swatchColor; }
  void SetSwatchColor(ColorRef color) override;

  // IBoardView
  void BoardChanged() override;
  void MarkCells(int col1, int row1, int col2, int row2) override;
  void ClearMarks() override;
  void SetBoardVisible(bool visible) override;
  bool BoardVisible() override;
  void SetCoverVisible(bool visible) override;
  void SetSearching(bool searching) override;

  // IBoardLook
  int BoardColumnWidth() override;
  int BoardRowHeight() override;
  void SetBoardColumnWidth(int pixels) override;
  void SetBoardRowHeight(int pixels) override;
  FontSpec BoardFont() override;
  void SetBoardFont(const FontSpec& font) override;
  void SetGridLineWidth(int pixels) override;
  void SetBoardColor(ColorRef color) override;
  int BoardViewWidth() override;
  int BoardViewHeight() override;
  int BoardRowsShown() override;

  // ITimers
  void StartClock() override;
  void StopClock() override;
  void StartAutoZoom() override;
  void StopAutoZoom() override;
  bool AutoZoomRunning() override;
  void StartKeepTimer(int ms) override;
  void StopKeepTimer() override;

  // IFrame
  void SetCaption(const std::string& text) override;
  void SetGameLabel(const std::string& text) override;
  bool WindowStateNormal() override;
  void SetWindowMaximized(bool maximized) override;
  void SetTheme(Theme theme) override;

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void MakeTimers();
  void ConnectControls();
  // The board's menu and the keys of a desktop game: each reports the control it stands for.
  void AddActions();
  // The swatch shows the board's colour as the theme draws it.
  void ShowSwatch();
  // What a click of the pause button will do, from before start-up sets its picture.
  void ShowPauseToolTip();
  void OpenPopupMenu(const QPoint& globalPos);
  void ShowModalWindow(const WindowMaker& window);
  // Reports each `signal` of `sender` to the controller as a change of `control`.
  template <typename Sender, typename Signal>
  void Report(Sender* sender, Signal signal, Control control) {
    connect(sender, signal, this, [this, control] {
      if (m_controller) m_controller->ControlChanged(control);
    });
  }
  // Runs a controller handler, showing an escaping error in the error box.
  bool Run(const std::function<void()>& handler);
  // A modal box takes the mouse: a drag on the board ends there.
  void BeforeModal();
  QCheckBox* Box(Option box) const;

  IDialogs& m_dialogs;
  QtSearchRunner* m_runner;
  std::unique_ptr<GameController> m_controller;
  MainWindowControls m_ui;
  WindowMaker m_aboutWindow;
  WindowMaker m_congratulations;
  WindowMaker m_rulesWindow;
  WindowMaker m_keysWindow;

  std::unique_ptr<BoardMenu> m_boardMenu;
  QString m_pauseKey;  // as the pause button's tooltip names it
  QTimer* m_clockTimer = nullptr;
  QTimer* m_autoZoomTimer = nullptr;
  QTimer* m_keepTimer = nullptr;
  PlayPausePicture m_picture = PlayPausePicture::Play;
  Theme m_theme = Theme::Design;
  ColorRef m_swatchColor;
  ScreenKeeper m_screen{*this};
  QString m_caption;
  QString m_gameLabel;
};

}  // namespace orv::ui
