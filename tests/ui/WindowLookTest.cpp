#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "BoardView.h"
#include "CongratulationsWindow.h"
#include "Controls.h"
#include "Design.h"
#include "FileRegistry.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "UiConvert.h"
#include "WindowLook.h"

using orv::Theme;
using orv::ui::LookOf;
using orv::ui::MainWindow;

namespace {

constexpr double kTextContrast = 4.5;  // WCAG AA for text

// A started window over a store of its own.
struct Started {
  Started() : registry(dir.path().toStdString()) {
    window = std::make_unique<MainWindow>(dialogs, &registry);
    window->StartUp(dir.path(), {});
    window->show();
    // The automatic zoom grows the cells a step a tick: shots are taken where it stops.
    auto* autoZoom = window->findChild<QTimer*>(QStringLiteral("AutoZoom"));
    for (int i = 0; i < 1000 && autoZoom->isActive(); ++i) QApplication::processEvents();
  }
  // After the events a change leaves behind (a focus or hover state's repaint).
  QImage Shot() const {
    QApplication::processEvents();
    return window->grab().toImage();
  }
  QMenu* Menu() const { return window->findChild<QMenu*>(QStringLiteral("BoardMenu")); }
  QImage MenuShot() const {
    Menu()->adjustSize();
    return Menu()->grab().toImage();
  }
  orv::ui::BoardView& Board() const { return *window->BoardWidget(); }

  QTemporaryDir dir;
  orv::FileRegistry registry;
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;
};

QImage CongratulationsShot(Theme theme) {
  orv::ui::CongratulationsWindow window;
  window.SetLook(LookOf(theme));
  return window.grab().toImage();
}

// A dark desktop as a GTK or KDE theme makes it: every role dark, and the
// classes a platform theme gives palettes of their own.
QPalette DarkDesktop() {
  QPalette dark(QColor(50, 50, 50), QColor(40, 40, 40));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(20, 20, 20));
  return dark;
}
const char* const kThemedClasses[] = {"QAbstractButton", "QToolButton", "QCheckBox", "QLabel", "QGroupBox",
                                      "QLineEdit",       "QMenu",       "QSlider",   "QScrollBar"};

// The design's pixels, the desktop's palette and style as they may be: a dark
// theme, another style, or either changing while the window is open.
TEST(WindowLook, TheDesignHoldsWhateverTheDesktopsPaletteAndStyle) {
  const QPalette desktopPalette = QApplication::palette();
  const QString desktopStyle = QApplication::style()->name();
  auto before = std::make_unique<Started>();
  const QImage plain = before->Shot();
  const QImage plainMenu = before->MenuShot();
  const QImage plainCongratulations = CongratulationsShot(Theme::Design);

  QApplication::setStyle(QStringLiteral("Windows"));
  QApplication::setPalette(DarkDesktop());
  for (const char* name : kThemedClasses) QApplication::setPalette(DarkDesktop(), name);
  EXPECT_TRUE(before->Shot() == plain) << "a window open while the desktop changes";
  const Started after;
  EXPECT_TRUE(after.Shot() == plain) << "a window opened on the dark desktop";
  EXPECT_TRUE(after.MenuShot() == plainMenu) << "the board's menu";
  EXPECT_TRUE(CongratulationsShot(Theme::Design) == plainCongratulations);

  QApplication::setStyle(desktopStyle);
  QApplication::setPalette(desktopPalette);
  for (const char* name : kThemedClasses) QApplication::setPalette(desktopPalette, name);
}

