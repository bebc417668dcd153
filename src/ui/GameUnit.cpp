#include "GameUnit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <cmath>

#include "Assets.h"
#include "Controls.h"
#include "Dialogs.h"
#include "TStringGrid.h"
#include "UiConvert.h"

namespace orv::ui {
namespace {

const QString kSansSerif = QStringLiteral("MS Sans Serif");
const QColor kBlue(0, 0, 255);

// The board takes all but the right-hand panel and reaches 8 pixels below the
// client area; the cover lies under it, a little smaller.
constexpr int kPanelWidth = 255;
constexpr int kGridOverhang = 8;
constexpr int kCoverInsetX = 259;
constexpr int kCoverOverhang = 5;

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

TGameBox::TGameBox(IDialogs& dialogs, IRegistry* registry, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("GameBox"));
  // The controller only keeps a reference to this window until a handler runs.
  m_controller = std::make_unique<TGameBoxController>(*this, registry);
  setFont(PointFont(kSansSerif, 8));
  setAutoFillBackground(true);
  SetColor(this, QPalette::Window, ToQColor(0x00B6B6B6));
  setWindowIcon(WindowIcon());
  BuildControls();
  SetFocusOrder();
  resize(kDesignWidth, kDesignHeight);
  LayoutControls();
  CentreOnScreen();
  ConnectHandlers();
}

TGameBox::~TGameBox() {
  // Children outlive the controller; no handler may run once it is gone.
  m_timer1->stop();
  m_autoZoom->stop();
  m_controller.reset();
}

QLabel* TGameBox::StaticText(const char* name, const QString& caption, QPoint designPos) {
  auto* text = new QLabel(caption, this);
  text->setObjectName(QLatin1String(name));
  text->setFont(PanelFont());
  text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  text->setMargin(1);
  SetColor(text, QPalette::WindowText, kBlue);
  Place(text, QRect(designPos, text->sizeHint()));
  return text;
}

void TGameBox::Place(QWidget* widget, const QRect& design) {
  widget->setGeometry(design);
  m_anchored.push_back({widget, design});
}

void TGameBox::BuildControls() {
  m_cover = new TPicture(this);
  m_cover->setObjectName(QStringLiteral("hrrr"));
  m_cover->setJpegSource(QStringLiteral(":/cover.jpg"));

  m_grid = new TStringGrid(m_controller->Game().Board(), this);
  m_grid->setObjectName(QStringLiteral("StringGrid1"));
  m_grid->setGameState(&m_controller->Game().State());

  m_popupMenu = new QMenu(this);
  m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
  m_n1191 = m_popupMenu->addAction(QStringLiteral("Заполнить еще"));
  m_n1191->setObjectName(QStringLiteral("N1191"));

  StaticText("StaticText1", QStringLiteral("Статус:"), {262, 6});
  m_edit1 = new TStatusEdit(this);
  m_edit1->setObjectName(QStringLiteral("Edit1"));
  m_edit1->setReadOnly(true);
  m_edit1->setFont(PanelFont());
  SetColor(m_edit1, QPalette::Base, ToQColor(0x00E6FFE6));
  SetColor(m_edit1, QPalette::Text, kBlue);
  Place(m_edit1, {262, 28, 246, 22});

  auto makeNumber = [this](const char* name, const QString& text, const QRect& design) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setFont(PointFont(kSansSerif, 24, true));
    SetColor(label, QPalette::WindowText, kBlue);
    Place(label, design);
    return label;
  };
  StaticText("StaticText2", QStringLiteral("Количество заполнений:"), {262, 66});
  m_label1 = makeNumber("Label1", QStringLiteral("0"), {450, 56, 58, 37});
  StaticText("StaticText3", QStringLiteral("Не удалено:"), {262, 102});
  m_label2 = makeNumber("Label2", QStringLiteral("0"), {450, 92, 58, 37});
  StaticText("StaticText4", QStringLiteral("Время игры:"), {262, 138});
  m_label3 = makeNumber("Label3", QStringLiteral("0:00:00"), {362, 128, 116, 37});

