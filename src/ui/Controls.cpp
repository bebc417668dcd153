#include "Controls.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "Errors.h"
#include "JpegImage.h"

namespace orv::ui {

CommandButton::CommandButton(const QString& caption, const QIcon& icon, const QColor& captionColor,
                           int spacing, QWidget* parent)
    : QToolButton(parent), m_captionColor(captionColor), m_spacing(spacing) {
  setText(caption);
  setIcon(icon);
  setIconSize(QSize(16, 16));
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(false);
  setCursor(Qt::PointingHandCursor);
}

void CommandButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // The style draws the raised panel only; picture and caption are placed here.
  option.text.clear();
  option.icon = QIcon();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);

  const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
  const QString caption = text();
  const int captionWidth = caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption);
  const int pictureWidth = icon().isNull() ? 0 : iconSize().width();
  const int gap = pictureWidth && captionWidth ? m_spacing : 0;
  const int pressed = isDown() || isChecked() ? 1 : 0;
  int x = (width() - pictureWidth - gap - captionWidth) / 2 + pressed;
  const int y = pressed;
  if (pictureWidth) {
    painter.drawPixmap(x, (height() - iconSize().height()) / 2 + y, picture);
    x += pictureWidth + gap;
  }
  if (captionWidth) {
    painter.setPen(isEnabled() ? m_captionColor : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(QRect(x, y, captionWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
  }
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit clicked();
}

void SymbolEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit clicked();
}

void SymbolEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() != Qt::MouseFocusReason) selectAll();
}

void StatusLine::focusInEvent(QFocusEvent* event) {
  // Any reason but the keyboard ones: the line edit then keeps the text unselected.
  QFocusEvent plain(event->type(), Qt::OtherFocusReason);
  QLineEdit::focusInEvent(&plain);
}

void Picture::setJpegSource(const QString& path) {
  m_source = path;
  m_loaded = false;
  m_image = QImage();
  m_scaled = QPixmap();
  update();
}

const QImage& Picture::image() const {
  if (!m_loaded) {
    m_loaded = true;
    try {
      m_image = LoadJpeg(m_source);
    } catch (const OrvError&) {
      m_image = QImage();
    }
  }
  return m_image;
}

void Picture::paintEvent(QPaintEvent*) {
  if (image().isNull()) return;
  if (m_scaled.size() != size())
    m_scaled = QPixmap::fromImage(m_image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_scaled);
}

}  // namespace orv::ui
