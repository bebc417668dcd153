/*
 * Builds the main window's controls at fixed design coordinates and repositions them for the
 * window's current size. The constructor creates the widgets as children of the window, so Qt
 * deletes them and the pointers kept here own nothing. Place records each panel control's design
 * rectangle, and Layout later works from those records, so rounding does not build up over
 * repeated resizes. The board and the cover get no geometry until Layout runs. Numbers need a
 * second step, Fit, which runs after a layout and after a text change. Colours are separate:
 * ApplyLook reads the lists filled during construction.
 */
#include "MainWindowControls.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <cmath>

#include "Assets.h"
#include "BoardView.h"
#include "Cp1251.h"
#include "Controls.h"
#include "Design.h"
#include "UiConvert.h"

namespace orv::ui {
namespace {

const QString kSansSerif = QStringLiteral("MS Sans Serif");

// The board ends at the client area's bottom, so its last row and scroll bars
// stay whole; the pause cover lies under it, a little smaller.
constexpr int kCoverInsetX = 259;
// Added to the cover's height in Layout, so the picture runs past the window's bottom edge and is
// clipped there.
constexpr int kCoverOverhang = 5;
// The least distance of a number from its heading.
constexpr int kNumberGap = 3;

// The window's whole palette with some roles of the widget's own, so that no
// role of an earlier look stays behind.
void SetColors(QWidget* widget, const QPalette& window,
               std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles) {
  QPalette palette = window;
  for (const auto& [role, color] : roles) palette.setColor(role, color);
  widget->setPalette(palette);
}

// Shared by the headings, the status line, the score box and the check boxes. A change here also
// moves the right edge of the headings, and with it the room Fit finds for the numbers.
QFont PanelFont() { return PointFont(kSansSerif, 10, true); }

}  // namespace

MainWindowControls::MainWindowControls(QWidget& window, const Board& board, const GameState& state)
    : m_window(window) {
  window.setFont(PointFont(kSansSerif, 8));
  window.setAutoFillBackground(true);

  cover = new Picture(&window);
  cover->setObjectName(QStringLiteral("PauseCover"));
  cover->setJpegSource(QStringLiteral(":/cover.jpg"));

  boardView = new BoardView(board, &window);
  boardView->setObjectName(QStringLiteral("BoardView"));
  boardView->setGameState(&state);

  StaticText("StatusHeading", QStringLiteral("Статус:"), {262, 6});
  statusLine = new StatusLine(&window);
  statusLine->setObjectName(QStringLiteral("StatusLine"));
  statusLine->setReadOnly(true);
  statusLine->setFont(PanelFont());
  Place(statusLine, {262, 28, 246, 22});

  fillCount = Number("FillCount", QStringLiteral("0"),
                     StaticText("FillCountHeading", QStringLiteral("Количество заполнений:"), {262, 66}),
                     {450, 56, 58, 37});
  leftCount = Number("LeftCount", QStringLiteral("0"),
                     StaticText("LeftCountHeading", QStringLiteral("Не удалено:"), {262, 102}), {450, 92, 58, 37});
  clock = Number("Clock", QStringLiteral("0:00:00"),
                 StaticText("ClockHeading", QStringLiteral("Время игры:"), {262, 138}), {362, 128, 116, 37});

  playIcon = QIcon(QStringLiteral(":/play.png"));
  pauseIcon = QIcon(QStringLiteral(":/pause.png"));
  playPause = new QToolButton(&window);
  playPause->setObjectName(QStringLiteral("PauseButton"));
  // A click on the button leaves the keyboard focus where it was, for example on the board.
  playPause->setFocusPolicy(Qt::NoFocus);
  playPause->setCursor(Qt::PointingHandCursor);
  playPause->setIconSize(QSize(17, 16));
  Place(playPause, {481, 134, 25, 25});

  scoreBox = new QGroupBox(QStringLiteral("Счет:"), &window);
  scoreBox->setObjectName(QStringLiteral("ScoreBox"));
  scoreBox->setFont(PanelFont());
  Place(scoreBox, {268, 170, 233, 89});
  score = new QLabel(QStringLiteral("00000"), scoreBox);
  score->setObjectName(QStringLiteral("Score"));
  score->setFont(PointFont(QStringLiteral("Arial"), 50));
  score->setAlignment(Qt::AlignCenter);
  m_panelTexts.insert(m_panelTexts.end(), {scoreBox, score});
  // These coordinates are relative to the score box, not the window. The label is therefore not
  // passed to Place: it moves with its parent, and anchoring it would shift it a second time.
  score->setGeometry(2, 15, 229, 72);

  // One row for each button. `member` is the address of the public pointer to fill, and
  // `captionColor` names a field of Captions rather than a colour, so the same row works for any
  // theme.
  struct ButtonDesign {
    CommandButton** member;
    const char* name;
    const char* caption;
    const char* picture;
    QColor WindowLook::Captions::*captionColor;
    QRect design;
    int spacing;
  };
  // Each caption in its own colour; "От автора" keeps the narrower default spacing.
  const ButtonDesign buttons[] = {
      {&fontButton, "FontButton", "Шрифт", "font", &WindowLook::Captions::grey, {386, 300, 85, 27}, 10},
      {&saveButton, "SaveButton", "Сохранить", "save", &WindowLook::Captions::blue, {274, 332, 108, 27}, 10},
      {&loadButton, "LoadButton", "Загрузить", "load", &WindowLook::Captions::navy, {274, 300, 108, 27}, 10},
      {&newGameButton, "NewGameButton", "Новая", "new", &WindowLook::Captions::red, {386, 332, 109, 27}, 10},
      {&aboutButton, "AboutButton", "От автора", "about", &WindowLook::Captions::fuchsia, {274, 268, 108, 27}, 4},
      {&helpButton, "HelpButton", "Помощь", "help", &WindowLook::Captions::teal, {386, 268, 109, 27}, 10},
  };
  const WindowLook& design = LookOf(Theme::Design);
  for (const ButtonDesign& b : buttons) {
    auto* button = new CommandButton(QString::fromUtf8(b.caption), assets::buttonIcon(QLatin1String(b.picture)),
                                     design.captions.*b.captionColor, b.spacing, &window);
    button->setObjectName(QLatin1String(b.name));
    button->setFont(PointFont(kSansSerif, 8, true));
    Place(button, b.design);
    *b.member = button;
    // Keeps the field, not the colour just used, so that ApplyLook can look it up again in another
    // theme.
    m_captions.emplace_back(button, b.captionColor);
  }

  swatch = new ClickLabel(&window);
  swatch->setObjectName(QStringLiteral("ColorSwatch"));
  swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
  swatch->setLineWidth(1);
  swatch->setAutoFillBackground(true);
  swatch->setCursor(Qt::PointingHandCursor);
  swatch->setAccessibleName(QStringLiteral("Цвет фона"));
  swatch->setToolTip(QStringLiteral("Цвет фона"));
  Place(swatch, {476, 305, 17, 17});

  StaticText("DelSymbolHeading", QStringLiteral("Символ удаления"), {262, 377});
  delSymbolBox = new DelSymbolEdit(Q(Cp1251ToUtf8(design::kDelSymbol)), &window);
  delSymbolBox->setObjectName(QStringLiteral("DelSymbol"));
  delSymbolBox->setMaxLength(1);
  delSymbolBox->setFont(PointFont(kSansSerif, 18));
  Place(delSymbolBox, {420, 370, 33, 33});

  // Left edge and size are common to the three boxes; only `y` differs, in steps of 22 for boxes
  // 20 high. The initial state is set before the owner can connect to the box, so it is not
  // reported as a change.
  auto makeCheckBox = [&](const char* name, const QString& caption, bool checked, int y) {
    auto* box = new QCheckBox(caption, &window);
    box->setObjectName(QLatin1String(name));
    box->setFont(PanelFont());
    box->setChecked(checked);
    box->setCursor(Qt::PointingHandCursor);
    Place(box, {264, y, 236, 20});
    return box;
  };
  autoZoomBox = makeCheckBox("AutoZoomBox", QStringLiteral("Авто размер линий"), design::kAutoZoom, 414);
  showGridBox = makeCheckBox("ShowGrid", QStringLiteral("Показывать сетку"), design::kShowGrid, 436);
  autoDeleteBox = makeCheckBox("AutoDelete", QStringLiteral("Авто удаление линий"), design::kAutoDelete, 458);

  zoom = new QSlider(Qt::Horizontal, &window);
  zoom->setObjectName(QStringLiteral("Zoom"));
  // The range comes before the value, because the slider clamps a value to the range it has at
  // that moment.
  zoom->setRange(design::kZoomMin, design::kZoomMax);
  zoom->setValue(design::kFirstZoom);
  zoom->setSingleStep(1);
  zoom->setPageStep(2);
  zoom->setTickPosition(QSlider::TicksBothSides);
  zoom->setTickInterval(1);
  zoom->setCursor(Qt::PointingHandCursor);
  zoom->setAccessibleName(QStringLiteral("Масштаб"));
  zoom->setToolTip(QStringLiteral("Масштаб"));
  Place(zoom, {258, 490, 254, 41});

  // Puts the cover at the bottom of the stacking order, so the board hides it for as long as the
  // board is visible.
  cover->lower();
}

QLabel* MainWindowControls::StaticText(const char* name, const QString& caption, QPoint designPos) {
  auto* text = new QLabel(caption, &m_window);
  text->setObjectName(QLatin1String(name));
  text->setFont(PanelFont());
  text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  text->setMargin(1);
  m_panelTexts.push_back(text);
  // The size hint depends on the font, frame and margin, so all three must be set before this
  // line.
  Place(text, QRect(designPos, text->sizeHint()));
  return text;
}

MainWindowControls::FittedNumber MainWindowControls::Number(const char* name, const QString& text,
                                                            const QLabel* heading, const QRect& design) {
  auto* label = new QLabel(text, &m_window);
  label->setObjectName(QLatin1String(name));
  label->setFont(PointFont(kSansSerif, 24, true));
  m_panelTexts.push_back(label);
  Place(label, design);
  return FittedNumber{label, heading, design, label->font()};
}

// Only for direct children of the window, since Layout moves them in window coordinates. The size
// given here stays; Layout changes the position alone.
void MainWindowControls::Place(QWidget* widget, const QRect& design) {
  widget->setGeometry(design);
  m_anchored.push_back({widget, design});
}

void MainWindowControls::SetFocusOrder() {
  QWidget* order[] = {zoom, boardView, showGridBox, statusLine, autoDeleteBox, delSymbolBox, autoZoomBox};
  // Links neighbours pair by pair, seven widgets giving six calls. They must run front to back, as
  // each call puts its second widget right after its first.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
  zoom->setFocus();
}

void MainWindowControls::ApplyLook(const WindowLook& look) {
  // The qualifier is needed: inside this class the plain name finds the member function, not the
  // one in the namespace.
  ui::ApplyLook(m_window, look);
  // The panel's grey lies behind every control, and their frames are drawn from it.
  QPalette window = look.palette;
  // Set on a copy, after the call above, so the panel colour is the one the window ends up with.
  // The controls below start from this same copy.
  window.setColor(QPalette::Window, look.panel);
  m_window.setPalette(window);
  for (QWidget* text : m_panelTexts) SetColors(text, window, {{QPalette::WindowText, look.panelText}});
  for (QCheckBox* box : {autoZoomBox, showGridBox, autoDeleteBox})
    SetColors(box, window, {{QPalette::WindowText, look.panelText}, {QPalette::Window, look.controlShade}});
  SetColors(statusLine, window,
            {{QPalette::Base, look.statusBase}, {QPalette::Text, look.statusText}, {QPalette::Window, look.controlShade}});
  SetColors(delSymbolBox, window, {{QPalette::Window, look.controlShade}});
  SetColors(zoom, window, {{QPalette::Window, look.controlShade}});
  for (const auto& [button, caption] : m_captions) {
    button->setCaptionColor(look.captions.*caption);
    button->setLightInk(look.lightInk);
  }
  boardView->setLook(look);
}

void MainWindowControls::Layout() {
  const int w = m_window.width();
  const int h = m_window.height();
  // A window narrower than the panel would give a negative width, so it stops at zero.
  boardView->setGeometry(0, 0, std::max(0, w - design::kPanelWidth), h);
  cover->setGeometry(0, 0, std::max(0, w - kCoverInsetX), std::max(0, h + kCoverOverhang));
  for (const Anchored& a : m_anchored) {
    // Scales the centre, not the top edge, because the control's height stays fixed. For a button
    // at top 300 with height 27 the centre is 313.5; at twice the design height it becomes 627,
    // and the top is 613.5, rounded to 614.
    const double centre = (a.design.top() + a.design.height() / 2.0) * h / design::kWindowHeight;
    const int top = static_cast<int>(std::lround(centre - a.design.height() / 2.0));
    // The distance to the right edge is constant: a control designed at 420 stands at 520 once the
    // window is 100 pixels wider than the design.
    a.widget->move(w - (design::kWindowWidth - a.design.left()), top);
  }
  // Must follow the loop, since Fit reads the heading's new position and the label's new y.
  for (const FittedNumber* number : {&fillCount, &leftCount, &clock}) Fit(*number);
}

void MainWindowControls::Fit(const FittedNumber& number) {
  QLabel* label = number.label;
  // QRect::right() is the last pixel inside, hence the added 1. A number designed at left 450 with
  // width 58 ends at 508.
  const int right = m_window.width() - (design::kWindowWidth - (number.design.right() + 1));
  const int room = right - (number.heading->geometry().right() + 1 + kNumberGap);
  const int margins = label->contentsMargins().left() + label->contentsMargins().right() + 2 * label->margin();
  // Starts from the original font, not the label's present one, so a number that was shrunk grows
  // back when its text gets shorter. Shrinking goes by pixel size and stops at 8.
  QFont font = number.font;
  auto widthIn = [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(label->text()) + margins; };
  while (widthIn(font) > room && font.pixelSize() > 8) font.setPixelSize(font.pixelSize() - 1);
  if (label->font() != font) label->setFont(font);
  // With 73 pixels of room and a design width of 58, a text 65 wide gets 65 and a text 40 wide
  // gets 58. If the text is still too wide at the smallest font, its full width wins and the label
  // reaches over the gap or the heading.
  const int fitted = std::max(std::min(number.design.width(), room), widthIn(font));
  label->setGeometry(right - fitted, label->y(), fitted, label->height());
}

void MainWindowControls::SetNumberText(const FittedNumber& number, const std::string& text) {
  const QString value = Q(text);
  // An unchanged text needs no new fit, because a change of window size goes through Layout, which
  // fits the numbers itself.
  if (number.label->text() == value) return;
  number.label->setText(value);
  Fit(number);
}

}  // namespace orv::ui