  m_playIcon = QIcon(QStringLiteral(":/play.png"));
  m_pauseIcon = QIcon(QStringLiteral(":/pause.png"));
  m_playPause = new QToolButton(this);
  m_playPause->setObjectName(QStringLiteral("PlayPause"));
  m_playPause->setFocusPolicy(Qt::NoFocus);
  m_playPause->setCursor(Qt::PointingHandCursor);
  m_playPause->setIconSize(QSize(17, 16));
  Place(m_playPause, {481, 134, 25, 25});

  m_groupBox = new QGroupBox(QStringLiteral("Счет:"), this);
  m_groupBox->setObjectName(QStringLiteral("GroupBox1"));
  m_groupBox->setFont(PanelFont());
  SetColor(m_groupBox, QPalette::WindowText, kBlue);
  Place(m_groupBox, {268, 170, 233, 89});
  m_scoreLabel = new QLabel(QStringLiteral("00000"), m_groupBox);
  m_scoreLabel->setObjectName(QStringLiteral("ScoreLabel"));
  m_scoreLabel->setFont(PointFont(QStringLiteral("Arial"), 50));
  m_scoreLabel->setAlignment(Qt::AlignCenter);
  SetColor(m_scoreLabel, QPalette::WindowText, kBlue);
  m_scoreLabel->setGeometry(2, 15, 229, 72);

  struct ButtonDesign {
    const char* name;
    const char* caption;
    const char* picture;
    QRgb color;  // the caption's colour
    QRect design;
    int spacing;
  };
  // Each caption in its own colour; "От автора" keeps the narrower default spacing.
  const ButtonDesign buttons[6] = {
      {"SpeedButton1", "Шрифт", "font", qRgb(128, 128, 128), {386, 300, 85, 27}, 10},
      {"SpeedButton2", "Сохранить", "save", qRgb(0, 0, 255), {274, 332, 108, 27}, 10},
      {"SpeedButton3", "Загрузить", "load", qRgb(0, 0, 128), {274, 300, 108, 27}, 10},
      {"SpeedButton4", "Новая", "new", qRgb(255, 0, 0), {386, 332, 109, 27}, 10},
      {"SpeedButton5", "От автора", "about", qRgb(255, 0, 255), {274, 268, 108, 27}, 4},
      {"SpeedButton6", "Помощь", "help", qRgb(0, 128, 128), {386, 268, 109, 27}, 10},
  };
  for (int i = 0; i < 6; ++i) {
    const ButtonDesign& b = buttons[i];
    auto* button = new TSpeedButton(QString::fromUtf8(b.caption), assets::buttonIcon(QLatin1String(b.picture)),
                                    QColor(b.color), b.spacing, this);
    button->setObjectName(QLatin1String(b.name));
    button->setFont(PointFont(kSansSerif, 8, true));
    Place(button, b.design);
    m_speedButtons[i] = button;
  }

  m_swatch = new TClickLabel(this);
  m_swatch->setObjectName(QStringLiteral("Color"));
  m_swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_swatch->setLineWidth(1);
  m_swatch->setAutoFillBackground(true);
  m_swatch->setCursor(Qt::PointingHandCursor);
  SetColor(m_swatch, QPalette::Window, ToQColor(m_swatchColor));
  Place(m_swatch, {476, 305, 17, 17});

  StaticText("StaticText5", QStringLiteral("Символ удаления"), {262, 377});
  m_edit2 = new TSymbolEdit(QStringLiteral("X"), this);
  m_edit2->setObjectName(QStringLiteral("Edit2"));
  m_edit2->setMaxLength(1);
  m_edit2->setFont(PointFont(kSansSerif, 18));
  Place(m_edit2, {420, 370, 33, 33});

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
  m_checkBox3 = makeCheckBox("CheckBox3", QStringLiteral("Авто размер линий"), 414);
  m_checkBox1 = makeCheckBox("CheckBox1", QStringLiteral("Показывать сетку"), 436);
  m_checkBox2 = makeCheckBox("CheckBox2", QStringLiteral("Авто удаление линий"), 458);

