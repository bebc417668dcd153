/*
 * Runs the game's main window as a layer between Qt and the GameController it owns. Button, key,
 * menu and timer events are mostly reduced to a Control value for the controller, which calls back
 * through this window's methods to read or change what is shown. Handlers started through Run are
 * guarded by the controller, and a false result lets the caller drop the action. Dialogs go
 * through the IDialogs passed in, after a mouse drag on the board has been ended. The current
 * theme is kept here and given to the controls and to secondary windows as they open.
 */
#include "MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "BoardMenu.h"
#include "BoardView.h"
#include "Controls.h"
#include "Design.h"
#include "Dialogs.h"
#include "QtSearchRunner.h"
#include "ScreenPlacement.h"
#include "StatisticsWindow.h"
#include "SecondaryWindow.h"
#include "UiConvert.h"
#include "WindowLook.h"

namespace orv::ui {
namespace {

// What a click of the pause button does: its picture shows the state, not the click.
QString PauseButtonDoes(PlayPausePicture shown) {
  return shown == PlayPausePicture::Play ? QStringLiteral("Пауза") : QStringLiteral("Продолжить игру");
}

}  // namespace

// The initialisers depend on each other: the controller takes the runner, and the controls take
// the board and state of the controller's game. The member declarations have to keep that order.
MainWindow::MainWindow(IDialogs& dialogs, IRegistry* registry, QWidget* parent)
    : QWidget(parent),
      m_dialogs(dialogs),
      m_runner(new QtSearchRunner(this)),
      // The controller only keeps references to this window until a handler runs.
      m_controller(std::make_unique<GameController>(*this, registry, m_runner)),
      m_ui(*this, m_controller->Game().Board(), m_controller->Game().State()),
      m_swatchColor(design::kBoardColor) {
  setObjectName(QStringLiteral("MainWindow"));
  m_ui.SetFocusOrder();
  resize(design::kWindowWidth, design::kWindowHeight);
  // A window not yet shown gets no resize event from resize(), so the first layout is asked for by
  // hand.
  m_ui.Layout();
  m_screen.Place(kFrameGuess);
  // Timers come before ConnectControls, which connects their timeouts, and the actions before
  // ShowPauseToolTip, which needs the key text that AddActions stores.
  MakeTimers();
  ConnectControls();
  AddActions();
  m_ui.ApplyLook(LookOf(m_theme));
  ShowSwatch();
  ShowPauseToolTip();
}

// Stops what could still call the controller, then destroys it. The reset leaves a null pointer,
// which Run, resizeEvent and the menu callback test for.
MainWindow::~MainWindow() {
  // Children outlive the controller; no handler may run once it is gone.
  m_clockTimer->stop();
  m_autoZoomTimer->stop();
  m_keepTimer->stop();
  // As a child the runner would be deleted only by the QWidget base, after the controller it
  // serves. Deleting it here also takes it off the parent's list, so it is not deleted twice.
  delete m_runner;
  m_controller.reset();
}

void MainWindow::MakeTimers() {
  m_clockTimer = new QTimer(this);
  m_clockTimer->setObjectName(QStringLiteral("ClockTimer"));
  m_clockTimer->setInterval(1000);
  m_autoZoomTimer = new QTimer(this);
  m_autoZoomTimer->setObjectName(QStringLiteral("AutoZoom"));
  // Fires almost continuously while it runs, so it should be stopped as soon as its work is done.
  m_autoZoomTimer->setInterval(1);
  // Started before anything is connected, yet no tick is lost: timeouts are delivered by the event
  // loop, which does not run inside the constructor.
  m_autoZoomTimer->start();
  m_keepTimer = new QTimer(this);
  m_keepTimer->setObjectName(QStringLiteral("KeepTimer"));
  // One shot: after firing it stays idle until StartKeepTimer is called again.
  m_keepTimer->setSingleShot(true);
}

// Sends the signals of controls and timers to the controller. Clicks come from the user, but
// toggled, valueChanged and textChanged also fire when the program changes the value, so a setter
// called by the controller can lead back into it before returning.
void MainWindow::ConnectControls() {
  connect(m_ui.boardView, &BoardView::cellSelected, this, [this](int col, int row) {
    // The board has already moved its selection when the controller hears of it, so a false from
    // Run takes the selection back.
    if (!Run([&] { m_controller->OnCellSelected(col, row); })) m_ui.boardView->rejectSelection();
  });
  connect(m_ui.boardView, &BoardView::popupRequested, this, &MainWindow::OpenPopupMenu);
  Report(m_ui.boardView, &BoardView::resized, Control::BoardResized);
  // More or fewer rows are reported as a resize too, so the controller has one case for both.
  Report(m_ui.boardView, &BoardView::rowCountChanged, Control::BoardResized);
  Report(m_ui.fontButton, &QAbstractButton::clicked, Control::FontButton);
  Report(m_ui.saveButton, &QAbstractButton::clicked, Control::SaveButton);
  Report(m_ui.loadButton, &QAbstractButton::clicked, Control::LoadButton);
  Report(m_ui.newGameButton, &QAbstractButton::clicked, Control::NewGameButton);
  Report(m_ui.aboutButton, &QAbstractButton::clicked, Control::AboutButton);
  Report(m_ui.helpButton, &QAbstractButton::clicked, Control::HelpButton);
  Report(m_ui.playPause, &QAbstractButton::clicked, Control::PauseButton);
  Report(m_ui.swatch, &ClickLabel::clicked, Control::ColorSwatch);
  Report(m_ui.showGridBox, &QCheckBox::toggled, Control::ShowGridBox);
  Report(m_ui.autoDeleteBox, &QCheckBox::toggled, Control::AutoDeleteBox);
  Report(m_ui.autoZoomBox, &QCheckBox::toggled, Control::AutoZoomBox);
  Report(m_ui.zoom, &QSlider::valueChanged, Control::ZoomSlider);
  Report(m_ui.delSymbolBox, &QLineEdit::textChanged, Control::DelSymbolEdited);
  Report(m_ui.delSymbolBox, &DelSymbolEdit::clicked, Control::DelSymbolClicked);
  Report(m_clockTimer, &QTimer::timeout, Control::ClockTimer);
  Report(m_autoZoomTimer, &QTimer::timeout, Control::AutoZoomTimer);
  Report(m_keepTimer, &QTimer::timeout, Control::KeepTimer);
}

// Adds the window's keys and the board menu. A key that stands for a button reports the same
// Control as the button, so both take the same path in the controller.
void MainWindow::AddActions() {
  struct Key {
    QKeySequence key;
    Control control;
    QAbstractButton* button;  // whose tooltip names the key
  };
  const Key keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_N), Control::NewGameButton, m_ui.newGameButton},
      {QKeySequence(Qt::CTRL | Qt::Key_O), Control::LoadButton, m_ui.loadButton},
      {QKeySequence(Qt::CTRL | Qt::Key_S), Control::SaveButton, m_ui.saveButton},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), Control::FontButton, m_ui.fontButton},
      {QKeySequence(Qt::Key_F1), Control::HelpButton, m_ui.helpButton},
      {QKeySequence(Qt::CTRL | Qt::Key_F1), Control::AboutButton, m_ui.aboutButton},
      {QKeySequence(Qt::Key_P), Control::PauseButton, m_ui.playPause},
  };
  for (const Key& k : keys) {
    // Ctrl+N, for example, reports Control::NewGameButton, and the button's tooltip becomes its
    // text followed by the key in brackets.
    Report(AddWindowAction(*this, k.button->text(), {k.key}, ""), &QAction::triggered, k.control);
    const QString key = k.key.toString(QKeySequence::NativeText);
    // The pause button's tooltip changes with the state of the game, so only the key is stored
    // here and ShowPauseToolTip builds the text.
    if (k.button == m_ui.playPause) m_pauseKey = key;
    else k.button->setToolTip(k.button->text() + QStringLiteral(" (") + key + QLatin1Char(')'));
  }
  // Goes through close() and so through closeEvent: the controller is asked just as when the
  // window is closed with the mouse.
  connect(AddWindowAction(*this, QStringLiteral("Выход"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}, "QuitAction"), &QAction::triggered,
          this, &QWidget::close);
  Report(AddWindowAction(*this, QStringLiteral("Остановить поиск"), {QKeySequence(Qt::Key_Escape)}, "StopSearchAction"),
         &QAction::triggered, Control::StopSearch);
  // Wherever the focus is; on Windows, holding the key keeps the system from sending its own menu request.
  connect(AddWindowAction(*this, QStringLiteral("Меню игрового поля"), {QKeySequence(Qt::SHIFT | Qt::Key_F10)}, "BoardMenuAction"),
          &QAction::triggered, this, [this] {
            // While the board is hidden there is nothing for the menu to act on, so the key does
            // nothing.
            if (BoardVisible()) m_ui.boardView->requestPopup();
          });

  // The null test covers a callback that arrives after the destructor has dropped the controller.
  // SetTheme uses this menu without a test, so it must exist before a theme is set.
  m_boardMenu = std::make_unique<BoardMenu>(*this, [this](Control control) {
    if (m_controller) m_controller->ControlChanged(control);
  });
}

