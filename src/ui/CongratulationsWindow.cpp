#include "CongratulationsWindow.h"

#include <QPushButton>
#include <QStyle>

#include "Controls.h"
#include "UiConvert.h"
#include "WindowLook.h"

namespace orv::ui {

CongratulationsWindow::CongratulationsWindow(QWidget* parent)
    : SecondaryWindow(QStringLiteral("CongratulationsWindow"), QStringLiteral("Поздравляю!!!"), QSize(692, 480), parent) {
  auto* image = new Picture(this);
  image->setObjectName(QStringLiteral("Picture"));
  image->setGeometry(0, 0, 692, 480);
  image->setJpegSource(QStringLiteral(":/win.jpg"));

  m_close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                            QStringLiteral("&Закрыть это окно"), this);
  m_close->setObjectName(QStringLiteral("CloseButton"));
  m_close->setGeometry(56, 440, 409, 33);
  m_close->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 19, true));
  m_close->setCursor(Qt::PointingHandCursor);
  m_close->setAutoDefault(false);
  connect(m_close, &QPushButton::clicked, this, &QDialog::close);
  SetLook(LookOf(Theme::Design));
}

// The caption in the theme's red: the design's on the design's button face.
void CongratulationsWindow::SetLook(const WindowLook& look) {
  SecondaryWindow::SetLook(look);
  QPalette palette = look.palette;
  palette.setColor(QPalette::ButtonText, look.captions.red);
  m_close->setPalette(palette);
}

}  // namespace orv::ui
