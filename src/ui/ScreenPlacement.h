#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace orv::ui {

// A guess at a window manager's frame before the window has one: generous, since
// too large a guess only costs a few pixels of a window that must shrink anyway.
inline const QMargins kFrameGuess(6, 32, 6, 6);

// The frame of a window of `frameSize` on a screen's available area: centred,
// shrunk to the area when larger, so the title bar can always be reached.
QRect FitFrame(QSize frameSize, const QRect& available);

// The same for a window that cannot shrink: centred, but never above or left of the area.
QRect PlaceFixedFrame(QSize frameSize, const QRect& available);

// The available area of the screen a window is on, or of the primary screen.
QRect AvailableArea(const QWidget& window);

}  // namespace orv::ui