// Asks the controller for the state of the entries first, then opens the menu.
void MainWindow::OpenPopupMenu(const QPoint& globalPos) {
  bool fillMore = false;
  // If the question fails, no menu opens. A missing controller also gives false, which is why the
  // lines below can use it without a test.
  if (!Run([&] { fillMore = m_controller->FillMoreEnabled(); })) return;
  BeforeModal();
  m_boardMenu->Open(m_dialogs, globalPos, fillMore, m_controller->Game().CanUndo(), m_controller->Game().CanRedo());
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  m_screen.Moved();
}

// Passes on each change event, whatever its type; StateChanged receives the event itself to tell
// them apart.
void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  m_screen.StateChanged(*event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The controls are placed before the controller hears of the new size, so what it measures is
  // already up to date.
  m_ui.Layout();
  m_screen.Resized();
  // A hidden board (pause, win) gets its own resize only when shown again, but the
  // automatic zoom follows its size all the same.
  if (m_ui.boardView->isHidden() && m_controller) m_controller->ControlChanged(Control::BoardResized);
}

// Lets the controller decide whether the window may close.
void MainWindow::closeEvent(QCloseEvent* event) {
  // Starts as false, so a handler that fails before answering leaves the window open and the game
  // is not lost.
  bool mayClose = false;
  Run([&] { mayClose = m_controller->OnCloseRequested(); });
  if (mayClose) event->accept();
  else event->ignore();
}

