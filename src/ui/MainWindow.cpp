#include "MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "Assets.h"
#include "Controls.h"
#include "Dialogs.h"
#include "BoardView.h"
#include "ScreenPlacement.h"
#include "UiConvert.h"
#include "WinHint.h"

namespace orv::ui {
namespace {

const QString kSansSerif = QStringLiteral("MS Sans Serif");
const QColor kBlue(0, 0, 255);

// The board takes all but the right-hand panel and ends at the client area's
// bottom, so its last row and its scroll bars stay whole; the automatic zoom still
// sees the taller grid of the window's design, 8 pixels below the client area.
// The cover lies under the board, a little smaller.
constexpr int kPanelWidth = 255;
constexpr int kGridOverhang = 8;
constexpr int kCoverInsetX = 259;
constexpr int kCoverOverhang = 5;
// The least distance of a number from its heading.
constexpr int kNumberGap = 3;

void SetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(role, color);
  widget->setPalette(palette);
}

QFont PanelFont() { return PointFont(kSansSerif, 10, true); }

bool SetIfChanged(QLabel* label, const std::string& text) {
  const QString value = Q(text);
  if (label->text() == value) return false;
  label->setText(value);
  return true;
}

}  // namespace

MainWindow::MainWindow(IDialogs& dialogs, IRegistry* registry, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("MainWindow"));
  // The controller only keeps a reference to this window until a handler runs.
  m_controller = std::make_unique<GameController>(*this, registry);
  setFont(PointFont(kSansSerif, 8));
  setAutoFillBackground(true);
  SetColor(this, QPalette::Window, ToQColor(0x00B6B6B6));
  BuildControls();
  SetFocusOrder();
  resize(kDesignWidth, kDesignHeight);
  LayoutControls();
  PlaceOnScreen(kFrameGuess);
  ConnectHandlers();
  AddShortcuts();
}

MainWindow::~MainWindow() {
  CancelWinHint();
  if (m_hintThread) m_hintThread->wait();
  // Children outlive the controller; no handler may run once it is gone.
  m_clockTimer->stop();
  m_autoZoomTimer->stop();
  m_keepTimer->stop();
  m_controller.reset();
}

QLabel* MainWindow::StaticText(const char* name, const QString& caption, QPoint designPos) {
  auto* text = new QLabel(caption, this);
  text->setObjectName(QLatin1String(name));
  text->setFont(PanelFont());
  text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  text->setMargin(1);
  SetColor(text, QPalette::WindowText, kBlue);
  Place(text, QRect(designPos, text->sizeHint()));
  return text;
}

void MainWindow::Place(QWidget* widget, const QRect& design) {
  widget->setGeometry(design);
  m_anchored.push_back({widget, design});
}

