#include "SecondaryWindow.h"

#include <QPlainTextEdit>
#include <QWindow>

#include "ScreenPlacement.h"
#include "UiConvert.h"
#include "WindowLook.h"

namespace orv::ui {

SecondaryWindow::SecondaryWindow(const QString& objectName, const QString& caption, QSize clientSize,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(objectName);
  setWindowTitle(caption);
  setFixedSize(clientSize);
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  setModal(true);
}

void SecondaryWindow::SetLook(const WindowLook& look) { ApplyLook(*this, look); }

// Centred; on a screen too small for it, its title bar stays on the screen.
void SecondaryWindow::showEvent(QShowEvent* event) {
  const QMargins frame = windowHandle() && !windowHandle()->frameMargins().isNull() ? windowHandle()->frameMargins()
                                                                                   : kFrameGuess;
  if (const QRect available = AvailableArea(*this); !available.isEmpty())
    move(PlaceFixedFrame(size().grownBy(frame), available).topLeft());
  QDialog::showEvent(event);
}

QPlainTextEdit* MakeTextPanel(const QStringList& lines, QWidget* parent) {
  auto* panel = new QPlainTextEdit(parent);
  panel->setObjectName(QStringLiteral("Text"));
  panel->setReadOnly(true);
  panel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  panel->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  SetTextPanelLook(*panel);
  panel->setPlainText(lines.join(QLatin1Char('\n')));
  return panel;
}

void SetTextPanelLook(QWidget& panel) {
  panel.setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13, true));
  QPalette palette = panel.palette();
  const QColor background = ToQColor(4079166);
  const QColor silver(0xC0, 0xC0, 0xC0);
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, background);
    palette.setColor(group, QPalette::Text, silver);
  }
  panel.setPalette(palette);
}

}  // namespace orv::ui
