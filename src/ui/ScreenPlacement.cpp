#include "ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace orv::ui {

QRect FitFrame(QSize frameSize, const QRect& available) {
  return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameSize.boundedTo(available.size()), available);
}

QRect PlaceFixedFrame(QSize frameSize, const QRect& available) {
  QRect frame = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameSize, available);
  frame.moveTopLeft(QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
  return frame;
}

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

bool ScreenKeeper::Normal() const {
  return !(m_window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// Before the window has a frame, move() places where the frame will go.
void ScreenKeeper::Place(const QMargins& frame) {
  const QRect available = AvailableArea(m_window);
  if (available.isEmpty()) return;
  const QRect outer = FitFrame(m_window.size().grownBy(frame), available);
  m_window.resize(outer.size().shrunkBy(frame));
  m_window.move(outer.topLeft());
}

// Once the window manager has framed the window, its real frame is known: a
// frame larger than the guess may have left the screen.
void ScreenKeeper::Check() {
  const QWindow* handle = m_window.windowHandle();
  const QMargins frame = handle ? handle->frameMargins() : QMargins();
  if (frame.isNull() || !Normal()) return;
  // Still at the maximised size: shrinking that to the screen would keep it.
  if (m_restoring && m_window.size() != m_sizeBeforeMaximised) return;
  m_restoring = false;
  m_unchecked = false;
  if (!AvailableArea(m_window).contains(m_window.frameGeometry())) Place(frame);
}

void ScreenKeeper::Moved() {
  if (m_unchecked && m_window.isVisible()) Check();
}

void ScreenKeeper::Resized() {
  if (m_restoring && m_window.isVisible()) Check();
}

// Back from maximised, the normal size must fit the screen as it is now. A window
// manager may say the window is normal again before it gives the normal size back
// (openbox does, now and then): the check waits for that size, or a moment at most.
void ScreenKeeper::StateChanged(const QEvent& event) {
  if (event.type() != QEvent::WindowStateChange) return;
  constexpr Qt::WindowStates kNotNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
  const bool wasNormal = !(static_cast<const QWindowStateChangeEvent&>(event).oldState() & kNotNormal);
  if (!Normal()) {
    if (wasNormal)
      m_sizeBeforeMaximised = m_window.normalGeometry().isValid() ? m_window.normalGeometry().size() : m_window.size();
    return;
  }
  m_unchecked = true;
  if (wasNormal) return;
  m_restoring = true;
  QTimer::singleShot(kRestoreWaitMs, &m_window, [this] {
    m_restoring = false;
    Moved();
  });
}

}  // namespace orv::ui