void MainWindow::BuildControls() {
  m_cover = new Picture(this);
  m_cover->setObjectName(QStringLiteral("PauseCover"));
  m_cover->setJpegSource(QStringLiteral(":/cover.jpg"));

  m_boardView = new BoardView(m_controller->Game().Board(), this);
  m_boardView->setObjectName(QStringLiteral("BoardView"));
  m_boardView->setGameState(&m_controller->Game().State());

  m_boardMenu = new QMenu(this);
  m_boardMenu->setObjectName(QStringLiteral("BoardMenu"));
  m_fillMoreAction = m_boardMenu->addAction(QStringLiteral("Заполнить еще"));
  m_fillMoreAction->setObjectName(QStringLiteral("FillMoreAction"));
  m_winHintAction = m_boardMenu->addAction(QStringLiteral("Подсказка к победе"));
  m_winHintAction->setObjectName(QStringLiteral("WinHintAction"));
  m_winHintAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  m_winHintAction->setShortcutVisibleInContextMenu(true);
  // On the window too, so that the key works while the menu is closed.
  addAction(m_winHintAction);

  StaticText("StatusHeading", QStringLiteral("Статус:"), {262, 6});
  m_statusLine = new StatusLine(this);
  m_statusLine->setObjectName(QStringLiteral("StatusLine"));
  m_statusLine->setReadOnly(true);
  m_statusLine->setFont(PanelFont());
  SetColor(m_statusLine, QPalette::Base, ToQColor(0x00E6FFE6));
  SetColor(m_statusLine, QPalette::Text, kBlue);
  Place(m_statusLine, {262, 28, 246, 22});

  auto makeNumber = [this](const char* name, const QString& text, const QLabel* heading, const QRect& design) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setFont(PointFont(kSansSerif, 24, true));
    SetColor(label, QPalette::WindowText, kBlue);
    Place(label, design);
    return FittedNumber{label, heading, design, label->font()};
  };
  m_fillCount = makeNumber("FillCount", QStringLiteral("0"),
                           StaticText("FillCountHeading", QStringLiteral("Количество заполнений:"), {262, 66}),
                           {450, 56, 58, 37});
  m_cellsLeft = makeNumber("CellsLeft", QStringLiteral("0"),
                           StaticText("CellsLeftHeading", QStringLiteral("Не удалено:"), {262, 102}), {450, 92, 58, 37});
  m_clock = makeNumber("Clock", QStringLiteral("0:00:00"),
                       StaticText("ClockHeading", QStringLiteral("Время игры:"), {262, 138}), {362, 128, 116, 37});

  m_playIcon = QIcon(QStringLiteral(":/play.png"));
  m_pauseIcon = QIcon(QStringLiteral(":/pause.png"));
  m_playPause = new QToolButton(this);
  m_playPause->setObjectName(QStringLiteral("PauseButton"));
  m_playPause->setFocusPolicy(Qt::NoFocus);
  m_playPause->setCursor(Qt::PointingHandCursor);
  m_playPause->setIconSize(QSize(17, 16));
  Place(m_playPause, {481, 134, 25, 25});

  m_groupBox = new QGroupBox(QStringLiteral("Счет:"), this);
  m_groupBox->setObjectName(QStringLiteral("ScoreBox"));
  m_groupBox->setFont(PanelFont());
  SetColor(m_groupBox, QPalette::WindowText, kBlue);
  Place(m_groupBox, {268, 170, 233, 89});
  m_score = new QLabel(QStringLiteral("00000"), m_groupBox);
  m_score->setObjectName(QStringLiteral("Score"));
  m_score->setFont(PointFont(QStringLiteral("Arial"), 50));
  m_score->setAlignment(Qt::AlignCenter);
  SetColor(m_score, QPalette::WindowText, kBlue);
  m_score->setGeometry(2, 15, 229, 72);

  struct ButtonDesign {
    CommandButton** member;
    const char* name;
    const char* caption;
    const char* picture;
    QRgb color;  // the caption's colour
    QRect design;
    int spacing;
  };
  // Each caption in its own colour; "От автора" keeps the narrower default spacing.
  const ButtonDesign buttons[] = {
      {&m_fontButton, "FontButton", "Шрифт", "font", qRgb(128, 128, 128), {386, 300, 85, 27}, 10},
      {&m_saveButton, "SaveButton", "Сохранить", "save", qRgb(0, 0, 255), {274, 332, 108, 27}, 10},
      {&m_loadButton, "LoadButton", "Загрузить", "load", qRgb(0, 0, 128), {274, 300, 108, 27}, 10},
      {&m_newGameButton, "NewGameButton", "Новая", "new", qRgb(255, 0, 0), {386, 332, 109, 27}, 10},
      {&m_aboutButton, "AboutButton", "От автора", "about", qRgb(255, 0, 255), {274, 268, 108, 27}, 4},
      {&m_helpButton, "HelpButton", "Помощь", "help", qRgb(0, 128, 128), {386, 268, 109, 27}, 10},
  };
  for (const ButtonDesign& b : buttons) {
    auto* button = new CommandButton(QString::fromUtf8(b.caption), assets::buttonIcon(QLatin1String(b.picture)),
                                     QColor(b.color), b.spacing, this);
    button->setObjectName(QLatin1String(b.name));
    button->setFont(PointFont(kSansSerif, 8, true));
    Place(button, b.design);
    *b.member = button;
  }

  m_swatch = new ClickLabel(this);
  m_swatch->setObjectName(QStringLiteral("ColorSwatch"));
  m_swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_swatch->setLineWidth(1);
  m_swatch->setAutoFillBackground(true);
  m_swatch->setCursor(Qt::PointingHandCursor);
  m_swatch->setAccessibleName(QStringLiteral("Цвет фона"));
  m_swatch->setToolTip(QStringLiteral("Цвет фона"));
  SetColor(m_swatch, QPalette::Window, ToQColor(m_swatchColor));
  Place(m_swatch, {476, 305, 17, 17});

  StaticText("RemovalSymbolHeading", QStringLiteral("Символ удаления"), {262, 377});
  m_symbolBox = new SymbolEdit(QStringLiteral("X"), this);
  m_symbolBox->setObjectName(QStringLiteral("RemovalSymbol"));
  m_symbolBox->setMaxLength(1);
  m_symbolBox->setFont(PointFont(kSansSerif, 18));
  Place(m_symbolBox, {420, 370, 33, 33});

  auto makeCheckBox = [this](const char* name, const QString& caption, int y) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    box->setFont(PanelFont());
    box->setChecked(true);
    box->setCursor(Qt::PointingHandCursor);
    SetColor(box, QPalette::WindowText, kBlue);
    Place(box, {264, y, 236, 20});
    return box;
  };
  m_autoZoomBox = makeCheckBox("AutoZoomBox", QStringLiteral("Авто размер линий"), 414);
  m_showGridBox = makeCheckBox("ShowGrid", QStringLiteral("Показывать сетку"), 436);
  m_autoDeleteBox = makeCheckBox("AutoDelete", QStringLiteral("Авто удаление линий"), 458);

  m_zoom = new QSlider(Qt::Horizontal, this);
  m_zoom->setObjectName(QStringLiteral("Zoom"));
  m_zoom->setRange(GameController::kZoomMin, GameController::kZoomMax);
  m_zoom->setValue(24);
  m_zoom->setSingleStep(1);
  m_zoom->setPageStep(2);
  m_zoom->setTickPosition(QSlider::TicksBothSides);
  m_zoom->setTickInterval(1);
  m_zoom->setCursor(Qt::PointingHandCursor);
  m_zoom->setAccessibleName(QStringLiteral("Масштаб"));
  m_zoom->setToolTip(QStringLiteral("Масштаб"));
  Place(m_zoom, {258, 490, 254, 41});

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
  Report(m_keepTimer, &QTimer::timeout, Control::KeepTimer);

  m_cover->lower();
}