  m_trackBar = new QSlider(Qt::Horizontal, this);
  m_trackBar->setObjectName(QStringLiteral("TrackBar1"));
  m_trackBar->setRange(TGameBoxController::kZoomMin, TGameBoxController::kZoomMax);
  m_trackBar->setValue(24);
  m_trackBar->setSingleStep(1);
  m_trackBar->setPageStep(2);
  m_trackBar->setTickPosition(QSlider::TicksBothSides);
  m_trackBar->setTickInterval(1);
  m_trackBar->setCursor(Qt::PointingHandCursor);
  Place(m_trackBar, {258, 490, 254, 41});

  m_timer1 = new QTimer(this);
  m_timer1->setObjectName(QStringLiteral("Timer1"));
  m_timer1->setInterval(1000);
  m_autoZoom = new QTimer(this);
  m_autoZoom->setObjectName(QStringLiteral("AutoZoom"));
  m_autoZoom->setInterval(1);
  m_autoZoom->start();

  m_cover->lower();
}

void TGameBox::ConnectHandlers() {
  TGameBoxController& c = *m_controller;
  connect(m_grid, &TStringGrid::cellSelected, this, [this, &c](int col, int row) {
    if (!Run([&] { c.StringGrid1SelectCell(col, row); })) m_grid->rejectSelection();
  });
  connect(m_grid, &TStringGrid::popupRequested, this, &TGameBox::OpenPopupMenu);
  connect(m_grid, &TStringGrid::resized, this, [this, &c] { Run([&] { c.ZoomMayMove(); }); });
  connect(m_grid, &TStringGrid::rowCountChanged, this, [this, &c] { Run([&] { c.ZoomMayMove(); }); });

  auto onClick = [this](QAbstractButton* button, void (TGameBoxController::*handler)()) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] {
      Run([&] { (m_controller.get()->*handler)(); });
    });
  };
  onClick(m_speedButtons[0], &TGameBoxController::FontButtonClick);
  onClick(m_speedButtons[1], &TGameBoxController::SaveButtonClick);
  onClick(m_speedButtons[2], &TGameBoxController::LoadButtonClick);
  onClick(m_speedButtons[3], &TGameBoxController::NewGame);
  onClick(m_speedButtons[4], &TGameBoxController::SpeedButton5Click);
  onClick(m_speedButtons[5], &TGameBoxController::SpeedButton6Click);
  onClick(m_playPause, &TGameBoxController::PlayPauseClick);

  connect(m_swatch, &TClickLabel::clicked, this, [this, &c] { Run([&] { c.ColorClick(); }); });
  connect(m_checkBox1, &QCheckBox::toggled, this, [this, &c] { Run([&] { c.CheckBox1Click(); }); });
  connect(m_checkBox3, &QCheckBox::toggled, this, [this, &c] { Run([&] { c.CheckBox3Click(); }); });
  connect(m_trackBar, &QSlider::valueChanged, this, [this, &c] { Run([&] { c.TrackBar1Change(); }); });
  connect(m_edit2, &QLineEdit::textChanged, this, [this, &c] { Run([&] { c.Edit2Change(); }); });
  connect(m_edit2, &TSymbolEdit::clicked, this, [this, &c] { Run([&] { c.Edit2Click(); }); });
  connect(m_timer1, &QTimer::timeout, this, [this, &c] { Run([&] { c.Timer1Timer(); }); });
  connect(m_autoZoom, &QTimer::timeout, this, [this, &c] { Run([&] { c.AutoZoomTimer(); }); });
}

void TGameBox::SetFocusOrder() {
  QWidget* order[] = {m_trackBar, m_grid, m_checkBox1, m_edit1, m_checkBox2, m_edit2, m_checkBox3};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  m_trackBar->setFocus();
}

// The board follows all four edges; each panel control keeps its distance from
// the right edge and its vertical centre at the same share of the height.
void TGameBox::LayoutControls() {
  const int w = width();
  const int h = height();
  m_grid->setGeometry(0, 0, std::max(0, w - kPanelWidth), std::max(0, h + kGridOverhang));
  m_cover->setGeometry(0, 0, std::max(0, w - kCoverInsetX), std::max(0, h + kCoverOverhang));
  for (const Anchored& a : m_anchored) {
    const double centre = (a.design.top() + a.design.height() / 2.0) * h / kDesignHeight;
    const int top = static_cast<int>(std::lround(centre - a.design.height() / 2.0));
    a.widget->move(w - (kDesignWidth - a.design.left()), top);
  }
}