// Each text as the dark theme draws it, against what lies behind it.
TEST(WindowLook, EveryTextOfTheDarkThemeReadsAtAAContrast) {
  Started started;
  MainWindow& window = *started.window;
  window.SetTheme(Theme::Dark);
  const QColor panel = window.palette().color(QPalette::Window);
  const auto expectReadable = [](const QString& what, const QColor& text, const QColor& behind) {
    EXPECT_GE(orv::ui::ContrastRatio(text, behind), kTextContrast)
        << what.toStdString() << ": " << text.name().toStdString() << " on " << behind.name().toStdString();
  };
  int texts = 0;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    expectReadable(label->objectName(), label->palette().color(QPalette::WindowText), panel);
    ++texts;
  }
  for (const QCheckBox* box : window.findChildren<QCheckBox*>())
    expectReadable(box->objectName(), box->palette().color(QPalette::WindowText), panel);
  for (const QGroupBox* box : window.findChildren<QGroupBox*>())
    expectReadable(box->objectName(), box->palette().color(QPalette::WindowText), panel);
  for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
    expectReadable(edit->objectName(), edit->palette().color(QPalette::Text), edit->palette().color(QPalette::Base));
  // Fusion shades a button from its face up to a quarter lighter.
  for (const orv::ui::CommandButton* button : window.findChildren<orv::ui::CommandButton*>()) {
    const QColor face = button->palette().color(QPalette::Button);
    expectReadable(button->objectName(), button->captionColor(), face);
    expectReadable(button->objectName() + " (lit)", button->captionColor(), face.lighter(124));
  }
  EXPECT_GE(texts, 9) << "the headings, numbers and score";

  const orv::ui::BoardView& board = started.Board();
  const orv::ui::WindowLook& dark = LookOf(Theme::Dark);
  expectReadable("digits", board.shownDigits(), board.shownBackground());
  expectReadable("removed", board.shownRemoved(), board.shownBackground());
  expectReadable("digits of the first cell", board.shownDigits(),
                 orv::ui::PaintedOver(dark.pendingTint, board.shownBackground()));
  expectReadable("digits of a hinted pair", board.shownDigits(),
                 orv::ui::PaintedOver(dark.markedTint, board.shownBackground()));

  const QPalette menu = started.Menu()->palette();
  expectReadable("menu", menu.color(QPalette::WindowText), menu.color(QPalette::Window));
  expectReadable("chosen menu item", menu.color(QPalette::HighlightedText), menu.color(QPalette::Highlight));
  const QPalette& palette = dark.palette;
  expectReadable("button text", palette.color(QPalette::ButtonText), palette.color(QPalette::Button));
  expectReadable("tooltip", palette.color(QPalette::ToolTipText), palette.color(QPalette::ToolTipBase));
  expectReadable("congratulations' close", dark.captions.red, palette.color(QPalette::Button).lighter(124));
}

// The theme changes every colour at once, and going back gives the design's pixels again.
TEST(WindowLook, TheDarkThemeChangesEveryColourTogetherAndBack) {
  Started started;
  MainWindow& window = *started.window;
  const QImage design = started.Shot();
  const orv::ui::WindowLook& dark = LookOf(Theme::Dark);
  window.SetTheme(Theme::Dark);

  EXPECT_EQ(window.palette().color(QPalette::Window), dark.panel);
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Score"))->palette().color(QPalette::WindowText), dark.panelText);
  EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("StatusLine"))->palette().color(QPalette::Base),
            dark.statusBase);
  EXPECT_EQ(window.findChild<orv::ui::CommandButton*>(QStringLiteral("NewGameButton"))->captionColor(),
            dark.captions.red);
  EXPECT_EQ(window.findChild<QAbstractButton*>(QStringLiteral("FontButton"))->palette().color(QPalette::Button),
            dark.palette.color(QPalette::Button));
  EXPECT_EQ(started.Board().shownBackground(), dark.board);
  EXPECT_EQ(started.Board().shownDigits(), dark.digits);
  EXPECT_EQ(started.Board().shownRemoved(), dark.removed);
  EXPECT_NE(started.Board().shownGridLines(), LookOf(Theme::Design).board.darker(140));
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("ColorSwatch"))->palette().color(QPalette::Window), dark.board);
  // The stored colours stay the design's: the theme is no colour the player chose.
  EXPECT_EQ(window.SwatchColor(), orv::design::kBoardColor);
  EXPECT_EQ(started.Board().color(), orv::design::kBoardColor);
  EXPECT_EQ(started.Board().fontSpec().color, orv::kNavy);
  EXPECT_FALSE(started.Shot() == design);

  window.SetTheme(Theme::Design);
  EXPECT_TRUE(started.Shot() == design);
}