void MainWindow::ConnectHandlers() {
  connect(m_boardView, &BoardView::cellSelected, this, [this](int col, int row) {
    CancelWinHint();
    if (!Run([&] { m_controller->OnCellSelected(col, row); })) m_boardView->rejectSelection();
  });
  connect(m_boardView, &BoardView::popupRequested, this, &MainWindow::OpenPopupMenu);
  connect(m_winHintAction, &QAction::triggered, this, &MainWindow::StartWinHint);
  Report(m_boardView, &BoardView::resized, Control::BoardResized);
  Report(m_boardView, &BoardView::rowCountChanged, Control::BoardResized);
  Report(m_fontButton, &QAbstractButton::clicked, Control::FontButton);
  Report(m_saveButton, &QAbstractButton::clicked, Control::SaveButton);
  Report(m_loadButton, &QAbstractButton::clicked, Control::LoadButton);
  Report(m_newGameButton, &QAbstractButton::clicked, Control::NewGameButton);
  Report(m_aboutButton, &QAbstractButton::clicked, Control::AboutButton);
  Report(m_helpButton, &QAbstractButton::clicked, Control::HelpButton);
  Report(m_playPause, &QAbstractButton::clicked, Control::PauseButton);
  Report(m_swatch, &ClickLabel::clicked, Control::ColorSwatch);
  Report(m_showGridBox, &QCheckBox::toggled, Control::ShowGridBox);
  Report(m_autoDeleteBox, &QCheckBox::toggled, Control::AutoDeleteBox);
  Report(m_autoZoomBox, &QCheckBox::toggled, Control::AutoZoomBox);
  Report(m_zoom, &QSlider::valueChanged, Control::ZoomSlider);
  Report(m_symbolBox, &QLineEdit::textChanged, Control::RemovalSymbolEdited);
  Report(m_symbolBox, &SymbolEdit::clicked, Control::RemovalSymbolClicked);
  Report(m_clockTimer, &QTimer::timeout, Control::ClockTimer);
  Report(m_autoZoomTimer, &QTimer::timeout, Control::AutoZoomTimer);
}