// Converts the paths to UTF-8 strings and starts the controller under the same guard as other
// handlers, so an error at start is handled like one during play.
void MainWindow::StartUp(const QString& workingDir, const QStringList& args) {
  std::vector<std::string> arguments;
  for (const QString& arg : args) arguments.push_back(arg.toStdString());
  Run([&] { m_controller->StartUp(workingDir.toStdString(), arguments); });
}

// Stores functions, not windows: nothing is called here, and ShowModalWindow calls a maker when
// its window is wanted.
void MainWindow::SetSecondaryWindows(WindowMaker about, WindowMaker congratulations, WindowMaker rules) {
  m_aboutWindow = std::move(about);
  m_congratulations = std::move(congratulations);
  m_rulesWindow = std::move(rules);
}

// The maker returns a reference, so the window belongs to someone else and is not deleted here. An
// empty maker shows nothing.
void MainWindow::ShowModalWindow(const WindowMaker& window) {
  BeforeModal();
  if (!window) return;
  QDialog& shown = window();
  // Set at each opening, because the theme may have changed since the last one. A dialog of
  // another class gives null here and keeps its own look.
  if (auto* secondary = qobject_cast<SecondaryWindow*>(&shown)) secondary->SetLook(LookOf(m_theme));
  m_dialogs.ShowModal(shown);
}

// The single gate for guarded handlers. Without a controller the handler is not run and the result
// is false, so callers treat it like a failure.
bool MainWindow::Run(const std::function<void()>& handler) {
  if (!m_controller) return false;
  return m_controller->Guard(handler);
}

// The button's release would go to the dialog, and the board would go on as if the drag were still
// under way.
void MainWindow::BeforeModal() { m_ui.boardView->endMouseSelection(); }

