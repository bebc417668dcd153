#pragma once

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "WindowLook.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QSlider;
class QToolButton;
class QWidget;

namespace orv {
class Board;
struct GameState;
}  // namespace orv

namespace orv::ui {

class BoardView;
class ClickLabel;
class CommandButton;
class DelSymbolEdit;
class Picture;
class StatusLine;

// The main window's controls: built at their places in the window's first size
// (design::kWindowWidth × kWindowHeight), and kept in proportion when the window
// grows or shrinks. The board takes all
// but the panel on the right; each panel control keeps its distance from the
// right edge and its vertical centre at the same share of the height.
class MainWindowControls {
public:
  // A number of the panel, which grows to the left as far as its heading.
  struct FittedNumber {
    QLabel* label = nullptr;
    const QLabel* heading = nullptr;
    QRect design;
    QFont font;  // its own, before any shrinking
  };

  // The controls become children of `window`; the board view shows `board`.
  MainWindowControls(QWidget& window, const Board& board, const GameState& state);

  // Places every control for the window's present size.
  void Layout();
  // A number's new text; the number is fitted again when it changed.
  void SetNumberText(const FittedNumber& number, const std::string& text);
  // Tab moves from the zoom through the board and the options, as the panel reads.
  void SetFocusOrder();
  // Every colour of the window, its board and its menus from one theme's look.
  void ApplyLook(const WindowLook& look);

  Picture* cover = nullptr;
  BoardView* boardView = nullptr;
  StatusLine* statusLine = nullptr;
  FittedNumber fillCount;
  FittedNumber leftCount;
  FittedNumber clock;
  QToolButton* playPause = nullptr;
  QIcon playIcon;
  QIcon pauseIcon;
  QGroupBox* scoreBox = nullptr;
  QLabel* score = nullptr;
  CommandButton* fontButton = nullptr;
  CommandButton* saveButton = nullptr;
  CommandButton* loadButton = nullptr;
  CommandButton* newGameButton = nullptr;
  CommandButton* aboutButton = nullptr;
  CommandButton* helpButton = nullptr;
  ClickLabel* swatch = nullptr;
  DelSymbolEdit* delSymbolBox = nullptr;
  QCheckBox* showGridBox = nullptr;
  QCheckBox* autoDeleteBox = nullptr;
  QCheckBox* autoZoomBox = nullptr;
  QSlider* zoom = nullptr;

private:
  struct Anchored {
    QWidget* widget;
    QRect design;  // at the design size
  };

  QLabel* StaticText(const char* name, const QString& caption, QPoint designPos);
  FittedNumber Number(const char* name, const QString& text, const QLabel* heading, const QRect& design);
  void Place(QWidget* widget, const QRect& design);
  // A number shows its whole text in the font it really gets: as wide as its text
  // (at least its design width), ending where its design ends. Only a text so
  // wide that it would run into its heading is made smaller.
  void Fit(const FittedNumber& number);

  QWidget& m_window;
  std::vector<Anchored> m_anchored;
  std::vector<QWidget*> m_panelTexts;  // drawn in the look's panel text colour
  std::vector<std::pair<CommandButton*, QColor WindowLook::Captions::*>> m_captions;
};

}  // namespace orv::ui