void MainWindow::SetFocusOrder() {
  QWidget* order[] = {m_zoom, m_boardView, m_showGridBox, m_statusLine, m_autoDeleteBox, m_symbolBox, m_autoZoomBox};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  m_zoom->setFocus();
}

// The board follows all four edges; each panel control keeps its distance from
// the right edge and its vertical centre at the same share of the height.
void MainWindow::LayoutControls() {
  const int w = width();
  const int h = height();
  m_boardView->setGeometry(0, 0, std::max(0, w - kPanelWidth), h);
  m_cover->setGeometry(0, 0, std::max(0, w - kCoverInsetX), std::max(0, h + kCoverOverhang));
  for (const Anchored& a : m_anchored) {
    const double centre = (a.design.top() + a.design.height() / 2.0) * h / kDesignHeight;
    const int top = static_cast<int>(std::lround(centre - a.design.height() / 2.0));
    a.widget->move(w - (kDesignWidth - a.design.left()), top);
  }
  for (const FittedNumber* number : {&m_fillCount, &m_cellsLeft, &m_clock}) FitNumber(*number);
}

// A number shows its whole text in the font it really gets: as wide as its text
// (at least its design width), ending where its design ends. Only a text so wide
// that it would run into its heading is made smaller.
void MainWindow::FitNumber(const FittedNumber& number) {
  QLabel* label = number.label;
  const int right = width() - (kDesignWidth - (number.design.right() + 1));
  const int room = right - (number.heading->geometry().right() + 1 + kNumberGap);
  const int margins = label->contentsMargins().left() + label->contentsMargins().right() + 2 * label->margin();
  QFont font = number.font;
  auto widthIn = [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(label->text()) + margins; };
  while (widthIn(font) > room && font.pixelSize() > 8) font.setPixelSize(font.pixelSize() - 1);
  if (label->font() != font) label->setFont(font);
  const int fitted = std::max(std::min(number.design.width(), room), widthIn(font));
  label->setGeometry(right - fitted, label->y(), fitted, label->height());
}

void MainWindow::SetNumberText(const FittedNumber& number, const std::string& text) {
  if (SetIfChanged(number.label, text)) FitNumber(number);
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
  m_frameUnchecked = false;
  if (!AvailableArea(*this).contains(frameGeometry())) PlaceOnScreen(frame);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (m_frameUnchecked && isVisible()) KeepFrameOnScreen();
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Back from maximised, the normal size must fit the screen as it is now.
  if (event->type() == QEvent::WindowStateChange && WindowStateNormal()) m_frameUnchecked = true;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
  // A hidden grid (pause, win) gets its own resize only when shown again, but the
  // automatic zoom follows its size all the same.
  if (m_boardView->isHidden() && m_controller) m_controller->ControlChanged(Control::BoardResized);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  Run([&] { mayClose = m_controller->OnCloseRequested(); });
  if (mayClose) {
    event->accept();
  } else {
    event->ignore();
  }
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
  if (window) m_dialogs.ShowModal(window());
}

QAction* MainWindow::AddAction(const QString& text, const QList<QKeySequence>& keys, const char* name) {
  auto* action = new QAction(text, this);
  action->setObjectName(QLatin1String(name));
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);
  return action;
}