// A colour the player chose stays in the dark theme; the theme's digits give way
// to the design's navy on a light board of the player's.
TEST(WindowLook, ThePlayersOwnColoursStayInTheDarkTheme) {
  const QColor lightBoard(255, 250, 205);
  const QColor yellowDigits(255, 255, 0);
  const orv::ui::WindowLook& dark = LookOf(Theme::Dark);
  struct Case {
    const char* name;
    std::optional<QColor> board;
    std::optional<QColor> digits;
    QColor shownBoard;
    QColor shownDigits;
    QColor shownRemoved;
  };
  const QColor navy = orv::ui::ToQColor(orv::kNavy);
  const Case cases[] = {
      {"neither", {}, {}, dark.board, dark.digits, dark.removed},
      {"the board", lightBoard, {}, lightBoard, navy, navy},
      {"the digits", {}, yellowDigits, dark.board, yellowDigits, yellowDigits},
      {"both", lightBoard, yellowDigits, lightBoard, yellowDigits, yellowDigits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Started started;
    if (c.board) {
      started.dialogs.colorChoice = *c.board;
      QTest::mouseClick(started.window->findChild<QWidget*>(QStringLiteral("ColorSwatch")), Qt::LeftButton);
    }
    if (c.digits) {
      started.dialogs.fontChoice = QFont(QStringLiteral("DejaVu Sans"), 15);
      started.dialogs.fontColorChoice = *c.digits;
      started.window->findChild<QAbstractButton*>(QStringLiteral("FontButton"))->click();
    }
    started.window->SetTheme(Theme::Dark);
    EXPECT_EQ(started.Board().shownBackground(), c.shownBoard);
    EXPECT_EQ(started.Board().shownDigits(), c.shownDigits);
    EXPECT_EQ(started.Board().shownRemoved(), c.shownRemoved);
    EXPECT_EQ(started.window->findChild<QWidget*>(QStringLiteral("ColorSwatch"))->palette().color(QPalette::Window),
              c.shownBoard);
  }
}

// The grid shows on any background: the design's lines on a light one, and on a
// dark one lines as far from it as the design's are from its grey.
TEST(WindowLook, GridLinesShowOnEveryBackground) {
  const QColor design = LookOf(Theme::Design).board;
  EXPECT_EQ(orv::ui::GridLineColor(design), design.darker(140));
  const double designContrast = orv::ui::ContrastRatio(design.darker(140), design);
  for (const QColor background : {QColor(0, 0, 0), QColor(0, 0, 128), QColor(40, 40, 40), QColor(96, 96, 96),
                                  LookOf(Theme::Dark).board, QColor(255, 255, 255), QColor(200, 0, 0)}) {
    SCOPED_TRACE(background.name().toStdString());
    EXPECT_GE(orv::ui::ContrastRatio(orv::ui::GridLineColor(background), background), designContrast);
  }
}

TEST(WindowLook, ContrastRatiosAreWcags) {
  EXPECT_DOUBLE_EQ(orv::ui::ContrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(orv::ui::ContrastRatio(QColor(120, 30, 200), QColor(120, 30, 200)), 1.0);
  // #767676 on white is the lightest grey that passes AA.
  EXPECT_NEAR(orv::ui::ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
  EXPECT_EQ(orv::ui::PaintedOver(QColor(255, 255, 255, 51), QColor(0, 0, 0)), QColor(51, 51, 51));
}

}  // namespace
