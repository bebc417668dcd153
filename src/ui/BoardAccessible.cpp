/*
 * Presents the board to screen readers as a table whose cells are made on first request. Lookups
 * by index, by screen point and by focus end in cellAt, which keeps one registered interface for a
 * position in m_cells and hands the same one back next time. A cell holds its position and a
 * guarded pointer to the view, and takes its name, rectangle and state from the view at the time
 * of the call. When rows go, a model change event has to follow, since that is where their cells
 * are unregistered.
 */
#include "BoardAccessible.h"

#include <QWidget>
#include <QWindow>

#include "BoardView.h"

namespace orv::ui {
namespace {

// The row is widened before the multiplication, so the product cannot overflow an int. With nine
// columns, column 3 of row 2 is at 2 * 9 + 3 = 21.
qint64 Position(int col, int row) { return qint64{row} * BoardView::kColumns + col; }

}  // namespace

BoardAccessible::BoardAccessible(BoardView* view)
    : QAccessibleWidget(view, QAccessible::Table, QStringLiteral("Игровое поле")) {}

// Registered interfaces belong to Qt's registry, not to this object, so without this loop they
// would outlive the table.
BoardAccessible::~BoardAccessible() {
  for (const QAccessible::Id id : std::as_const(m_cells)) QAccessible::deleteAccessibleInterface(id);
}

// A null answer lets Qt go on to its other factories.
QAccessibleInterface* BoardAccessible::Factory(const QString& className, QObject* object) {
  if (className == QLatin1String(BoardView::staticMetaObject.className()))
    if (auto* view = qobject_cast<BoardView*>(object)) return new BoardAccessible(view);
  return nullptr;
}

// The cast holds because the constructor takes nothing but a BoardView.
BoardView* BoardAccessible::view() const { return static_cast<BoardView*>(widget()); }

QString BoardAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return QStringLiteral("Игровое поле");
  return QAccessibleWidget::text(t);
}

int BoardAccessible::childCount() const { return rowCount() * columnCount(); }

QAccessibleInterface* BoardAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // Undoes Position: index 21 gives row 2, column 3.
  return cellAt(index / BoardView::kColumns, index % BoardView::kColumns);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // The const_cast is needed because tableCellInterface is not a const method.
  auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  if (!cell || child->parent() != this) return -1;
  return static_cast<int>(Position(cell->columnIndex(), cell->rowIndex()));
}

// The view answers with a point of column and row, while cellAt here takes the row first.
QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
  const QWidget* viewport = view()->viewport();
  const auto cell = view()->cellAt(viewport->mapFromGlobal(QPoint(x, y)));
  return cell ? cellAt(cell->y(), cell->x()) : nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
  if (!view()->hasFocus()) return nullptr;
  return cellAt(view()->currentCell().y(), view()->currentCell().x());
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// Const for its callers, yet it fills the mutable m_cells. Registering hands the new cell to Qt,
// so only its id is kept.
QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
  const qint64 pos = Position(column, row);
  if (const auto found = m_cells.constFind(pos); found != m_cells.cend()) return QAccessible::accessibleInterface(*found);
  auto* cell = new BoardCellAccessible(view(), column, row);
  m_cells.insert(pos, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

QList<QAccessibleInterface*> BoardAccessible::selectedCells() const {
  return {cellAt(view()->currentCell().y(), view()->currentCell().x())};
}

int BoardAccessible::columnCount() const { return BoardView::kColumns; }

int BoardAccessible::rowCount() const { return view()->rowCount(); }

// Cells read the board when asked, so only those of rows gone are dropped.
void BoardAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
  // The first position past the last row: 27 for three rows of nine. Keys follow reading order, so
  // one comparison tells whether a cell's row is gone.
  const qint64 end = Position(0, rowCount());
  for (auto it = m_cells.begin(); it != m_cells.end();) {
    if (it.key() >= end) {
      QAccessible::deleteAccessibleInterface(it.value());
      // erase already returns the next entry, so the iterator advances by hand only when nothing
      // was erased.
      it = m_cells.erase(it);
    } else {
      ++it;
    }
  }
}

BoardCellAccessible::BoardCellAccessible(BoardView* view, int col, int row) : m_view(view), m_col(col), m_row(row) {}

// A cell can outlast its view or its row until the table drops it, so the methods that read the
// board ask this first.
bool BoardCellAccessible::isValid() const { return m_view && m_row < m_view->rowCount(); }

QWindow* BoardCellAccessible::window() const {
  return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* BoardCellAccessible::parent() const {
  return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

QString BoardCellAccessible::text(QAccessible::Text t) const {
  if (!isValid()) return {};
  if (t == QAccessible::Name || t == QAccessible::Value) return m_view->cellName(m_col, m_row);
  return {};
}

QRect BoardCellAccessible::rect() const {
  if (!isValid()) return {};
  const QWidget* viewport = m_view->viewport();
  const QRect cell = m_view->cellRect(m_col, m_row);
  // Only the corner is mapped, as going from viewport to screen moves the rectangle without
  // scaling it.
  return QRect(viewport->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::State BoardCellAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  state.focusable = true;
  state.selectable = true;
  state.readOnly = true;
  const bool current = m_view->currentCell() == QPoint(m_col, m_row);
  state.selected = current;
  state.focused = current && m_view->hasFocus();
  // Outside the scrolled part cellRect gives coordinates beyond the viewport. One pixel inside it
  // is enough to count as visible.
  state.invisible = !m_view->viewport()->rect().intersects(m_view->cellRect(m_col, m_row));
  state.offscreen = state.invisible;
  return state;
}

void* BoardCellAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
  return nullptr;
}

bool BoardCellAccessible::isSelected() const { return isValid() && m_view->currentCell() == QPoint(m_col, m_row); }

}  // namespace orv::ui
