/*
 * Draws the board as a scrolled grid and turns mouse and keys into moves of a current cell. The
 * scroll bars count whole columns and rows, not pixels, and cellRect and cellAt convert between
 * the two by the pitch, the step from one cell to the next. Moves by press, drag, key and
 * auto-scroll pass through select, where a listener may reject them before setCurrent scrolls,
 * repaints and tells screen readers. After the board changes, boardChanged must be called to
 * correct the current cell and the scroll ranges. Colours are derived in updateColors, glyph
 * layouts on first use.
 */
#include "BoardView.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <array>

#include "BoardAccessible.h"
#include "Cp1251.h"
#include "UiConvert.h"

namespace orv::ui {
namespace {

// Unicode text of every Windows-1251 byte, converted once.
const std::array<QString, 256>& CellTexts() {
  // Built on the first call and kept from then on. An unsigned char as index cannot leave the 256
  // entries.
  static const std::array<QString, 256> texts = [] {
    std::array<QString, 256> t;
    for (int c = 0; c < 256; ++c) t[c] = QString::fromStdString(Cp1251ToUtf8(static_cast<unsigned char>(c)));
    return t;
  }();
  return texts;
}

}  // namespace

BoardView::BoardView(const Board& board, QWidget* parent)
    : QAbstractScrollArea(parent), m_board(board), m_autoScroll(new QTimer(this)) {
  // Screen readers find the board through this factory; one is enough for every view.
  [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(&BoardAccessible::Factory), true);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setCursor(Qt::PointingHandCursor);
  viewport()->setAutoFillBackground(false);
  // Promises Qt that paintEvent covers its whole area, so nothing is erased beforehand. paintEvent
  // keeps this by filling the background first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  m_autoScroll->setObjectName(QStringLiteral("AutoScroll"));
  m_autoScroll->setInterval(kAutoScrollMs);
  connect(m_autoScroll, &QTimer::timeout, this, &BoardView::autoScrollTick);
  // The setters derive the font and the colours from the initial values. Both end in updateColors,
  // which reads through m_look, so that must already point to a look.
  setFontSpec(m_fontSpec);
  setColor(m_color);
  // The count that the first boardChanged compares with.
  m_shownRows = rowCount();
  updateScrollRanges();
}

void BoardView::setColWidth(int pixels) {
  if (pixels == m_colWidth) return;
  // A negative width is stored as 0.
  m_colWidth = std::max(0, pixels);
  geometryChanged();
}

void BoardView::setRowHeight(int pixels) {
  if (pixels == m_rowHeight) return;
  m_rowHeight = std::max(0, pixels);
  geometryChanged();
}

void BoardView::setGridLineWidth(int pixels) {
  if (pixels == m_lineWidth) return;
  m_lineWidth = std::max(0, pixels);
  geometryChanged();
}

void BoardView::setFontSpec(const FontSpec& font) {
  m_fontSpec = font;
  m_font = ToQFont(font);
  // Layouts and ink boxes belong to the old font; glyph makes each anew when it is next drawn.
  m_glyphReady.reset();
  updateColors();
}

void BoardView::setColor(ColorRef color) {
  m_color = color;
  updateColors();
}

void BoardView::setLook(const WindowLook& look) {
  // Only the address is kept, so the look must live until another one is set or the view is gone.
  m_look = &look;
  updateColors();
}

// The theme's digits are kept off a board of the player's own colour where the
// design's navy reads better there.
void BoardView::updateColors() {
  // A colour counts as the player's own as soon as it differs from the design's; own digits are
  // then used without a contrast test.
  const bool ownBoard = m_color != design::kBoardColor;
  const bool ownDigits = m_fontSpec.color != design::kDialogFont.color;
  m_background = ownBoard ? ToQColor(m_color) : m_look->board;
  if (ownDigits) {
    m_textColor = ToQColor(m_fontSpec.color);
  } else {
    const QColor design = ToQColor(design::kDialogFont.color);
    // A tie goes to the theme. With contrasts of 3 for the theme's digits and 9 for the design's,
    // the design's are taken.
    m_textColor = ContrastRatio(m_look->digits, m_background) >= ContrastRatio(design, m_background) ? m_look->digits
                                                                                                       : design;
  }
  // The look's colour for removed marks is used only while board and digits both have the design's
  // colours; otherwise the marks share the digits' colour.
  m_removedColor = ownBoard || ownDigits ? m_textColor : m_look->removed;
  m_lineColor = GridLineColor(m_background);
  viewport()->update();
}

// An empty board still counts as one row, so rowCount() - 1 is never negative and stays a valid
// upper bound for the clamps.
int BoardView::rowCount() const { return std::max(1, m_board.RowCount()); }

int BoardView::topRow() const { return verticalScrollBar()->value(); }

int BoardView::leftCol() const { return horizontalScrollBar()->value(); }

// The last row fits without the line after it, hence the added line width. With a pitch of 21 and
// a line of 1, a height of 104 gives 105 / 21 = 5 rows, where 104 / 21 would give 4.
int BoardView::fullyVisibleRows() const {
  return pitchY() > 0 ? (viewport()->height() + m_lineWidth) / pitchY() : 0;
}

int BoardView::fullyVisibleCols() const {
  return pitchX() > 0 ? (viewport()->width() + m_lineWidth) / pitchX() : 0;
}

// The cell without the line after it. Cells scrolled out get coordinates outside the viewport:
// with a pitch of 21 and row 5 on top, row 3 starts at -42.
QRect BoardView::cellRect(int col, int row) const {
  return QRect((col - leftCol()) * pitchX(), (row - topRow()) * pitchY(), m_colWidth, m_rowHeight);
}

std::optional<QPoint> BoardView::cellAt(const QPoint& pos) const {
  // Beyond the viewport lies no cell: dragging there is the auto-scroll's business.
  if (!viewport()->rect().contains(pos) || pitchX() <= 0 || pitchY() <= 0) return std::nullopt;
  // The line after a cell counts as part of it. With a pitch of 21 and column 1 leftmost, x 45 is
  // in column 1 + 2 = 3.
  const int col = leftCol() + pos.x() / pitchX();
  const int row = topRow() + pos.y() / pitchY();
  // The viewport may be larger than the board, so a point in it can still lie past the last column
  // or row.
  if (col >= kColumns || row >= rowCount()) return std::nullopt;
  return QPoint(col, row);
}

QString BoardView::cellName(int col, int row) const {
  const CellText text = m_board.Cell(col, row);
  // Tested before the removed mark, so that an unset DelSymbol cannot match an empty cell.
  if (!text) return QStringLiteral("пусто");
  if (m_state && m_state->DelSymbol == text) return QStringLiteral("удалено");
  return CellTexts()[*text];
}

void BoardView::boardChanged() {
  const int rows = rowCount();
  // Comes before the signals and events below, whose receivers may ask for the current cell. With
  // 5 rows left, a current row of 7 becomes 4.
  if (m_current.y() >= rows) m_current.setY(rows - 1);
  const bool rowsChanged = rows != m_shownRows;
  m_shownRows = rows;
  if (rowsChanged) updateScrollRanges();
  viewport()->update();
  if (QAccessible::isActive()) {
    if (rowsChanged) {
      // Qt passes this event to BoardAccessible::modelChange, which drops the cells of rows that
      // are gone.
      QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
      QAccessible::updateAccessibility(&event);
    } else {
      QAccessibleEvent event(this, QAccessible::VisibleDataChanged);
      QAccessible::updateAccessibility(&event);
    }
  }
  // Sent last, so that listeners find the ranges and the current cell already corrected.
  if (rowsChanged) emit rowCountChanged();
}

// Also called when no drag is on, from release, focus loss and hiding, so it must stay harmless to
// repeat.
void BoardView::endMouseSelection() {
  m_selecting = false;
  m_autoScroll->stop();
}

void BoardView::geometryChanged() {
  // The ranges come first because a scroll bar cuts a value to its range, and ensureVisible may
  // need one that only the new range allows.
  updateScrollRanges();
  ensureVisible(m_current.x(), m_current.y());
  viewport()->update();
}

void BoardView::updateScrollRanges() {
  // At least one, even if no row fits whole, so the last row can still be scrolled to the top.
  // With 10 rows and 4 fitting the range is 0 to 6, with none fitting 0 to 9.
  const int rows = std::max(1, fullyVisibleRows());
  const int cols = std::max(1, fullyVisibleCols());
  verticalScrollBar()->setRange(0, std::max(0, rowCount() - rows));
  verticalScrollBar()->setPageStep(rows);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setRange(0, std::max(0, kColumns - cols));
  horizontalScrollBar()->setPageStep(cols);
  horizontalScrollBar()->setSingleStep(1);
}

void BoardView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRanges();
  emit resized();
}