QCheckBox* MainWindow::Box(Option box) const {
  switch (box) {
    case Option::ShowGrid: return m_ui.showGridBox;
    case Option::AutoDelete: return m_ui.autoDeleteBox;
    case Option::AutoZoom: return m_ui.autoZoomBox;
  }
  // Reached only by a value outside the enum. With no default in the switch, compilers can warn
  // when a new Option is not handled.
  return m_ui.showGridBox;
}

bool MainWindow::ClockRunning() const { return m_clockTimer->isActive(); }

bool MainWindow::CoverVisible() const { return !m_ui.cover->isHidden(); }

int MainWindow::GridLineWidth() const { return m_ui.boardView->gridLineWidth(); }

bool MainWindow::KeepTimerRunning() const { return m_keepTimer->isActive(); }

// IBoxes

bool MainWindow::Confirm(const std::string& question) {
  BeforeModal();
  return m_dialogs.Confirm(this, Q(question));
}

void MainWindow::ShowInfo(const std::string& text) {
  BeforeModal();
  m_dialogs.Information(this, Q(text));
}

void MainWindow::ShowError(const std::string& text) {
  BeforeModal();
  m_dialogs.Error(this, Q(text));
}

void MainWindow::ShowAboutWindow() { ShowModalWindow(m_aboutWindow); }

void MainWindow::ShowRulesWindow() { ShowModalWindow(m_rulesWindow); }

void MainWindow::ShowCongratulations() { ShowModalWindow(m_congratulations); }

void MainWindow::ShowKeysWindow() { ShowModalWindow(m_keysWindow); }

// Works on Qt copies of the font and colour, so after a cancel the caller's font is unchanged.
bool MainWindow::RunFontDialog(FontSpec& font) {
  BeforeModal();
  QFont chosen = ToDialogFont(font);
  QColor color = ToQColor(font.color);
  if (!m_dialogs.ChooseFont(this, chosen, color)) return false;
  // Merged into the existing spec instead of replacing it; the colour follows separately, since a
  // QFont carries none.
  MergeDialogFont(chosen, font);
  font.color = FromQColor(color);
  return true;
}

bool MainWindow::RunColorDialog(ColorRef& color) {
  BeforeModal();
  QColor chosen = ToQColor(color);
  if (!m_dialogs.ChooseColor(this, chosen)) return false;
  color = FromQColor(chosen);
  return true;
}

// An empty optional means the dialog was cancelled, which differs from an empty string. A chosen
// path comes back as UTF-8.
std::optional<std::string> MainWindow::RunOpenDialog(const FileDialogSpec& dialog) {
  BeforeModal();
  const auto path =
      m_dialogs.OpenFile(this, {QtNameFilter(dialog.filter), Q(dialog.fileName), QtDefaultSuffix(dialog.defaultExt)});
  if (!path) return std::nullopt;
  return path->toStdString();
}

std::optional<std::string> MainWindow::RunSaveDialog(const FileDialogSpec& dialog) {
  BeforeModal();
  const auto path =
      m_dialogs.SaveFile(this, {QtNameFilter(dialog.filter), Q(dialog.fileName), QtDefaultSuffix(dialog.defaultExt)});
  if (!path) return std::nullopt;
  return path->toStdString();
}

std::optional<std::string> MainWindow::AskGameNumber(const std::string& question) {
  BeforeModal();
  const auto typed = m_dialogs.AskText(this, QStringLiteral("По номеру"), Q(question));
  if (!typed) return std::nullopt;
  return typed->toStdString();
}

StatisticsAnswer MainWindow::ShowStatistics(const TextTable& table) {
  BeforeModal();
  // Lives on the stack, so it is gone before its parent could delete it, and its answer has to be
  // read before this method returns.
  StatisticsWindow window(table, this);
  ApplyLook(window, LookOf(m_theme));
  m_dialogs.ShowModal(window);
  return window.ResetAsked() ? StatisticsAnswer::Reset : StatisticsAnswer::Closed;
}

bool MainWindow::ShowResult(const std::string& text) {
  BeforeModal();
  return m_dialogs.Result(this, Q(text));
}