void MainWindow::AddShortcuts() {
  struct Key {
    QKeySequence key;
    Control control;
    QAbstractButton* button;  // whose tooltip names the key
  };
  const Key keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_N), Control::NewGameButton, m_newGameButton},
      {QKeySequence(Qt::CTRL | Qt::Key_O), Control::LoadButton, m_loadButton},
      {QKeySequence(Qt::CTRL | Qt::Key_S), Control::SaveButton, m_saveButton},
      {QKeySequence(Qt::Key_F1), Control::HelpButton, m_helpButton},
      {QKeySequence(Qt::Key_P), Control::PauseButton, m_playPause},
  };
  for (const Key& k : keys) {
    QAction* action = AddAction(k.button->text(), {k.key}, "");
    const Control control = k.control;
    connect(action, &QAction::triggered, this, [this, control] { m_controller->ControlChanged(control); });
    const QString name = k.button->text().isEmpty() ? QStringLiteral("Пауза") : k.button->text();
    k.button->setToolTip(name + QStringLiteral(" (") + k.key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
  }
  QAction* quit = AddAction(QStringLiteral("Выход"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}, "QuitAction");
  connect(quit, &QAction::triggered, this, &QWidget::close);

  // The board's menu items act only while the board shows, as the menu opens only then.
  m_fillMoreAction->setShortcut(QKeySequence(Qt::Key_F));
  m_fillMoreAction->setShortcutContext(Qt::WindowShortcut);
  addAction(m_fillMoreAction);
  m_undoAction = AddAction(QStringLiteral("Отменить ход"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, "UndoAction");
  m_redoAction = AddAction(QStringLiteral("Повторить ход"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                           "RedoAction");
  m_hintAction = AddAction(QStringLiteral("Подсказка"), {QKeySequence(Qt::Key_H)}, "HintAction");
  m_boardMenu->addSeparator();
  m_boardMenu->addAction(m_undoAction);
  m_boardMenu->addAction(m_redoAction);
  m_boardMenu->addAction(m_hintAction);
  connect(m_fillMoreAction, &QAction::triggered, this, [this] {
    if (m_controller->BoardShown() && m_controller->IsFillMoreEnabled())
      m_controller->ControlChanged(Control::FillMoreItem);
  });
  connect(m_undoAction, &QAction::triggered, this, [this] { m_controller->ControlChanged(Control::UndoItem); });
  connect(m_redoAction, &QAction::triggered, this, [this] { m_controller->ControlChanged(Control::RedoItem); });
  connect(m_hintAction, &QAction::triggered, this, [this] { m_controller->ControlChanged(Control::HintItem); });
}

bool MainWindow::Run(const std::function<void()>& handler) {
  if (!m_controller) return false;
  return m_controller->Guard(handler);
}

void MainWindow::BeforeModal() { m_boardView->endMouseSelection(); }

void MainWindow::OpenPopupMenu(const QPoint& globalPos) {
  if (!Run([&] { m_fillMoreAction->setEnabled(m_controller->IsFillMoreEnabled()); })) return;
  m_undoAction->setEnabled(m_controller->Game().CanUndo());
  m_redoAction->setEnabled(m_controller->Game().CanRedo());
  BeforeModal();
  // The chosen item runs through the same connection as its shortcut.
  m_dialogs.Popup(*m_boardMenu, globalPos);
  // Enabled again for the shortcuts, whose handlers look at the game themselves.
  m_fillMoreAction->setEnabled(true);
  m_undoAction->setEnabled(true);
  m_redoAction->setEnabled(true);
}

void MainWindow::StartWinHint() {
  if (!m_controller || !m_boardView->isVisible()) return;
  CancelWinHint();
  m_controller->LetGoOfFirstCell();
  // The last search was told to stop and answers within a few positions.
  if (m_hintThread) m_hintThread->wait();
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  m_hintCancel = cancel;
  const quint64 generation = m_boardGeneration;
  const bool autoDelete = Checked(Option::AutoDelete);
  m_hintThread = QThread::create([this, cancel, generation, autoDelete, game = m_controller->Game().WithoutMoves()] {
    SolveLimits limits;
    limits.time = std::chrono::seconds(WinHint::kSeconds);
    limits.threads = 2;
    const SolveResult result = Solve(game, autoDelete, limits, cancel.get());
    // The window waits for this thread before it goes, so it is still there.
    QMetaObject::invokeMethod(
        this, [this, result, generation, cancel] {
          if (!*cancel) ShowWinHint(result, generation);
        },
        Qt::QueuedConnection);
  });
  connect(m_hintThread.data(), &QThread::finished, m_hintThread.data(), &QObject::deleteLater);
  m_hintThread->start(QThread::LowPriority);
}

void MainWindow::ShowWinHint(const SolveResult& result, quint64 boardGeneration) {
  if (boardGeneration != m_boardGeneration || !m_boardView->isVisible()) return;
  const WinHint hint = HintFrom(result);
  if (hint.pair)
    m_boardView->setMarkedCells({QPoint(hint.pair->first.col, hint.pair->first.row),
                                 QPoint(hint.pair->second.col, hint.pair->second.row)});
  else if (!hint.message.empty())
    ShowInfo(hint.message);
}

void MainWindow::CancelWinHint() {
  if (m_hintCancel) *m_hintCancel = true;
  m_boardView->setMarkedCells({});
}

QCheckBox* MainWindow::Box(Option box) const {
  switch (box) {
    case Option::ShowGrid: return m_showGridBox;
    case Option::AutoDelete: return m_autoDeleteBox;
    case Option::AutoZoom: return m_autoZoomBox;
  }
  return m_showGridBox;
}

// IMainWindow

bool MainWindow::Confirm(const std::string& question) {
  BeforeModal();
  return m_dialogs.Confirm(this, Q(question));
}

void MainWindow::ShowInfo(const std::string& text) {
  BeforeModal();
  m_dialogs.Information(this, Q(text));
}

void MainWindow::SetGridVisible(bool visible) { m_boardView->setVisible(visible); }

void MainWindow::StopClock() { m_clockTimer->stop(); }

void MainWindow::SetFillCountText(const std::string& text) { SetNumberText(m_fillCount, text); }

void MainWindow::SetCellsLeftText(const std::string& text) { SetNumberText(m_cellsLeft, text); }

void MainWindow::SetStatusText(const std::string& text) {
  const QString value = Q(text);
  if (m_statusLine->text() == value) return;
  m_statusLine->setText(value);
  m_statusLine->setCursorPosition(0);
}

// A different text fires textChanged, and so OnSymbolEdited, before this returns.
void MainWindow::SetRemovalSymbolText(const std::string& text) {
  const QString value = Q(text);
  if (m_symbolBox->text() != value) m_symbolBox->setText(value);
}

void MainWindow::SetScoreText(const std::string& text) { SetIfChanged(m_score, text); }

void MainWindow::ShowCongratulations() {
  ShowModalWindow(m_congratulations);
}

void MainWindow::BoardChanged() {
  ++m_boardGeneration;
  CancelWinHint();
  m_boardView->boardChanged();
}

void MainWindow::ShowHint(int col1, int row1, int col2, int row2) {
  m_boardView->setMarkedCells({QPoint(col1, row1), QPoint(col2, row2)});
}

void MainWindow::ShowError(const std::string& text) {
  BeforeModal();
  m_dialogs.Error(this, Q(text));
}

void MainWindow::ShowAboutWindow() {
  ShowModalWindow(m_aboutWindow);
}

void MainWindow::ShowRulesWindow() {
  ShowModalWindow(m_rulesWindow);
}

void MainWindow::SetCaption(const std::string& text) { setWindowTitle(Q(text)); }

bool MainWindow::WindowStateNormal() {
  return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

void MainWindow::SetWindowMaximized(bool maximized) {
  Qt::WindowStates state = windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
  if (maximized) state |= Qt::WindowMaximized;
  setWindowState(state);
}

void MainWindow::StartClock() {
  if (!m_clockTimer->isActive()) m_clockTimer->start();
}

bool MainWindow::ClockRunning() { return m_clockTimer->isActive(); }

void MainWindow::SetClockText(const std::string& text) { SetNumberText(m_clock, text); }

bool MainWindow::GridVisible() { return !m_boardView->isHidden(); }

void MainWindow::SetCoverVisible(bool visible) { m_cover->setVisible(visible); }

bool MainWindow::CoverVisible() { return !m_cover->isHidden(); }

void MainWindow::SetPlayPausePicture(PlayPausePicture picture) {
  m_picture = picture;
  m_playPause->setIcon(picture == PlayPausePicture::Play ? m_playIcon : m_pauseIcon);
}

void MainWindow::StartKeepTimer(int ms) {
  if (!m_keepTimer->isActive()) m_keepTimer->start(ms);
}

void MainWindow::StopKeepTimer() { m_keepTimer->stop(); }

bool MainWindow::KeepTimerRunning() const { return m_keepTimer->isActive(); }

void MainWindow::StartAutoZoom() {
  if (!m_autoZoomTimer->isActive()) m_autoZoomTimer->start();
}

void MainWindow::StopAutoZoom() { m_autoZoomTimer->stop(); }

bool MainWindow::AutoZoomRunning() { return m_autoZoomTimer->isActive(); }

int MainWindow::GridColWidth() { return m_boardView->colWidth(); }

int MainWindow::GridRowHeight() { return m_boardView->rowHeight(); }

void MainWindow::SetGridColWidth(int pixels) { m_boardView->setColWidth(pixels); }

void MainWindow::SetGridRowHeight(int pixels) { m_boardView->setRowHeight(pixels); }

FontSpec MainWindow::GridFont() { return m_boardView->fontSpec(); }

void MainWindow::SetGridFont(const FontSpec& font) { m_boardView->setFontSpec(font); }

void MainWindow::SetGridLineWidth(int pixels) { m_boardView->setGridLineWidth(pixels); }

int MainWindow::GridLineWidth() { return m_boardView->gridLineWidth(); }

void MainWindow::SetGridColor(ColorRef color) { m_boardView->setColor(color); }

int MainWindow::GridClientWidth() { return m_boardView->width(); }

int MainWindow::GridClientHeight() { return m_boardView->height() + kGridOverhang; }

int MainWindow::GridRowCountShown() { return m_boardView->rowCount(); }

void MainWindow::SetSwatchColor(ColorRef color) {
  m_swatchColor = color;
  SetColor(m_swatch, QPalette::Window, ToQColor(color));
}

ColorRef MainWindow::SwatchColor() { return m_swatchColor; }

int MainWindow::ZoomPosition() { return m_zoom->value(); }

void MainWindow::SetZoomPosition(int position) { m_zoom->setValue(position); }

bool MainWindow::Checked(Option box) { return Box(box)->isChecked(); }

void MainWindow::SetChecked(Option box, bool checked) { Box(box)->setChecked(checked); }

std::string MainWindow::RemovalSymbolText() { return m_symbolBox->text().toStdString(); }

void MainWindow::SelectRemovalSymbol() { m_symbolBox->selectAll(); }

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
  const auto path = m_dialogs.OpenFile(this, {QtNameFilter(dialog.filter), Q(dialog.fileName), QtDefaultSuffix(dialog.defaultExt)});
  if (!path) return std::nullopt;
  return path->toStdString();
}

std::optional<std::string> MainWindow::RunSaveDialog(const FileDialogSpec& dialog) {
  BeforeModal();
  const auto path = m_dialogs.SaveFile(this, {QtNameFilter(dialog.filter), Q(dialog.fileName), QtDefaultSuffix(dialog.defaultExt)});
  if (!path) return std::nullopt;
  return path->toStdString();
}

}  // namespace orv::ui
