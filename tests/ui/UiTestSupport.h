#pragma once

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include "BoardView.h"

// One tick of a running timer, delivered at once; a stopped timer does not tick.
inline void Tick(QTimer* timer, int times = 1) {
  for (int i = 0; i < times && timer->isActive(); ++i) {
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
  }
}

inline QPoint CellCentre(const orv::ui::BoardView& grid, int col, int row) {
  return grid.cellRect(col, row).center();
}

inline void ClickCell(orv::ui::BoardView& grid, int col, int row) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, col, row));
}

// What the platform sends for a right click: the press, then the menu request.
inline void RightClickCell(orv::ui::BoardView& grid, int col, int row) {
  const QPoint pos = CellCentre(grid, col, row);
  QTest::mousePress(grid.viewport(), Qt::RightButton, {}, pos);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, grid.viewport()->mapToGlobal(pos));
  QCoreApplication::sendEvent(grid.viewport(), &menu);
  QTest::mouseRelease(grid.viewport(), Qt::RightButton, {}, pos);
}
