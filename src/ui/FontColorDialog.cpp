#include "FontColorDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>
#include <cstdlib>
#include <tuple>

namespace orv::ui {

namespace {

// A face the system lacks ("MS Sans Serif") would show as some other entry of the
// list; the face that really stands in for it shows what the board looks like.
// The style is named as the list names it: the dialog looks the font's style up
// by a name Qt translates ("Полужирный") while the list keeps the font's own
// ("Bold"), and without a match it shows the list's first entry ("Bold Italic").
// Upright or slanted as the font, then the nearest weight, then the plainest name
// ("Bold" before "Condensed Bold").
QFont AsInstalled(const QFont& font) {
  QFont shown = font;
  if (!QFontDatabase::hasFamily(font.family())) shown.setFamily(QFontInfo(font).family());
  const auto slanted = [](QFont::Style style) { return style != QFont::StyleNormal; };
  std::tuple<int, int, qsizetype> best{INT_MAX, 0, 0};
  for (const QString& style : QFontDatabase::styles(shown.family())) {
    const QFont candidate = QFontDatabase::font(shown.family(), style, 12);
    if (slanted(candidate.style()) != slanted(font.style())) continue;
    const std::tuple<int, int, qsizetype> off{std::abs(candidate.weight() - font.weight()),
                                              candidate.style() == font.style() ? 0 : 1, style.size()};
    if (off >= best) continue;
    best = off;
    shown.setStyleName(style);
  }
  return shown;
}

}  // namespace

FontColorDialog::FontColorDialog(const QFont& font, const QColor& color, QWidget* parent)
    : QDialog(parent), m_fonts(new QFontDialog(AsInstalled(font), this)), m_colorButton(new QToolButton(this)) {
  setObjectName(QStringLiteral("FontColorDialog"));
  setWindowTitle(QStringLiteral("Шрифт"));
  // Qt's own chooser, embedded as a plain widget: its lists, style and sample.
  m_fonts->setOptions(QFontDialog::NoButtons);
  m_fonts->setWindowFlags(Qt::Widget);
  m_fonts->setSizeGripEnabled(false);

  auto* caption = new QLabel(QStringLiteral("Цвет &цифр:"), this);
  caption->setBuddy(m_colorButton);
  m_colorButton->setObjectName(QStringLiteral("DigitColor"));
  m_colorButton->setIconSize(QSize(40, 16));
  m_colorButton->setToolTip(QStringLiteral("Цвет цифр"));
  m_colorButton->setAccessibleName(QStringLiteral("Цвет цифр"));
  connect(m_colorButton, &QToolButton::clicked, this, &FontColorDialog::chooseColor);
  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(caption);
  colorRow->addWidget(m_colorButton);
  colorRow->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_fonts);
  layout->addLayout(colorRow);
  layout->addWidget(buttons);
  setCurrentColor(color);
}

QFont FontColorDialog::currentFont() const { return m_fonts->currentFont(); }

void FontColorDialog::setCurrentColor(const QColor& color) {
  m_color = color;
  QPixmap swatch(m_colorButton->iconSize() * devicePixelRatioF());
  swatch.setDevicePixelRatio(devicePixelRatioF());
  swatch.fill(color);
  QPainter painter(&swatch);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(QRectF(QPointF(0, 0), m_colorButton->iconSize()).adjusted(0, 0, -1, -1));
  painter.end();
  m_colorButton->setIcon(QIcon(swatch));
}

void FontColorDialog::chooseColor() {
  const QColor chosen = QColorDialog::getColor(m_color, this, QStringLiteral("Цвет цифр"));
  if (chosen.isValid()) setCurrentColor(chosen);
}

}  // namespace orv::ui
