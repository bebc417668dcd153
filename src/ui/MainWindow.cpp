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

// The board's menu, in its order; each item reports its control. Items that
// name a submenu go into it, in their order.
struct BoardMenuItem {
  const char* name;
  const char* text;
  QList<QKeySequence> keys;
  Control control;
  bool separatorBefore = false;
  const char* submenu = nullptr;
  bool checkable = false;  // shows an option's state
};
constexpr const char* kNewGameMenu = "Новая игра";
const BoardMenuItem kBoardMenu[] = {
    {"FillMoreAction", "Заполнить еще", {QKeySequence(Qt::Key_F)}, Control::FillMoreItem},
    {"WinHintAction", "Подсказка к победе", {QKeySequence(Qt::CTRL | Qt::Key_H)}, Control::WinHintItem},
    {"UndoAction", "Отменить ход", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, Control::UndoItem, true},
    {"RedoAction", "Повторить ход", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
     Control::RedoItem},
    {"HintAction", "Подсказка", {QKeySequence(Qt::Key_H)}, Control::HintItem},
    // "Новая"'s own key stays with the button; the item shows it.
    {"ClassicGameAction", "Классическая\tCtrl+N", {}, Control::ClassicGameItem, false, kNewGameMenu},
    {"RandomGameAction", "Случайная", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}, Control::RandomGameItem, false,
     kNewGameMenu},
    {"DailyGameAction", "Игра дня", {QKeySequence(Qt::CTRL | Qt::Key_D)}, Control::DailyGameItem, false, kNewGameMenu},
    {"NumberedGameAction", "По номеру…", {QKeySequence(Qt::CTRL | Qt::Key_G)}, Control::NumberedGameItem, false,
     kNewGameMenu},
    {"RestartAction", "Начать заново", {QKeySequence(Qt::CTRL | Qt::Key_R)}, Control::RestartItem, true, kNewGameMenu},
    {"StatisticsAction", "Статистика", {QKeySequence(Qt::CTRL | Qt::Key_T)}, Control::StatisticsItem},
    {"DarkThemeAction", "Тёмная тема", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)}, Control::DarkThemeItem, true,
     nullptr, true},
    {"KeysAction", "Клавиши и подсказки", {QKeySequence(Qt::SHIFT | Qt::Key_F1)}, Control::KeysItem},
};

// What a click of the pause button does: its picture shows the state, not the click.
QString PauseButtonDoes(PlayPausePicture shown) {
  return shown == PlayPausePicture::Play ? QStringLiteral("Пауза") : QStringLiteral("Продолжить игру");
}

}  // namespace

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
  m_ui.Layout();
  PlaceOnScreen(kFrameGuess);
  MakeTimers();
  ConnectControls();
  AddActions();
  m_ui.ApplyLook(LookOf(m_theme));
  ShowSwatch();
  ShowPauseToolTip();
}

MainWindow::~MainWindow() {
  // Children outlive the controller; no handler may run once it is gone.
  m_clockTimer->stop();
  m_autoZoomTimer->stop();
  m_keepTimer->stop();
  delete m_runner;
  m_controller.reset();
}

void MainWindow::MakeTimers() {
  m_clockTimer = new QTimer(this);
  m_clockTimer->setObjectName(QStringLiteral("ClockTimer"));
  m_clockTimer->setInterval(1000);
  m_autoZoomTimer = new QTimer(this);
  m_autoZoomTimer->setObjectName(QStringLiteral("AutoZoom"));
  m_autoZoomTimer->setInterval(1);
  m_autoZoomTimer->start();
  m_keepTimer = new QTimer(this);
  m_keepTimer->setObjectName(QStringLiteral("KeepTimer"));
  m_keepTimer->setSingleShot(true);
}

