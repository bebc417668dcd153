#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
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

}  // namespace orv::ui