// The distances passed in are scroll bar steps, here cells and not pixels, so the picture is
// redrawn instead of shifted by them.
void BoardView::scrollContentsBy(int, int) { viewport()->update(); }

// Asks before moving: listeners of cellSelected run first, and the current cell changes only if
// m_rejected is still false afterwards.
void BoardView::select(int col, int row) {
  m_rejected = false;
  // A listener may delete the view, so this is checked before any member is read again.
  QPointer<BoardView> alive(this);
  emit cellSelected(col, row);
  if (!alive || m_rejected) return;
  // Listeners may also have shortened the board: a chosen row 6 becomes 4 when 5 rows are left.
  setCurrent(col, std::min(row, rowCount() - 1));
}

void BoardView::moveByKey(int col, int row) {
  col = std::clamp(col, 0, kColumns - 1);
  row = std::clamp(row, 0, rowCount() - 1);
  // A step against the edge is clamped back to the current cell and so sends no signal.
  if (QPoint(col, row) != m_current) select(col, row);
}

void BoardView::setCurrent(int col, int row) {
  // The old cell is marked before ensureVisible, while its rectangle still fits the scroll
  // position on screen; the new one is marked after it.
  updateCell(m_current);
  m_current = QPoint(col, row);
  ensureVisible(col, row);
  updateCell(m_current);
  reportCurrentCell(true);
}

