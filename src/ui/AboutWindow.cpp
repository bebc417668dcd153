/*
 * Fills a small secondary window with a JPEG on the left and a text panel on the right. The
 * panel's text is a list of lines built by a static function.
 */
#include "AboutWindow.h"

#include <QPlainTextEdit>

#include "Assets.h"
#include "Controls.h"
#include "OrvendaVersion.h"

namespace orv::ui {

AboutWindow::AboutWindow(QWidget* parent)
    : SecondaryWindow(QStringLiteral("AboutWindow"), QStringLiteral("От автора"), QSize(425, 201), parent) {
  setWindowIcon(QIcon(QStringLiteral(":/about-icon.png")));
  auto* image = new Picture(this);
  image->setObjectName(QStringLiteral("Picture"));
  // The picture covers x 0 to 164 and the text starts at 168, so a 3 pixel gap stays between them;
  // 168 + 257 is the window's 425.
  image->setGeometry(0, 0, 165, 200);
  image->setJpegSource(QStringLiteral(":/about.jpg"));
  MakeTextPanel(TextLines(), this)->setGeometry(168, 0, 257, 201);
}

QStringList AboutWindow::TextLines() {
  // Shifts the title and its underline alike; the underline has one sign more than the title, 8
  // for its 7 letters.
  const QString indent(16, QLatin1Char(' '));
  const QString title = QStringLiteral("Орвенда");
  return {
      indent + title,
      indent + QString(title.size() + 1, QLatin1Char('=')),
      QString(),
      QStringLiteral("Числовая головоломка для одного"),
      QStringLiteral("игрока: убирайте пары чисел, пока"),
      QStringLiteral("на поле не останется ни одного."),
      QString(),
      QStringLiteral("Версия " ORV_VERSION),
      QString(),
      QStringLiteral("Программа, картинки и значки:"),
      QStringLiteral("команда Орвенды."),
      QString(),
      QStringLiteral("Приятной игры!"),
  };
}

}  // namespace orv::ui
