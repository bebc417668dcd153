#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QStaticText>
#include <array>
#include <bitset>
#include <optional>

#include "GameState.h"
#include "Design.h"
#include "IMainWindow.h"
#include "Board.h"
#include "WindowLook.h"

class QTimer;

namespace orv::ui {

// The board view: nine columns and max(1, RowCount) rows of one shared size,
// custom-painted so that only the visible cells cost anything, however long the
// board. It scrolls by whole cells, as a string grid does.
class BoardView : public QAbstractScrollArea {
  Q_OBJECT
public:
  static constexpr int kColumns = Board::kColumns;
  static constexpr int kAutoScrollMs = 60;

  explicit BoardView(const Board& board, QWidget* parent = nullptr);

  // With a state, the first cell of a pending pair is tinted.
  void setGameState(const GameState* state) { m_state = state; viewport()->update(); }
  // Cells pointed out to the player, such as the next pair of a plan to win.
  void setMarkedCells(const QList<QPoint>& cells);
  const QList<QPoint>& markedCells() const { return m_marked; }

  int colWidth() const { return m_colWidth; }
  void setColWidth(int pixels);
  int rowHeight() const { return m_rowHeight; }
  void setRowHeight(int pixels);
  int gridLineWidth() const { return m_lineWidth; }
  void setGridLineWidth(int pixels);
  const FontSpec& fontSpec() const { return m_fontSpec; }
  void setFontSpec(const FontSpec& font);
  ColorRef color() const { return m_color; }
  void setColor(ColorRef color);
  // The theme's colours, which stand in for the design's own board and digit
  // colours; a colour the player chose stays.
  void setLook(const WindowLook& look);
  // The colours the board is drawn with now.
  QColor shownBackground() const { return m_background; }
  QColor shownDigits() const { return m_textColor; }
  QColor shownRemoved() const { return m_removedColor; }
  QColor shownGridLines() const { return m_lineColor; }

  // RowCount, at least one.
  int rowCount() const;
  QPoint currentCell() const { return m_current; }  // x: column, y: row
  int topRow() const;
  int leftCol() const;
  // Cells that fit whole in the viewport from the top row / left column on.
  int fullyVisibleRows() const;
  int fullyVisibleCols() const;
  // In viewport coordinates; a grid line belongs to the cell before it.
  QRect cellRect(int col, int row) const;
  std::optional<QPoint> cellAt(const QPoint& viewportPos) const;

  // What a cell shows, for a screen reader: its character, "пусто" when empty,
  // "удалено" when it holds the removal symbol.
  QString cellName(int col, int row) const;

  // Cells or RowCount changed: new scroll range and a repaint. A current cell in a
  // dropped row moves up silently: this view reports no selection of its own.
  void boardChanged();
  // Ends a drag, e.g. when a modal window takes the mouse away.
  void endMouseSelection();
  // Asks for the board's menu at the current cell, as the menu key does.
  void requestPopup();
  // For a cellSelected handler that failed: the current cell stays where it was.
  void rejectSelection() { m_rejected = true; }

signals:
  // A selection as the player made it: press, drag, auto-scroll or key.
  void cellSelected(int col, int row);
  void popupRequested(const QPoint& globalPos);
  void resized();
  void rowCountChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  int pitchX() const { return m_colWidth + m_lineWidth; }
  int pitchY() const { return m_rowHeight + m_lineWidth; }
  void geometryChanged();
  void updateScrollRanges();
  // Reports a selection; unless the handler rejected it, the cell becomes current.
  void select(int col, int row);
  // Moves the current cell by a key: a selection only when it really moves.
  void moveByKey(int col, int row);
  void setCurrent(int col, int row);
  // Tells assistive technology about the current cell: selected, and focused
  // while the board has the focus.
  void reportCurrentCell(bool selectionChanged);
  void ensureVisible(int col, int row);
  void autoScrollTick();
  void updateCell(const QPoint& cell);
  void drawGridLines(QPainter& painter, int firstCol, int lastCol, int firstRow, int lastRow) const;
  void updateColors();
  // A cell's character laid out once per font: the paint then only places it.
  const QStaticText& glyph(unsigned char c);

  const Board& m_board;
  const GameState* m_state = nullptr;
  QList<QPoint> m_marked;
  int m_colWidth = design::kFirstZoom;
  int m_rowHeight = design::kFirstZoom;
  int m_lineWidth = design::kGridLineWidth;
  FontSpec m_fontSpec = design::kBoardFont;
  QFont m_font;
  std::array<QStaticText, 256> m_glyphs;
  std::array<QRectF, 256> m_glyphInk;
  std::bitset<256> m_glyphReady;
  const WindowLook* m_look = &LookOf(Theme::Design);
  QColor m_textColor;
  QColor m_removedColor;
  ColorRef m_color = design::kBoardColor;
  QColor m_background;
  QColor m_lineColor;
  QPoint m_current{0, 0};
  int m_shownRows = 1;
  bool m_selecting = false;
  bool m_rejected = false;
  QPoint m_lastMouse;
  QTimer* m_autoScroll;
};

}  // namespace orv::ui