void TGameBox::CentreOnScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()).topLeft());
}

void TGameBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
  // A hidden grid (pause, win) gets its own resize only when shown again, but the
  // automatic zoom follows its size all the same.
  if (m_grid->isHidden()) Run([this] { m_controller->ZoomMayMove(); });
}

void TGameBox::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  Run([&] { mayClose = m_controller->FormClose(); });
  if (mayClose)
    event->accept();
  else
    event->ignore();
}

void TGameBox::FormCreate(const QString& workingDir, const QStringList& args) {
  std::vector<std::string> arguments;
  for (const QString& arg : args) arguments.push_back(arg.toStdString());
  Run([&] { m_controller->FormCreate(workingDir.toStdString(), arguments); });
}

void TGameBox::SetSecondaryWindows(QDialog* aboutBox, QDialog* winBox, QDialog* helpBox) {
  m_aboutBox = aboutBox;
  m_winBox = winBox;
  m_helpBox = helpBox;
}

bool TGameBox::Run(const std::function<void()>& handler) {
  if (!m_controller) return false;
  return m_controller->Guard(handler);
}

void TGameBox::BeforeModal() { m_grid->endMouseSelection(); }

void TGameBox::OpenPopupMenu(const QPoint& globalPos) {
  if (!Run([&] { m_n1191->setEnabled(m_controller->PopupMenu1Popup()); })) return;
  BeforeModal();
  if (m_dialogs.Popup(*m_popupMenu, globalPos) == m_n1191) Run([&] { m_controller->N1191Click(); });
}

QCheckBox* TGameBox::Box(CheckBox box) const {
  switch (box) {
    case CheckBox::CheckBox1: return m_checkBox1;
    case CheckBox::CheckBox2: return m_checkBox2;
    case CheckBox::CheckBox3: return m_checkBox3;
  }
  return m_checkBox1;
}

// IGameWindow

bool TGameBox::Confirm(const std::string& question) {
  BeforeModal();
  return m_dialogs.Confirm(this, Q(question));
}

void TGameBox::ShowInfo(const std::string& text) {
  BeforeModal();
  m_dialogs.Information(this, Q(text));
}

void TGameBox::SetGridVisible(bool visible) { m_grid->setVisible(visible); }

void TGameBox::StopClock() { m_timer1->stop(); }

bool TGameBox::AutoDelLinesChecked() { return m_checkBox2->isChecked(); }

void TGameBox::SetLabel1Caption(const std::string& text) { SetIfChanged(m_label1, text); }

void TGameBox::SetLabel2Caption(const std::string& text) { SetIfChanged(m_label2, text); }

void TGameBox::SetEdit1Text(const std::string& text) {
  const QString value = Q(text);
  if (m_edit1->text() == value) return;
  m_edit1->setText(value);
  m_edit1->setCursorPosition(0);
}

// A different text fires textChanged, and so Edit2Change, before this returns.
void TGameBox::SetEdit2Text(const std::string& text) {
  const QString value = Q(text);
  if (m_edit2->text() != value) m_edit2->setText(value);
}

void TGameBox::SetScoreLabelCaption(const std::string& text) { SetIfChanged(m_scoreLabel, text); }

void TGameBox::ShowWinBox() {
  BeforeModal();
  if (m_winBox) m_dialogs.ShowModal(*m_winBox);
}

void TGameBox::BoardChanged() { m_grid->boardChanged(); }

// IMainWindow

void TGameBox::ShowError(const std::string& text) {
  BeforeModal();
  m_dialogs.Error(this, Q(text));
}

void TGameBox::ShowAboutBox() {
  BeforeModal();
  if (m_aboutBox) m_dialogs.ShowModal(*m_aboutBox);
}

void TGameBox::ShowHelpBox() {
  BeforeModal();
  if (m_helpBox) m_dialogs.ShowModal(*m_helpBox);
}

void TGameBox::SetCaption(const std::string& text) { setWindowTitle(Q(text)); }