// The focus event is sent only while the view has the focus. Gaining focus passes false, as the
// selection is then unchanged.
void BoardView::reportCurrentCell(bool selectionChanged) {
  // Without a screen reader no cell interfaces are made.
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
  QAccessibleInterface* cell = table && table->tableInterface()
                                   ? table->tableInterface()->cellAt(m_current.y(), m_current.x())
                                   : nullptr;
  if (!cell) return;
  if (selectionChanged) {
    QAccessibleEvent selection(cell, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
  }
  if (hasFocus()) {
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

void BoardView::ensureVisible(int col, int row) {
  const int rows = std::max(1, fullyVisibleRows());
  const int cols = std::max(1, fullyVisibleCols());
  // Scrolls no further than needed. With 5 rows fitting and row 2 on top, row 8 sets the top to 8
  // - 5 + 1 = 4, which shows rows 4 to 8.
  if (row < topRow())
    verticalScrollBar()->setValue(row);
  else if (row >= topRow() + rows)
    verticalScrollBar()->setValue(row - rows + 1);
  if (col < leftCol())
    horizontalScrollBar()->setValue(col);
  else if (col >= leftCol() + cols)
    horizontalScrollBar()->setValue(col - cols + 1);
}

void BoardView::updateCell(const QPoint& cell) {
  // Only schedules the repaint; Qt joins the scheduled areas into one paint event.
  viewport()->update(cellRect(cell.x(), cell.y()).adjusted(-1, -1, 1, 1));
}

void BoardView::setMarkedCells(const QList<QPoint>& cells) {
  if (cells == m_marked) return;
  m_marked = cells;
  // Only the first marked cell is sure to be scrolled into view.
  if (!m_marked.isEmpty()) ensureVisible(m_marked.front().x(), m_marked.front().y());
  viewport()->update();
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const auto cell = cellAt(event->position().toPoint());
  if (!cell) return;
  // The drag is set up before select, whose listeners may end it or delete the view; nothing may
  // touch a member after that call.
  m_selecting = true;
  m_lastMouse = event->position().toPoint();
  m_autoScroll->start();
  select(cell->x(), cell->y());
}

// The second press of a double click selects nothing and starts no drag.
void BoardView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!m_selecting) return;
  m_lastMouse = event->position().toPoint();
  const auto cell = cellAt(m_lastMouse);
  // Moves within the current cell ask nothing. A rejected cell does not become current, so the
  // next move over it asks again.
  if (cell && *cell != m_current) select(cell->x(), cell->y());
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) endMouseSelection();
}

