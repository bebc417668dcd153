#include "WindowLook.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "Design.h"
#include "UiConvert.h"

namespace orv::ui {
namespace {

// One role of a palette: its colour while enabled (active or not) and while disabled.
struct Role {
  QPalette::ColorRole role;
  QColor normal;
  QColor disabled;
};

// Every role set, so that nothing of the application's palette (the desktop's)
// shows through where the palette is applied.
QPalette PaletteOf(std::initializer_list<Role> roles) {
  QPalette palette;
  for (const Role& r : roles) {
    palette.setColor(QPalette::Active, r.role, r.normal);
    palette.setColor(QPalette::Inactive, r.role, r.normal);
    palette.setColor(QPalette::Disabled, r.role, r.disabled);
  }
  return palette;
}

// Fusion's own light colours, as the window shows them on a desktop that sets none.
QPalette DesignPalette() {
  const QColor black(0, 0, 0);
  const QColor white(0xFF, 0xFF, 0xFF);
  const QColor face(0xEF, 0xEF, 0xEF);
  const QColor faded(0xBE, 0xBE, 0xBE);
  return PaletteOf({
      {QPalette::WindowText, black, faded},
      {QPalette::Button, face, face},
      {QPalette::Light, white, white},
      {QPalette::Midlight, QColor(0xCA, 0xCA, 0xCA), QColor(0xCA, 0xCA, 0xCA)},
      {QPalette::Dark, QColor(0x9F, 0x9F, 0x9F), faded},
      {QPalette::Mid, QColor(0xB8, 0xB8, 0xB8), QColor(0xB8, 0xB8, 0xB8)},
      {QPalette::Text, black, faded},
      {QPalette::BrightText, white, white},
      {QPalette::ButtonText, black, faded},
      {QPalette::Base, white, face},
      {QPalette::Window, face, face},
      {QPalette::Shadow, QColor(0x76, 0x76, 0x76), QColor(0xB1, 0xB1, 0xB1)},
      {QPalette::Highlight, QColor(0x30, 0x8C, 0xC6), QColor(0x91, 0x91, 0x91)},
      {QPalette::HighlightedText, white, white},
      {QPalette::Link, QColor(0, 0, 0xFF), QColor(0, 0, 0xFF)},
      {QPalette::LinkVisited, QColor(0xFF, 0, 0xFF), QColor(0xFF, 0, 0xFF)},
      {QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7), QColor(0xF7, 0xF7, 0xF7)},
      {QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC), QColor(0xFF, 0xFF, 0xDC)},
      {QPalette::ToolTipText, black, black},
      {QPalette::PlaceholderText, QColor(0, 0, 0, 0x80), QColor(0, 0, 0, 0x80)},
  });
}

WindowLook DesignLook() {
  WindowLook look;
  look.palette = DesignPalette();
  look.panel = ToQColor(0x00B6B6B6);
  look.controlShade = look.panel;
  look.panelText = QColor(0, 0, 255);
  look.statusBase = ToQColor(0x00E6FFE6);
  look.statusText = QColor(0, 0, 255);
  look.captions = {QColor(128, 128, 128), QColor(0, 0, 255), QColor(0, 0, 128),
                   QColor(255, 0, 0),     QColor(255, 0, 255), QColor(0, 128, 128)};
  look.board = ToQColor(design::kBoardColor);
  look.digits = ToQColor(design::kDialogFont.color);
  look.removed = look.digits;
  look.pendingTint = QColor(255, 196, 84, 150);
  look.markedTint = QColor(96, 208, 112, 150);
  look.focusFrame = QColor(30, 90, 200);
  look.idleFrame = QColor(110, 110, 130);
  return look;
}

QPalette DarkPalette() {
  const QColor text(0xE8, 0xEA, 0xED);
  const QColor faded(0x7D, 0x83, 0x8C);
  return PaletteOf({
      {QPalette::WindowText, text, faded},
      {QPalette::Button, QColor(0x32, 0x38, 0x44), QColor(0x2A, 0x2F, 0x39)},
      {QPalette::Light, QColor(0x4A, 0x52, 0x63), QColor(0x3D, 0x44, 0x52)},
      {QPalette::Midlight, QColor(0x3D, 0x44, 0x52), QColor(0x35, 0x3B, 0x47)},
      {QPalette::Dark, QColor(0x15, 0x18, 0x1E), QColor(0x15, 0x18, 0x1E)},
      {QPalette::Mid, QColor(0x2A, 0x2F, 0x39), QColor(0x2A, 0x2F, 0x39)},
      {QPalette::Text, text, faded},
      {QPalette::BrightText, QColor(0xFF, 0x8A, 0x80), QColor(0xFF, 0x8A, 0x80)},
      {QPalette::ButtonText, text, faded},
      {QPalette::Base, QColor(0x15, 0x18, 0x1E), QColor(0x1B, 0x1F, 0x26)},
      {QPalette::Window, QColor(0x2A, 0x2F, 0x38), QColor(0x2A, 0x2F, 0x38)},
      {QPalette::Shadow, QColor(0x0B, 0x0D, 0x10), QColor(0x0B, 0x0D, 0x10)},
      {QPalette::Highlight, QColor(0x2F, 0x6F, 0xB0), QColor(0x3A, 0x41, 0x50)},
      {QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF), faded},
      {QPalette::Link, QColor(0x8F, 0xB8, 0xFF), faded},
      {QPalette::LinkVisited, QColor(0xC9, 0xA6, 0xFF), faded},
      {QPalette::AlternateBase, QColor(0x1B, 0x1F, 0x26), QColor(0x1B, 0x1F, 0x26)},
      {QPalette::ToolTipBase, QColor(0x2B, 0x30, 0x3A), QColor(0x2B, 0x30, 0x3A)},
      {QPalette::ToolTipText, text, faded},
      {QPalette::PlaceholderText, QColor(0x9A, 0xA0, 0xA6), faded},
  });
}