bool TGameBox::WindowStateNormal() {
  return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

void TGameBox::SetWindowMaximized(bool maximized) {
  Qt::WindowStates state = windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
  if (maximized) state |= Qt::WindowMaximized;
  setWindowState(state);
}

void TGameBox::StartClock() {
  if (!m_timer1->isActive()) m_timer1->start();
}

bool TGameBox::ClockRunning() { return m_timer1->isActive(); }

void TGameBox::SetLabel3Caption(const std::string& text) { SetIfChanged(m_label3, text); }

bool TGameBox::GridVisible() { return !m_grid->isHidden(); }

void TGameBox::SetCoverVisible(bool visible) { m_cover->setVisible(visible); }

bool TGameBox::CoverVisible() { return !m_cover->isHidden(); }

void TGameBox::SetPlayPausePicture(PlayPausePicture picture) {
  m_picture = picture;
  m_playPause->setIcon(picture == PlayPausePicture::Play ? m_playIcon : m_pauseIcon);
}

void TGameBox::StartAutoZoom() {
  if (!m_autoZoom->isActive()) m_autoZoom->start();
}

void TGameBox::StopAutoZoom() { m_autoZoom->stop(); }

bool TGameBox::AutoZoomRunning() { return m_autoZoom->isActive(); }

int TGameBox::GridColWidth() { return m_grid->colWidth(); }

int TGameBox::GridRowHeight() { return m_grid->rowHeight(); }

void TGameBox::SetGridColWidth(int pixels) { m_grid->setColWidth(pixels); }

void TGameBox::SetGridRowHeight(int pixels) { m_grid->setRowHeight(pixels); }

FontSpec TGameBox::GridFont() { return m_grid->fontSpec(); }

void TGameBox::SetGridFont(const FontSpec& font) { m_grid->setFontSpec(font); }

void TGameBox::SetGridLineWidth(int pixels) { m_grid->setGridLineWidth(pixels); }

int TGameBox::GridLineWidth() { return m_grid->gridLineWidth(); }

void TGameBox::SetGridColor(TColor color) { m_grid->setColor(color); }

int TGameBox::GridClientWidth() { return m_grid->width(); }

int TGameBox::GridClientHeight() { return m_grid->height(); }

int TGameBox::GridRowCountShown() { return m_grid->rowCount(); }

void TGameBox::SetSwatchColor(TColor color) {
  m_swatchColor = color;
  SetColor(m_swatch, QPalette::Window, ToQColor(color));
}

TColor TGameBox::SwatchColor() { return m_swatchColor; }

int TGameBox::TrackBarPosition() { return m_trackBar->value(); }

void TGameBox::SetTrackBarPosition(int position) { m_trackBar->setValue(position); }

bool TGameBox::Checked(CheckBox box) { return Box(box)->isChecked(); }

void TGameBox::SetChecked(CheckBox box, bool checked) { Box(box)->setChecked(checked); }

std::string TGameBox::Edit2Text() { return m_edit2->text().toStdString(); }

void TGameBox::SelectEdit2All() { m_edit2->selectAll(); }

bool TGameBox::RunFontDialog(FontSpec& font) {
  BeforeModal();
  QFont chosen = ToDialogFont(font);
  if (!m_dialogs.ChooseFont(this, chosen)) return false;
  MergeDialogFont(chosen, font);
  return true;
}

bool TGameBox::RunColorDialog(TColor& color) {
  BeforeModal();
  QColor chosen = ToQColor(color);
  if (!m_dialogs.ChooseColor(this, chosen)) return false;
  color = FromQColor(chosen);
  return true;
}

std::optional<std::string> TGameBox::RunOpenDialog(const FileDialogSpec& dialog) {
  BeforeModal();
  const auto path = m_dialogs.OpenFile(this, {QtNameFilter(dialog.filter), Q(dialog.fileName), QtDefaultSuffix(dialog.defaultExt)});
  if (!path) return std::nullopt;
  return path->toStdString();
}

std::optional<std::string> TGameBox::RunSaveDialog(const FileDialogSpec& dialog) {
  BeforeModal();
  const auto path = m_dialogs.SaveFile(this, {QtNameFilter(dialog.filter), Q(dialog.fileName), QtDefaultSuffix(dialog.defaultExt)});
  if (!path) return std::nullopt;
  return path->toStdString();
}

}  // namespace orv::ui