void MainWindow::ConnectControls() {
  connect(m_ui.boardView, &BoardView::cellSelected, this, [this](int col, int row) {
    if (!Run([&] { m_controller->OnCellSelected(col, row); })) m_ui.boardView->rejectSelection();
  });
  connect(m_ui.boardView, &BoardView::popupRequested, this, &MainWindow::OpenPopupMenu);
  Report(m_ui.boardView, &BoardView::resized, Control::BoardResized);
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

QAction* MainWindow::AddAction(const QString& text, const QList<QKeySequence>& keys, const char* name) {
  auto* action = new QAction(text, this);
  action->setObjectName(QLatin1String(name));
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);
  return action;
}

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
    Report(AddAction(k.button->text(), {k.key}, ""), &QAction::triggered, k.control);
    const QString key = k.key.toString(QKeySequence::NativeText);
    if (k.button == m_ui.playPause) m_pauseKey = key;
    else k.button->setToolTip(k.button->text() + QStringLiteral(" (") + key + QLatin1Char(')'));
  }
  connect(AddAction(QStringLiteral("Выход"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}, "QuitAction"), &QAction::triggered,
          this, &QWidget::close);
  Report(AddAction(QStringLiteral("Остановить поиск"), {QKeySequence(Qt::Key_Escape)}, "StopSearchAction"),
         &QAction::triggered, Control::StopSearch);
  // Wherever the focus is; on Windows, holding the key keeps the system from sending its own menu request.
  connect(AddAction(QStringLiteral("Меню игрового поля"), {QKeySequence(Qt::SHIFT | Qt::Key_F10)}, "BoardMenuAction"),
          &QAction::triggered, this, [this] {
            if (BoardVisible()) m_ui.boardView->requestPopup();
          });

  // The items act through their keys also while the menu is closed; their
  // handlers look at the board themselves.
  m_boardMenu = new QMenu(this);
  m_boardMenu->setObjectName(QStringLiteral("BoardMenu"));
  QMenu* submenu = nullptr;  // the one the last item went into
  for (const BoardMenuItem& item : kBoardMenu) {
    QMenu* menu = m_boardMenu;
    if (item.submenu) {
      if (!submenu) {
        m_boardMenu->addSeparator();
        submenu = m_boardMenu->addMenu(QString::fromUtf8(item.submenu));
        submenu->menuAction()->setObjectName(QStringLiteral("NewGameMenu"));
      }
      menu = submenu;
    } else if (submenu) {
      m_boardMenu->addSeparator();
      submenu = nullptr;
    }
    if (item.separatorBefore) menu->addSeparator();
    QAction* action = AddAction(QString::fromUtf8(item.text), item.keys, item.name);
    action->setShortcutVisibleInContextMenu(true);
    action->setCheckable(item.checkable);
    menu->addAction(action);
    Report(action, &QAction::triggered, item.control);
  }
  m_fillMoreAction = findChild<QAction*>(QStringLiteral("FillMoreAction"));
  m_undoAction = findChild<QAction*>(QStringLiteral("UndoAction"));
  m_redoAction = findChild<QAction*>(QStringLiteral("RedoAction"));
  m_darkThemeAction = findChild<QAction*>(QStringLiteral("DarkThemeAction"));
}

void MainWindow::OpenPopupMenu(const QPoint& globalPos) {
  if (!Run([&] { m_fillMoreAction->setEnabled(m_controller->FillMoreEnabled()); })) return;
  m_undoAction->setEnabled(m_controller->Game().CanUndo());
  m_redoAction->setEnabled(m_controller->Game().CanRedo());
  BeforeModal();
  // The chosen item runs through the same connection as its key.
  m_dialogs.Popup(*m_boardMenu, globalPos);
  // Enabled again for the keys, whose handlers look at the game themselves.
  m_fillMoreAction->setEnabled(true);
  m_undoAction->setEnabled(true);
  m_redoAction->setEnabled(true);
}

// Before the window has a frame, move() places where the frame will go.
void MainWindow::PlaceOnScreen(const QMargins& frame) {
  const QRect available = AvailableArea(*this);
  if (available.isEmpty()) return;
  const QRect outer = FitFrame(size().grownBy(frame), available);
  resize(outer.size().shrunkBy(frame));
  move(outer.topLeft());
}

