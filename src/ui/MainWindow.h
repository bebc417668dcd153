#pragma once

#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "GameController.h"
#include "IMainWindow.h"
#include "Solver.h"

class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QSlider;
class QTimer;
class QToolButton;

namespace orv {
class IRegistry;
}

namespace orv::ui {

class IDialogs;
class ClickLabel;
class Picture;
class CommandButton;
class StatusLine;
class BoardView;
class SymbolEdit;

// The main window: the board on the left, status, buttons and options on the
// right. Each control's event goes to the controller's handler of the same name.
class MainWindow : public QWidget, public IMainWindow {
  Q_OBJECT
public:
  static constexpr int kDesignWidth = 512;
  static constexpr int kDesignHeight = 545;

  // registry: the settings store and file-type registration; null for neither.
  explicit MainWindow(IDialogs& dialogs, IRegistry* registry = nullptr, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The creation handler: working directory and the arguments after the program's path.
  void StartUp(const QString& workingDir, const QStringList& args);
  // The secondary windows, each built when first shown.
  using WindowMaker = std::function<QDialog&()>;
  void SetSecondaryWindows(WindowMaker about, WindowMaker congratulations, WindowMaker rules);

  GameController& Controller() { return *m_controller; }
  BoardView* Grid() const { return m_boardView; }
  PlayPausePicture PlayPauseShown() const { return m_picture; }

  // IMainWindow
  bool Confirm(const std::string& question) override;
  void ShowInfo(const std::string& text) override;
  void SetGridVisible(bool visible) override;
  void StopClock() override;
  void SetFillCountText(const std::string& text) override;
  void SetCellsLeftText(const std::string& text) override;
  void SetStatusText(const std::string& text) override;
  void SetRemovalSymbolText(const std::string& text) override;
  void SetScoreText(const std::string& text) override;
  void ShowCongratulations() override;
  void BoardChanged() override;
  void ShowHint(int col1, int row1, int col2, int row2) override;
  void ShowError(const std::string& text) override;
  void ShowAboutWindow() override;
  void ShowRulesWindow() override;
  void SetCaption(const std::string& text) override;
  bool WindowStateNormal() override;
  void SetWindowMaximized(bool maximized) override;
  void StartClock() override;
  bool ClockRunning();
  void SetClockText(const std::string& text) override;
  bool GridVisible() override;
  void SetCoverVisible(bool visible) override;
  bool CoverVisible();
  void SetPlayPausePicture(PlayPausePicture picture) override;
  void StartKeepTimer(int ms) override;
  void StopKeepTimer() override;
  bool KeepTimerRunning() const;
  void StartAutoZoom() override;
  void StopAutoZoom() override;
  bool AutoZoomRunning() override;
  int GridColWidth() override;
  int GridRowHeight() override;
  void SetGridColWidth(int pixels) override;
  void SetGridRowHeight(int pixels) override;
  FontSpec GridFont() override;
  void SetGridFont(const FontSpec& font) override;
  void SetGridLineWidth(int pixels) override;
  int GridLineWidth();
  void SetGridColor(ColorRef color) override;
  int GridClientWidth() override;
  int GridClientHeight() override;
  int GridRowCountShown() override;
  void SetSwatchColor(ColorRef color) override;
  ColorRef SwatchColor() override;
  int ZoomPosition() override;
  void SetZoomPosition(int position) override;
  bool Checked(Option box) override;
  void SetChecked(Option box, bool checked) override;
  std::string RemovalSymbolText() override;
  void SelectRemovalSymbol() override;
  bool RunFontDialog(FontSpec& font) override;
  bool RunColorDialog(ColorRef& color) override;
  std::optional<std::string> RunOpenDialog(const FileDialogSpec& dialog) override;
  std::optional<std::string> RunSaveDialog(const FileDialogSpec& dialog) override;

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct Anchored {
    QWidget* widget;
    QRect design;  // at the design client size
  };
  // A number of the panel, which grows to the left as far as its heading.
  struct FittedNumber {
    QLabel* label = nullptr;
    const QLabel* heading = nullptr;
    QRect design;
    QFont font;  // the design's, before any shrinking
  };

  void BuildControls();
  void ConnectHandlers();
  void SetFocusOrder();
  void LayoutControls();
  void FitNumber(const FittedNumber& number);
  void SetNumberText(const FittedNumber& number, const std::string& text);
  // Centred on the screen, shrunk when the window and its frame would not fit.
  void PlaceOnScreen(const QMargins& frame);
  void KeepFrameOnScreen();
  void OpenPopupMenu(const QPoint& globalPos);
  // Keys of a desktop game beside the controls: each reports the control it stands for.
  void AddShortcuts();
  QAction* AddAction(const QString& text, const QList<QKeySequence>& keys, const char* name);
  void ShowModalWindow(const WindowMaker& window);
  // "Подсказка к победе": a search on a copy of the game, in a thread of its own.
  void StartWinHint();
  void ShowWinHint(const SolveResult& result, quint64 boardGeneration);
  // A search still running is told to stop; the marked cells go.
  void CancelWinHint();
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
  QLabel* StaticText(const char* name, const QString& caption, QPoint designPos);
  void Place(QWidget* widget, const QRect& design);

  IDialogs& m_dialogs;
  std::unique_ptr<GameController> m_controller;
  std::vector<Anchored> m_anchored;
  WindowMaker m_aboutWindow;
  WindowMaker m_congratulations;
  WindowMaker m_rulesWindow;

  BoardView* m_boardView = nullptr;
  Picture* m_cover = nullptr;
  QMenu* m_boardMenu = nullptr;
  QAction* m_fillMoreAction = nullptr;
  QAction* m_undoAction = nullptr;
  QAction* m_redoAction = nullptr;
  QAction* m_hintAction = nullptr;
  QAction* m_winHintAction = nullptr;
  QPointer<QThread> m_hintThread;
  std::shared_ptr<std::atomic<bool>> m_hintCancel;
  quint64 m_boardGeneration = 0;  // a search's answer is shown only on the board it searched
  StatusLine* m_statusLine = nullptr;
  FittedNumber m_fillCount;
  FittedNumber m_cellsLeft;
  FittedNumber m_clock;
  QToolButton* m_playPause = nullptr;
  QGroupBox* m_groupBox = nullptr;
  QLabel* m_score = nullptr;
  CommandButton* m_fontButton = nullptr;
  CommandButton* m_saveButton = nullptr;
  CommandButton* m_loadButton = nullptr;
  CommandButton* m_newGameButton = nullptr;
  CommandButton* m_aboutButton = nullptr;
  CommandButton* m_helpButton = nullptr;
  ClickLabel* m_swatch = nullptr;
  SymbolEdit* m_symbolBox = nullptr;
  QCheckBox* m_showGridBox = nullptr;
  QCheckBox* m_autoDeleteBox = nullptr;
  QCheckBox* m_autoZoomBox = nullptr;
  QSlider* m_zoom = nullptr;
  QTimer* m_clockTimer = nullptr;
  QTimer* m_autoZoomTimer = nullptr;
  QTimer* m_keepTimer = nullptr;  // keeps the game a moment after the board changes
  QIcon m_playIcon;
  QIcon m_pauseIcon;
  PlayPausePicture m_picture = PlayPausePicture::Play;
  ColorRef m_swatchColor = 0x00E4E4E4;
  bool m_frameUnchecked = true;
};

}  // namespace orv::ui