// IStatusPanel

void MainWindow::SetFillCountText(const std::string& text) { m_ui.SetNumberText(m_ui.fillCount, text); }

void MainWindow::SetLeftCountText(const std::string& text) { m_ui.SetNumberText(m_ui.leftCount, text); }

void MainWindow::SetStatusText(const std::string& text) { m_ui.statusLine->setStatus(Q(text)); }

void MainWindow::SetScoreText(const std::string& text) {
  const QString value = Q(text);
  if (m_ui.score->text() != value) m_ui.score->setText(value);
}

void MainWindow::SetClockText(const std::string& text) { m_ui.SetNumberText(m_ui.clock, text); }

// The enum, icon and tooltip change together here. With Play shown the game is running, so the
// tooltip offers a pause.
void MainWindow::SetPlayPausePicture(PlayPausePicture picture) {
  m_picture = picture;
  m_ui.playPause->setIcon(picture == PlayPausePicture::Play ? m_ui.playIcon : m_ui.pauseIcon);
  ShowPauseToolTip();
}

void MainWindow::ShowPauseToolTip() {
  m_ui.playPause->setToolTip(PauseButtonDoes(m_picture) + QStringLiteral(" (") + m_pauseKey + QLatin1Char(')'));
  // The accessible name leaves out the key, so a screen reader gets just the action.
  m_ui.playPause->setAccessibleName(PauseButtonDoes(m_picture));
}

void MainWindow::ShowNote(const std::string& text, const std::string& whole) {
  m_ui.statusLine->setNote(Q(text), Q(whole));
}

// IControls

int MainWindow::ZoomPosition() { return m_ui.zoom->value(); }

// A changed position fires valueChanged, and so the controller's handler, before this returns. The
// slider also clamps the value to its range.
void MainWindow::SetZoomPosition(int position) { m_ui.zoom->setValue(position); }

bool MainWindow::Checked(Option box) { return Box(box)->isChecked(); }

void MainWindow::SetChecked(Option box, bool checked) { Box(box)->setChecked(checked); }

std::string MainWindow::DelSymbolText() { return m_ui.delSymbolBox->text().toStdString(); }

// A different text fires textChanged, and so OnDelSymbolEdited, before this returns.
void MainWindow::SetDelSymbolText(const std::string& text) {
  const QString value = Q(text);
  // Setting the same text again would move the cursor to the end and drop the selection and the
  // undo history while the user is typing.
  if (m_ui.delSymbolBox->text() != value) m_ui.delSymbolBox->setText(value);
}

void MainWindow::SelectDelSymbol() { m_ui.delSymbolBox->selectAll(); }

void MainWindow::SetSwatchColor(ColorRef color) {
  m_swatchColor = color;
  ShowSwatch();
}

// The swatch keeps the colour the settings store; it shows the colour the board is drawn in.
void MainWindow::ShowSwatch() {
  QPalette swatch = palette();
  // The design's board colour acts as "not chosen": it is drawn as the theme's board colour, while
  // another colour is shown as it is. In the dark theme the stored value therefore stays the same
  // though the swatch looks different.
  swatch.setColor(QPalette::Window,
                  m_swatchColor == design::kBoardColor ? LookOf(m_theme).board : ToQColor(m_swatchColor));
  m_ui.swatch->setPalette(swatch);
}

// IBoardView

void MainWindow::BoardChanged() { m_ui.boardView->boardChanged(); }

void MainWindow::MarkCells(int col1, int row1, int col2, int row2) {
  // A QPoint here holds the column as x and the row as y.
  m_ui.boardView->setMarkedCells({QPoint(col1, row1), QPoint(col2, row2)});
}

void MainWindow::ClearMarks() { m_ui.boardView->setMarkedCells({}); }

void MainWindow::SetBoardVisible(bool visible) { m_ui.boardView->setVisible(visible); }

// isVisible would also be false while the whole window is hidden; isHidden asks about the board's
// own state.
bool MainWindow::BoardVisible() { return !m_ui.boardView->isHidden(); }

void MainWindow::SetCoverVisible(bool visible) { m_ui.cover->setVisible(visible); }