// Once the window manager has framed the window, its real frame is known: a
// frame larger than the guess may have left the screen.
void MainWindow::KeepFrameOnScreen() {
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  if (frame.isNull() || !WindowStateNormal()) return;
  // Still at the maximised size: shrinking that to the screen would keep it.
  if (m_restoring && size() != m_sizeBeforeMaximised) return;
  m_restoring = false;
  m_frameUnchecked = false;
  if (!AvailableArea(*this).contains(frameGeometry())) PlaceOnScreen(frame);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (m_frameUnchecked && isVisible()) KeepFrameOnScreen();
}

// Back from maximised, the normal size must fit the screen as it is now. A window
// manager may say the window is normal again before it gives the normal size back
// (openbox does, now and then): the check waits for that size, or a moment at most.
void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  constexpr Qt::WindowStates kNotNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
  const bool wasNormal = !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & kNotNormal);
  if (!WindowStateNormal()) {
    if (wasNormal) m_sizeBeforeMaximised = normalGeometry().isValid() ? normalGeometry().size() : size();
    return;
  }
  m_frameUnchecked = true;
  if (wasNormal) return;
  m_restoring = true;
  QTimer::singleShot(kRestoreWaitMs, this, [this] {
    m_restoring = false;
    if (m_frameUnchecked && isVisible()) KeepFrameOnScreen();
  });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_ui.Layout();
  if (m_restoring && isVisible()) KeepFrameOnScreen();
  // A hidden board (pause, win) gets its own resize only when shown again, but the
  // automatic zoom follows its size all the same.
  if (m_ui.boardView->isHidden() && m_controller) m_controller->ControlChanged(Control::BoardResized);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  Run([&] { mayClose = m_controller->OnCloseRequested(); });
  if (mayClose) event->accept();
  else event->ignore();
}

void MainWindow::StartUp(const QString& workingDir, const QStringList& args) {
  std::vector<std::string> arguments;
  for (const QString& arg : args) arguments.push_back(arg.toStdString());
  Run([&] { m_controller->StartUp(workingDir.toStdString(), arguments); });
}

void MainWindow::SetSecondaryWindows(WindowMaker about, WindowMaker congratulations, WindowMaker rules) {
  m_aboutWindow = std::move(about);
  m_congratulations = std::move(congratulations);
  m_rulesWindow = std::move(rules);
}

void MainWindow::ShowModalWindow(const WindowMaker& window) {
  BeforeModal();
  if (!window) return;
  QDialog& shown = window();
  if (auto* secondary = qobject_cast<SecondaryWindow*>(&shown)) secondary->SetLook(LookOf(m_theme));
  m_dialogs.ShowModal(shown);
}

bool MainWindow::Run(const std::function<void()>& handler) {
  if (!m_controller) return false;
  return m_controller->Guard(handler);
}

void MainWindow::BeforeModal() { m_ui.boardView->endMouseSelection(); }