// While the button is held beyond the fully visible cells, walk the current cell
// toward the pointer one cell a tick on each axis where it lies beyond.
void BoardView::autoScrollTick() {
  if (!m_selecting) {
    m_autoScroll->stop();
    return;
  }
  // Near the right and bottom ends fewer cells are left than would fit, so the limit is where the
  // board ends: 3 rows with room for 5 count as 3.
  const int visibleCols = std::min(fullyVisibleCols(), kColumns - leftCol());
  const int visibleRows = std::min(fullyVisibleRows(), rowCount() - topRow());
  int dx = 0;
  int dy = 0;
  if (m_lastMouse.x() < 0)
    dx = -1;
  else if (m_lastMouse.x() >= visibleCols * pitchX())
    dx = 1;
  if (m_lastMouse.y() < 0)
    dy = -1;
  else if (m_lastMouse.y() >= visibleRows * pitchY())
    dy = 1;
  // With 5 rows visible and a pitch of 21, a pointer at y 105 or below gives dy 1. At the board's
  // edge moveByKey clamps the step, so the timer runs on without selecting.
  if (dx != 0 || dy != 0) moveByKey(m_current.x() + dx, m_current.y() + dy);
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int col = m_current.x();
  const int row = m_current.y();
  const int page = std::max(1, fullyVisibleRows());
  const int pageCols = std::max(1, fullyVisibleCols());
  switch (event->key()) {
    // With Ctrl the view scrolls and the current cell stays, even if it leaves the screen.
    case Qt::Key_Up:
      if (ctrl)
        verticalScrollBar()->setValue(topRow() - 1);
      else
        moveByKey(col, row - 1);
      break;
    case Qt::Key_Down:
      if (ctrl)
        verticalScrollBar()->setValue(topRow() + 1);
      else
        moveByKey(col, row + 1);
      break;
    case Qt::Key_Left:
      // May pass the edge, as moveByKey clamps it: from column 2 a page of 4 gives -2, which
      // becomes 0.
      moveByKey(ctrl ? col - pageCols : col - 1, row);
      break;
    case Qt::Key_Right:
      moveByKey(ctrl ? col + pageCols : col + 1, row);
      break;
    case Qt::Key_Home:
      moveByKey(0, ctrl ? 0 : row);
      break;
    case Qt::Key_End:
      moveByKey(kColumns - 1, ctrl ? rowCount() - 1 : row);
      break;
    case Qt::Key_PageUp:
      if (ctrl) {
        moveByKey(col, topRow());
      } else {
        // The view moves by the same page, so the cell keeps its place on screen.
        verticalScrollBar()->setValue(topRow() - page);
        // With a page of 5, top row 7 and current row 9 become 2 and 4. The cell is then already
        // visible, so setCurrent scrolls no further.
        moveByKey(col, row - page);
      }
      break;
    case Qt::Key_PageDown:
      if (ctrl) {
        // The last fully visible row, or the board's last if that comes sooner: with 3 rows and a
        // page of 5, min(3, 0 + 5) - 1 = 2.
        moveByKey(col, std::min(rowCount(), topRow() + page) - 1);
      } else {
        verticalScrollBar()->setValue(topRow() + page);
        moveByKey(col, row + page);
      }
      break;
    case Qt::Key_Menu:
      requestPopup();
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      // Leaves past the accept below, so the base class decides whether the key goes on to the
      // parent.
      return;
  }
  event->accept();
}

void BoardView::requestPopup() {
  emit popupRequested(viewport()->mapToGlobal(cellRect(m_current.x(), m_current.y()).center()));
}

void BoardView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // A menu asked for by key has no pointer position of its own, so it opens at the middle of the
  // current cell.
  const QPoint global = event->reason() == QContextMenuEvent::Keyboard
                            ? viewport()->mapToGlobal(cellRect(m_current.x(), m_current.y()).center())
                            : event->globalPos();
  emit popupRequested(global);
}

void BoardView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The frame's colour depends on the focus, so the cell is repainted on gaining and on losing it.
  updateCell(m_current);
  reportCurrentCell(false);
}

void BoardView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // The button's release may now go elsewhere, which would leave the timer walking the cell on.
  endMouseSelection();
  updateCell(m_current);
}

void BoardView::hideEvent(QHideEvent* event) {
  endMouseSelection();
  QAbstractScrollArea::hideEvent(event);
}