// The pointer says so while it is over the window; the board still answers clicks.
void MainWindow::SetSearching(bool searching) {
  if (searching) setCursor(Qt::BusyCursor);
  else unsetCursor();
}

// IBoardLook

int MainWindow::BoardColumnWidth() { return m_ui.boardView->colWidth(); }

int MainWindow::BoardRowHeight() { return m_ui.boardView->rowHeight(); }

void MainWindow::SetBoardColumnWidth(int pixels) { m_ui.boardView->setColWidth(pixels); }

void MainWindow::SetBoardRowHeight(int pixels) { m_ui.boardView->setRowHeight(pixels); }

FontSpec MainWindow::BoardFont() { return m_ui.boardView->fontSpec(); }

void MainWindow::SetBoardFont(const FontSpec& font) { m_ui.boardView->setFontSpec(font); }

void MainWindow::SetGridLineWidth(int pixels) { m_ui.boardView->setGridLineWidth(pixels); }

void MainWindow::SetBoardColor(ColorRef color) { m_ui.boardView->setColor(color); }

int MainWindow::BoardViewWidth() { return m_ui.boardView->width(); }

// The overhang is added to the height only, so the result is larger than the widget itself
// whenever the overhang is positive.
int MainWindow::BoardViewHeight() { return m_ui.boardView->height() + design::kBoardOverhang; }

int MainWindow::BoardRowsShown() { return m_ui.boardView->rowCount(); }

// ITimers

void MainWindow::StartClock() {
  // start() on a running timer begins its interval again. A call 700 ms into a second leaves the
  // tick due in 300 ms; without the test it would come after a full 1000 ms, and frequent calls
  // could hold the clock back.
  if (!m_clockTimer->isActive()) m_clockTimer->start();
}

void MainWindow::StopClock() { m_clockTimer->stop(); }

void MainWindow::StartAutoZoom() {
  if (!m_autoZoomTimer->isActive()) m_autoZoomTimer->start();
}

void MainWindow::StopAutoZoom() { m_autoZoomTimer->stop(); }

bool MainWindow::AutoZoomRunning() { return m_autoZoomTimer->isActive(); }

void MainWindow::StartKeepTimer(int ms) {
  // Calls while the timer runs do not put it off, and their ms is ignored. With 2000 ms asked for
  // at 0 and again at 1500, it fires at 2000 and not at 3500, so steady play cannot delay it for
  // ever.
  if (!m_keepTimer->isActive()) m_keepTimer->start(ms);
}

void MainWindow::StopKeepTimer() { m_keepTimer->stop(); }

// IFrame

void MainWindow::SetCaption(const std::string& text) {
  m_caption = Q(text);
  // Goes through SetGameLabel with the label unchanged, so the title is put together in one place
  // and the two can be set in either order.
  SetGameLabel(m_gameLabel.toStdString());
}

// The caption stays as it is; the game follows it.
void MainWindow::SetGameLabel(const std::string& text) {
  m_gameLabel = Q(text);
  // With the caption "A" and the label "5" the title is "A — 5"; with no label it is "A" alone,
  // without the dash.
  setWindowTitle(m_gameLabel.isEmpty() ? m_caption : m_caption + QStringLiteral(" — ") + m_gameLabel);
}

bool MainWindow::WindowStateNormal() {
  // Tests just these three bits. An active window also carries WindowActive, so a comparison with
  // zero would call it not normal.
  return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

void MainWindow::SetTheme(Theme theme) {
  // Done before the early return, so the menu's mark is set even when the theme stays the same.
  m_boardMenu->ShowDarkTheme(theme == Theme::Dark);
  // Spares the controls a restyle when nothing changes.
  if (theme == m_theme) return;
  m_theme = theme;
  m_ui.ApplyLook(LookOf(theme));
  ShowSwatch();
}

void MainWindow::SetWindowMaximized(bool maximized) {
  // Clears the three size states but keeps the rest, such as WindowActive. A minimized window
  // asked to be maximized thus loses the minimized bit instead of carrying both.
  Qt::WindowStates state = windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
  if (maximized) state |= Qt::WindowMaximized;
  setWindowState(state);
}

}  // namespace orv::ui
