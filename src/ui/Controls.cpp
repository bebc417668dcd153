#include "Controls.h"

#include <QFile>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "Errors.h"
#include "JpegImage.h"
#include "WindowLook.h"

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

void CommandButton::setCaptionColor(const QColor& color) {
  if (color == m_captionColor) return;
  m_captionColor = color;
  update();
}

void CommandButton::setLightInk(bool light) {
  if (light == m_lightInk) return;
  m_lightInk = light;
  update();
}

QPixmap CommandButton::picture() const {
  const QPixmap plain = icon().pixmap(iconSize(), devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
  if (!m_lightInk || plain.isNull()) return plain;
  QPixmap light = QPixmap::fromImage(WithLightInk(plain.toImage()));
  light.setDevicePixelRatio(plain.devicePixelRatio());
  return light;
}

void CommandButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // The style draws the raised panel only; picture and caption are placed here.
  option.text.clear();
  option.icon = QIcon();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);

  const QPixmap shown = picture();
  const QString caption = text();
  const int captionWidth = caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption);
  const int pictureWidth = icon().isNull() ? 0 : iconSize().width();
  const int gap = pictureWidth && captionWidth ? m_spacing : 0;
  const int pressed = isDown() || isChecked() ? 1 : 0;
  int x = (width() - pictureWidth - gap - captionWidth) / 2 + pressed;
  const int y = pressed;
  if (pictureWidth) {
    painter.drawPixmap(x, (height() - iconSize().height()) / 2 + y, shown);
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

void DelSymbolEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit clicked();
}

void DelSymbolEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() != Qt::MouseFocusReason) selectAll();
}

void StatusLine::focusInEvent(QFocusEvent* event) {
  // Any reason but the keyboard ones: the line edit then keeps the text unselected.
  QFocusEvent plain(event->type(), Qt::OtherFocusReason);
  QLineEdit::focusInEvent(&plain);
}

void StatusLine::setNote(const QString& note, const QString& whole) {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QMargins margins = textMargins();
  // The line edit keeps two pixels of its own inside the contents on each side.
  const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() - margins.left() -
                   margins.right() - 4;
  const QString shown = fontMetrics().elidedText(note, Qt::ElideRight, room);
  setText(shown);
  setCursorPosition(0);
  const QString tip = !whole.isEmpty() ? whole : shown != note ? note : QString();
  setToolTip(tip);
  setAccessibleDescription(tip);
}

void StatusLine::setStatus(const QString& status) {
  if (text() != status) {
    setText(status);
    setCursorPosition(0);
  }
  if (toolTip().isEmpty()) return;
  setToolTip(QString());
  setAccessibleDescription(QString());
}

void Picture::setJpegSource(const QString& path) {
  m_plain = {path, {}, false};
  QString twin = path;
  if (const qsizetype dot = twin.lastIndexOf(QLatin1Char('.')); dot > twin.lastIndexOf(QLatin1Char('/')))
    twin.insert(dot, QStringLiteral("@2x"));
  m_double = {QFile::exists(twin) ? twin : QString(), {}, false};
  m_scaled = QPixmap();
  update();
}

const QImage& Picture::load(Source& source) const {
  if (!source.loaded) {
    source.loaded = true;
    try {
      source.image = LoadJpeg(source.path);
    } catch (const OrvError&) {
      source.image = QImage();
    }
  }
  return source.image;
}

const QImage& Picture::image() const { return load(m_plain); }

const QImage& Picture::imageFor(QSize pixels) const {
  const QImage& plain = image();
  const bool plainEnough = plain.width() >= pixels.width() && plain.height() >= pixels.height();
  if (plainEnough || m_double.path.isEmpty()) return plain;
  const QImage& twin = load(m_double);
  return twin.isNull() ? plain : twin;
}

void Picture::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (pixels.isEmpty()) return;
  if (m_scaled.size() != pixels || m_scaled.devicePixelRatio() != ratio) {
    const QImage& source = imageFor(pixels);
    if (source.isNull()) return;
    m_scaled = QPixmap::fromImage(source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_scaled.setDevicePixelRatio(ratio);
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_scaled);
}

}  // namespace orv::ui