QCheckBox* MainWindow::Box(Option box) const {
  switch (box) {
    case Option::ShowGrid: return m_ui.showGridBox;
    case Option::AutoDelete: return m_ui.autoDeleteBox;
    case Option::AutoZoom: return m_ui.autoZoomBox;
  }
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

bool MainWindow::RunFontDialog(FontSpec& font) {
  BeforeModal();
  QFont chosen = ToDialogFont(font);
  QColor color = ToQColor(font.color);
  if (!m_dialogs.ChooseFont(this, chosen, color)) return false;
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
  StatisticsWindow window(table, this);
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

void MainWindow::SetStatusText(const std::string& text) {
  const QString value = Q(text);
  if (m_ui.statusLine->text() == value) return;
  m_ui.statusLine->setText(value);
  m_ui.statusLine->setCursorPosition(0);
}

void MainWindow::SetScoreText(const std::string& text) {
  const QString value = Q(text);
  if (m_ui.score->text() != value) m_ui.score->setText(value);
}

void MainWindow::SetClockText(const std::string& text) { m_ui.SetNumberText(m_ui.clock, text); }

void MainWindow::SetPlayPausePicture(PlayPausePicture picture) {
  m_picture = picture;
  m_ui.playPause->setIcon(picture == PlayPausePicture::Play ? m_ui.playIcon : m_ui.pauseIcon);
  ShowPauseToolTip();
}

void MainWindow::ShowPauseToolTip() {
  m_ui.playPause->setToolTip(PauseButtonDoes(m_picture) + QStringLiteral(" (") + m_pauseKey + QLatin1Char(')'));
  m_ui.playPause->setAccessibleName(PauseButtonDoes(m_picture));
}

void MainWindow::ShowNote(const std::string& text) {
  m_ui.statusLine->setText(Q(text));
  m_ui.statusLine->setCursorPosition(0);
}

// IControls

int MainWindow::ZoomPosition() { return m_ui.zoom->value(); }

void MainWindow::SetZoomPosition(int position) { m_ui.zoom->setValue(position); }

bool MainWindow::Checked(Option box) { return Box(box)->isChecked(); }

void MainWindow::SetChecked(Option box, bool checked) { Box(box)->setChecked(checked); }

std::string MainWindow::DelSymbolText() { return m_ui.delSymbolBox->text().toStdString(); }

// A different text fires textChanged, and so OnDelSymbolEdited, before this returns.
void MainWindow::SetDelSymbolText(const std::string& text) {
  const QString value = Q(text);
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
  swatch.setColor(QPalette::Window,
                  m_swatchColor == design::kBoardColor ? LookOf(m_theme).board : ToQColor(m_swatchColor));
  m_ui.swatch->setPalette(swatch);
}

// IBoardView

void MainWindow::BoardChanged() { m_ui.boardView->boardChanged(); }

void MainWindow::MarkCells(int col1, int row1, int col2, int row2) {
  m_ui.boardView->setMarkedCells({QPoint(col1, row1), QPoint(col2, row2)});
}

void MainWindow::ClearMarks() { m_ui.boardView->setMarkedCells({}); }

void MainWindow::SetBoardVisible(bool visible) { m_ui.boardView->setVisible(visible); }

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

int MainWindow::BoardViewHeight() { return m_ui.boardView->height() + design::kBoardOverhang; }

int MainWindow::BoardRowsShown() { return m_ui.boardView->rowCount(); }

// ITimers

void MainWindow::StartClock() {
  if (!m_clockTimer->isActive()) m_clockTimer->start();
}

void MainWindow::StopClock() { m_clockTimer->stop(); }

void MainWindow::StartAutoZoom() {
  if (!m_autoZoomTimer->isActive()) m_autoZoomTimer->start();
}

void MainWindow::StopAutoZoom() { m_autoZoomTimer->stop(); }

bool MainWindow::AutoZoomRunning() { return m_autoZoomTimer->isActive(); }

void MainWindow::StartKeepTimer(int ms) {
  if (!m_keepTimer->isActive()) m_keepTimer->start(ms);
}

void MainWindow::StopKeepTimer() { m_keepTimer->stop(); }

// IFrame

void MainWindow::SetCaption(const std::string& text) {
  m_caption = Q(text);
  SetGameLabel(m_gameLabel.toStdString());
}

// The caption stays as it is; the game follows it.
void MainWindow::SetGameLabel(const std::string& text) {
  m_gameLabel = Q(text);
  setWindowTitle(m_gameLabel.isEmpty() ? m_caption : m_caption + QStringLiteral(" — ") + m_gameLabel);
}

bool MainWindow::WindowStateNormal() {
  return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

void MainWindow::SetTheme(Theme theme) {
  m_darkThemeAction->setChecked(theme == Theme::Dark);
  if (theme == m_theme) return;
  m_theme = theme;
  m_ui.ApplyLook(LookOf(theme));
  ShowSwatch();
}

void MainWindow::SetWindowMaximized(bool maximized) {
  Qt::WindowStates state = windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
  if (maximized) state |= Qt::WindowMaximized;
  setWindowState(state);
}

}  // namespace orv::ui