WindowLook DarkLook() {
  WindowLook look;
  look.palette = DarkPalette();
  look.panel = QColor(0x1F, 0x23, 0x2B);
  look.controlShade = QColor(0x70, 0x7A, 0x8E);
  look.panelText = QColor(0x8F, 0xB8, 0xFF);
  look.statusBase = QColor(0x17, 0x30, 0x1F);
  look.statusText = QColor(0x9F, 0xD0, 0xFF);
  look.captions = {QColor(0xC0, 0xC4, 0xCC), QColor(0x8F, 0xB8, 0xFF), QColor(0xB9, 0xC6, 0xFF),
                   QColor(0xFF, 0xA0, 0x97), QColor(0xFF, 0x8C, 0xF0), QColor(0x5F, 0xD4, 0xD4)};
  look.board = QColor(0x26, 0x2B, 0x34);
  look.digits = QColor(0xB8, 0xCB, 0xFF);
  look.removed = QColor(0x8E, 0x99, 0xAD);
  look.pendingTint = QColor(214, 150, 40, 90);
  look.markedTint = QColor(60, 180, 90, 90);
  look.focusFrame = QColor(130, 180, 255);
  look.idleFrame = QColor(140, 150, 170);
  look.lightInk = true;
  return look;
}

double Luminance(const QColor& color) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
  const auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

}  // namespace

const WindowLook& LookOf(Theme theme) {
  static const WindowLook design = DesignLook();
  static const WindowLook dark = DarkLook();
  return theme == Theme::Dark ? dark : design;
}

QStyle* WindowStyle() {
  static QStyle* style = [] {
#ifdef _WIN32
    QStyle* made = QStyleFactory::create(QStringLiteral("windowsvista"));
    if (!made) made = QStyleFactory::create(QStringLiteral("Fusion"));
#else
    QStyle* made = QStyleFactory::create(QStringLiteral("Fusion"));
#endif
    // Gone with the application, after its last window.
    made->setParent(qApp);
    return made;
  }();
  return style;
}

void ApplyLook(QWidget& window, const WindowLook& look) {
  QStyle* style = WindowStyle();
  if (window.style() != style) window.setStyle(style);
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (child->style() != style) child->setStyle(style);
    // A window inside (the board's menu) takes no palette from the one it is in.
    if (child->isWindow()) child->setPalette(look.palette);
  }
  window.setPalette(look.palette);
}

QImage WithLightInk(const QImage& picture) {
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = QColor::fromRgba(line[x]);
      if (pixel.alpha() == 0 || pixel.lightness() >= 128) continue;
      line[x] = QColor::fromHsl(pixel.hslHue(), pixel.hslSaturation(), 255 - pixel.lightness(), pixel.alpha()).rgba();
    }
  }
  return image;
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor PaintedOver(const QColor& tint, const QColor& background) {
  return Mixed(background, QColor(tint.red(), tint.green(), tint.blue()), tint.alphaF());
}

QColor GridLineColor(const QColor& background) {
  // As far from the background as the design's lines are from the design's grey.
  static const double kDesignContrast = [] {
    const QColor design = ToQColor(design::kBoardColor);
    return ContrastRatio(design.darker(140), design);
  }();
  const QColor darker = background.darker(140);
  if (ContrastRatio(darker, background) >= kDesignContrast) return darker;
  const QColor white(255, 255, 255);
  const QColor black(0, 0, 0);
  const QColor far = ContrastRatio(white, background) > ContrastRatio(black, background) ? white : black;
  for (int step = 1; step < 20; ++step) {
    const QColor line = Mixed(background, far, step / 20.0);
    if (ContrastRatio(line, background) >= kDesignContrast) return line;
  }
  return far;
}

}  // namespace orv::ui