// Paints in layers, each over the one before: background, grid lines, marked cells, the first
// chosen cell, glyphs and the current cell's frame. Only cells touching the event's area are
// visited.
void BoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  painter.fillRect(area, m_background);
  // The divisions below need a positive pitch.
  if (pitchX() <= 0 || pitchY() <= 0) return;

  const int top = topRow();
  const int left = leftCol();
  // From pixels to cells: with a pitch of 21 and no scrolling, x 45 to 104 covers columns 2 to 4.
  const int firstCol = left + std::max(0, area.left()) / pitchX();
  const int lastCol = std::min(kColumns - 1, left + std::max(0, area.right()) / pitchX());
  const int firstRow = top + std::max(0, area.top()) / pitchY();
  const int lastRow = std::min(rowCount() - 1, top + std::max(0, area.bottom()) / pitchY());
  // True when the area lies wholly past the last column or row; the background is then all there
  // is to draw.
  if (firstCol > lastCol || firstRow > lastRow) return;

  if (m_lineWidth > 0) drawGridLines(painter, firstCol, lastCol, firstRow, lastRow);

  for (const QPoint& cell : m_marked)
    if (cell.x() >= firstCol && cell.x() <= lastCol && cell.y() >= firstRow && cell.y() <= lastRow)
      painter.fillRect(cellRect(cell.x(), cell.y()), m_look->markedTint);

  if (m_state && m_state->ClickPhase == orv::ClickPhase::FirstChosen) {
    const QPoint first(m_state->FirstCol, m_state->FirstRow);
    if (first.x() >= firstCol && first.x() <= lastCol && first.y() >= firstRow && first.y() <= lastRow)
      painter.fillRect(cellRect(first.x(), first.y()), m_look->pendingTint);
  }

  painter.setFont(m_font);
  // Without a state this is empty and matches no cell drawn below, since empty cells are skipped.
  const CellText removed = m_state ? m_state->DelSymbol : CellText();
  QColor pen = m_textColor;
  painter.setPen(pen);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = firstCol; col <= lastCol; ++col) {
      const CellText text = m_board.Cell(col, row);
      if (!text) continue;
      // The pen is set only where the colour differs from that of the glyph before.
      if (const QColor& wanted = text == removed ? m_removedColor : m_textColor; wanted != pen) {
        pen = wanted;
        painter.setPen(pen);
      }
      const QStaticText& g = glyph(*text);
      const QRect cell = cellRect(col, row);
      const QSizeF size = g.size();
      // A glyph larger than its cell gets a negative offset and spills evenly: 26 wide in a cell
      // of 20 starts 3 to the left.
      const QPointF at(cell.x() + (cell.width() - size.width()) / 2, cell.y() + (cell.height() - size.height()) / 2);
      // Only a glyph that would spill into its neighbours pays for a clip; a slant
      // made up by the font engine may not show in the metrics.
      const bool spills = m_font.italic() || !QRectF(cell).contains(m_glyphInk[*text].translated(at));
      if (spills) painter.setClipRect(cell);
      painter.drawStaticText(at, g);
      if (spills) painter.setClipping(false);
    }
  }

  if (m_current.x() >= firstCol && m_current.x() <= lastCol && m_current.y() >= firstRow &&
      m_current.y() <= lastRow) {
    // Switched on only now, so the grid lines and tints above keep hard edges.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hasFocus() ? m_look->focusFrame : m_look->idleFrame, 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred 1.5 inside the edge, so it covers 0.5 to 2.5 and the frame
    // stays within its cell.
    painter.drawRoundedRect(QRectF(cellRect(m_current.x(), m_current.y())).adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
  }
}

const QStaticText& BoardView::glyph(unsigned char c) {
  QStaticText& g = m_glyphs[c];
  if (!m_glyphReady[c]) {
    g.setText(CellTexts()[c]);
    g.setTextFormat(Qt::PlainText);
    g.setPerformanceHint(QStaticText::AggressiveCaching);
    // Lays the text out now, for the font it will be painted with.
    g.prepare(QTransform(), m_font);
    // The pixels it may cover, from the top left of its layout; a pixel more each
    // way for antialiasing and a slant the metrics leave out.
    const QFontMetricsF metrics(m_font);
    // The metrics measure from the baseline, while drawStaticText places the top left corner, so
    // the box moves down by the ascent: with an ascent of 12, ink starting at -10 starts at 2, and
    // at 1 with the margin.
    m_glyphInk[c] = metrics.boundingRect(CellTexts()[c]).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1);
    m_glyphReady[c] = true;
  }
  return g;
}

// The line after each cell, as wide as the line width, across the drawn cells only.
void BoardView::drawGridLines(QPainter& painter, int firstCol, int lastCol, int firstRow, int lastRow) const {
  const QRect first = cellRect(firstCol, firstRow);
  const QRect last = cellRect(lastCol, lastRow);
  const int x0 = first.left();
  const int y0 = first.top();
  // Takes in the line after the last cell: columns 0 to 2 at a pitch of 21 end at 42 + 21 = 63.
  const int x1 = last.left() + pitchX();
  const int y1 = last.top() + pitchY();
  for (int col = firstCol; col <= lastCol; ++col)
    painter.fillRect(QRect(cellRect(col, firstRow).left() + m_colWidth, y0, m_lineWidth, y1 - y0), m_lineColor);
  for (int row = firstRow; row <= lastRow; ++row)
    painter.fillRect(QRect(x0, cellRect(firstCol, row).top() + m_rowHeight, x1 - x0, m_lineWidth), m_lineColor);
}

}  // namespace orv::ui
