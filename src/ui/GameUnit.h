/*
 * Declares a main window that is a Qt widget and, at the same time, the interface its own
 * controller works through. Input travels from the controls to the controller, and the controller
 * reads and changes the screen through the overridden methods, which speak mostly in plain C++
 * types and small specs rather than in Qt classes. The private part holds what both directions
 * share: the controls, the two timers, the icons and the design rectangles for the layout.
 */
#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "GameBoxController.h"
#include "MainWindow.h"

// Only pointers to these classes appear below, so forward declarations are enough, and files that
// include this header do not pull in their definitions.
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
class TClickLabel;
class TPicture;
class TSpeedButton;
class TStatusEdit;
class TStringGrid;
class TSymbolEdit;

// The main window: the board on the left, status, buttons and options on the
// right. Each control's event goes to the controller's handler of the same name.
class TGameBox : public QWidget, public IMainWindow {
  Q_OBJECT
public:
  // The client size that the design rectangles in Anchored refer to. Changing it without changing
  // those rectangles shifts what they mean.
  static constexpr int kDesignWidth = 512;
  static constexpr int kDesignHeight = 545;

  // registry: the settings store and file-type registration; null for neither.
  explicit TGameBox(IDialogs& dialogs, IRegistry* registry = nullptr, QWidget* parent = nullptr);
  ~TGameBox() override;

  // The creation handler: working directory and the arguments after the program's path.
  void FormCreate(const QString& workingDir, const QStringList& args);
  // Until this is called the three box pointers are null.
  void SetSecondaryWindows(QDialog* aboutBox, QDialog* winBox, QDialog* helpBox);

  // A reference into the unique_ptr: it must not be kept beyond the life of the window.
  TGameBoxController& Controller() { return *m_controller; }
  TStringGrid* Grid() const { return m_grid; }
  // QIcon has no equality comparison, so the picture on the button is remembered as this enum and
  // answered from it.
  PlayPausePicture PlayPauseShown() const { return m_picture; }

  // IGameWindow
  bool Confirm(const std::string& question) override;
  void ShowInfo(const std::string& text) override;
  void SetGridVisible(bool visible) override;
  void StopClock() override;
  bool AutoDelLinesChecked() override;
  void SetLabel1Caption(const std::string& text) override;
  void SetLabel2Caption(const std::string& text) override;
  void SetEdit1Text(const std::string& text) override;
  void SetEdit2Text(const std::string& text) override;
  void SetScoreLabelCaption(const std::string& text) override;
  void ShowWinBox() override;
  void BoardChanged() override;

  // IMainWindow
  void ShowError(const std::string& text) override;
  void ShowAboutBox() override;
  void ShowHelpBox() override;
  void SetCaption(const std::string& text) override;
  bool WindowStateNormal() override;
  void SetWindowMaximized(bool maximized) override;
  void StartClock() override;
  bool ClockRunning() override;
  void SetLabel3Caption(const std::string& text) override;
  bool GridVisible() override;
  void SetCoverVisible(bool visible) override;
  bool CoverVisible() override;
  void SetPlayPausePicture(PlayPausePicture picture) override;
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
  int GridLineWidth() override;
  void SetGridColor(TColor color) override;
  int GridClientWidth() override;
  int GridClientHeight() override;
  int GridRowCountShown() override;
  void SetSwatchColor(TColor color) override;
  TColor SwatchColor() override;
  int TrackBarPosition() override;
  void SetTrackBarPosition(int position) override;
  bool Checked(CheckBox box) override;
  void SetChecked(CheckBox box, bool checked) override;
  std::string Edit2Text() override;
  void SelectEdit2All() override;
  // The font goes in as the starting value and comes back through the same reference; the result
  // tells whether there was a choice.
  bool RunFontDialog(FontSpec& font) override;
  bool RunColorDialog(TColor& color) override;
  std::optional<std::string> RunOpenDialog(const FileDialogSpec& dialog) override;
  std::optional<std::string> RunSaveDialog(const FileDialogSpec& dialog) override;

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // Pairs a control with its rectangle in design coordinates, so a layout can start from fixed
  // numbers and not from the rectangle left by the resize before.
  struct Anchored {
    QWidget* widget;
    QRect design;  // at the design client size
  };

  void BuildControls();
  void ConnectHandlers();
  void SetFocusOrder();
  void LayoutControls();
  void CentreOnScreen();
  void OpenPopupMenu(const QPoint& globalPos);
  // Runs a controller handler, showing an escaping error in the error box.
  bool Run(const std::function<void()>& handler);
  // A modal box takes the mouse: a drag on the board ends there.
  void BeforeModal();
  QCheckBox* Box(CheckBox box) const;
  QLabel* StaticText(const char* name, const QString& caption, QPoint designPos);
  void Place(QWidget* widget, const QRect& design);

  IDialogs& m_dialogs;
  // Owned here. Members are destroyed before the QWidget base deletes child widgets, so without
  // further care the children would outlive the controller and could still send signals.
  std::unique_ptr<TGameBoxController> m_controller;
  std::vector<Anchored> m_anchored;
  QDialog* m_aboutBox = nullptr;
  QDialog* m_winBox = nullptr;
  QDialog* m_helpBox = nullptr;

  // These pointers start as null and own nothing by themselves, so none may be used before the
  // controls are built.
  TStringGrid* m_grid = nullptr;
  TPicture* m_cover = nullptr;
  QMenu* m_popupMenu = nullptr;
  QAction* m_n1191 = nullptr;
  TStatusEdit* m_edit1 = nullptr;
  QLabel* m_label1 = nullptr;
  QLabel* m_label2 = nullptr;
  QLabel* m_label3 = nullptr;
  QToolButton* m_playPause = nullptr;
  QGroupBox* m_groupBox = nullptr;
  QLabel* m_scoreLabel = nullptr;
  // The empty braces set all six entries to null.
  TSpeedButton* m_speedButtons[6] = {};
  TClickLabel* m_swatch = nullptr;
  TSymbolEdit* m_edit2 = nullptr;
  QCheckBox* m_checkBox1 = nullptr;
  QCheckBox* m_checkBox2 = nullptr;
  QCheckBox* m_checkBox3 = nullptr;
  QSlider* m_trackBar = nullptr;
  QTimer* m_timer1 = nullptr;
  QTimer* m_autoZoom = nullptr;
  QIcon m_playIcon;
  QIcon m_pauseIcon;
  // Has to change together with the icon on the button, since PlayPauseShown answers from this
  // field alone.
  PlayPausePicture m_picture = PlayPausePicture::Play;
  // The three low bytes are equal, so this start value reads the same whichever of red and blue
  // comes first.
  TColor m_swatchColor = 0x00E4E4E4;
};

}  // namespace orv::ui
