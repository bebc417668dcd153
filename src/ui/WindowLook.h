#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>

#include "IMainWindow.h"

class QStyle;
class QWidget;

namespace orv::ui {

// Every colour the game's own windows draw with, for one theme. The design's
// are its first look; the dark theme's keep every text at 4.5:1 contrast or
// more on what it is drawn on (WCAG AA). Neither takes anything from the
// desktop, so a dark or odd desktop theme leaves the design as it is.
struct WindowLook {
  // Every role of every group: the buttons, boxes, menus and secondary windows.
  QPalette palette;
  QColor panel;      // the main window's background, under the panel and the pause cover
  // What the style shades the outlines of the panel's boxes and the zoom's ticks
  // from: the panel itself in the design; lighter on a dark panel, where a
  // darker shade would vanish.
  QColor controlShade;
  QColor panelText;  // headings, numbers, score and check boxes
  QColor statusBase;
  QColor statusText;
  // The command buttons' captions, each in the colour that stands for its design colour.
  struct Captions {
    QColor grey, blue, navy, red, fuchsia, teal;
  } captions;
  // The board: its colour and its digits' where the player chose none of their own.
  QColor board;
  QColor digits;
  QColor removed;  // the removal symbol, where neither colour is the player's
  QColor pendingTint;  // over the first cell of a pair
  QColor markedTint;   // over a hinted pair
  QColor focusFrame;   // around the current cell while the board has the focus
  QColor idleFrame;
  // The buttons' pictures drawn with their dark ink made light, to show on dark buttons.
  bool lightInk = false;
};

const WindowLook& LookOf(Theme theme);

// The one style the game's own windows draw with: Qt's Fusion, or on Windows
// its native style, which draws with the palette it is given.
QStyle* WindowStyle();
// The look's palette and the window style for a window and every widget in it.
void ApplyLook(QWidget& window, const WindowLook& look);

// A picture whose dark pixels (a navy letter, black outlines) are turned light,
// their hue and opacity kept.
QImage WithLightInk(const QImage& picture);

// WCAG's contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// A translucent colour painted over an opaque one.
QColor PaintedOver(const QColor& tint, const QColor& background);
// Grid lines that show on any background: the design's darker shade where that
// shows as well as on the design's grey, else lines nearer white or black.
QColor GridLineColor(const QColor& background);

}  // namespace orv::ui
