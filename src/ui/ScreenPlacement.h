#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QEvent;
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

// Keeps a top-level window whole on its screen: placed by a guess of its frame at
// first, checked again once the window manager has framed it, and again when it
// comes back from maximised. The window reports its events.
class ScreenKeeper {
public:
  explicit ScreenKeeper(QWidget& window) : m_window(window) {}

  // Centred on the screen, shrunk when the window and `frame` would not fit.
  void Place(const QMargins& frame);
  void Moved();
  void Resized();
  void StateChanged(const QEvent& event);

private:
  static constexpr int kRestoreWaitMs = 1000;
  bool Normal() const;
  void Check();

  QWidget& m_window;
  bool m_unchecked = true;  // the real frame is not known to fit yet
  // Back from maximised until the window manager gives the size from before.
  bool m_restoring = false;
  QSize m_sizeBeforeMaximised;
};

}  // namespace orv::ui
