#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "AboutWindow.h"
#include "Controls.h"
#include "RulesWindow.h"
#include "CongratulationsWindow.h"

using orv::ui::AboutWindow;
using orv::ui::RulesWindow;
using orv::ui::CongratulationsWindow;

namespace {

QStringList TextLines(const QWidget& window) {
  const auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Text"));
  return memo ? memo->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

struct RuleLine {
  int before;
  const char* text;
  int after;
};

// The rules as blanks before, text and blanks after; "Х" in lines 10, 15 and 22 is
// Cyrillic (written as \u0425), the X of lines 26, 27, 30 and 31 Latin.
const RuleLine kRules[35] = {
    {28, "Правила игры:", 0},
    {28, "=============", 0},
    {0, "", 0},
    {5, "Игровое поле делится на 9 ячеек по", 0},
    {0, "горизонталии не ограничено по верти-", 0},
    {0, "кали. В начале 3 строки заполняются", 0},
    {0, "числами от 1 до 19 (исключая 10).", 0},
    {0, "Левой клаишей мыши на игровом", 0},
    {0, "поле можно добавить еще.(Переписы-", 0},
    {0, "ваются все числа снова исключая  \u0425).", 0},
    {0, "Добавлять с первого хода нельзя.", 0},
    {0, "", 0},
    {5, "Ваша задача удалить все числа с игро-", 0},
    {0, "вого поля. Числа удаляются (заменяются", 0},
    {0, "на \u0425 или др. символ) при условии:", 0},
    {0, "1. Числа в сумме должны давать 10 или", 1},
    {5, "быть одинаковыми.  (Эти условия дол-", 0},
    {5, "жны выполняться всегда.)", 0},
    {0, "2. Они могут удалятся как по вертикали,", 1},
    {4, "так и по горизонтали", 0},
    {0, "3. Удаляются числа рядом стоящие.", 0},
    {4, "ПРИМЕР:   1234\u0425\u0425479 - удалятся 4 и 4", 0},
    {3, "(Тоже самое может быть по вертикали)", 0},
    {0, "4. Разрешено удаление чисел на разных", 1},
    {3, "строчках (слева на право)", 1},
    {3, "ПРИМЕР:   XX4363X9X", 5},
    {23, "XXXX1XX72 - Удаляется 9 и 1", 0},
    {0, "5. По аналогии можно удалить числа нах-", 0},
    {4, "одящиеся в конце и начале", 0},
    {4, "ПРИМЕР:  X7XX63X8X", 0},
    {23, "5432XXXX7 - Удалятся 7 и 7", 0},
    {0, "", 0},
    {3, "Помните главное: если числа не удаля-", 0},
    {0, "ются, значит вы пытаетесь удалить не", 0},
    {0, "удаляемые (пока) числа.", 0},
};

TEST(RulesWindowTest, RulesMemoHoldsTheThirtyFiveLinesWithTheirBlanks) {
  RulesWindow help;
  const QStringList lines = TextLines(help);
  ASSERT_EQ(lines.size(), 35);
  for (int i = 0; i < 35; ++i) {
    const QString expected = QString(kRules[i].before, QLatin1Char(' ')) + QString::fromUtf8(kRules[i].text) +
                             QString(kRules[i].after, QLatin1Char(' '));
    EXPECT_EQ(lines[i], expected) << "line " << i + 1;
  }
  EXPECT_FALSE(lines[25].contains(QChar(0x0425)));
  EXPECT_TRUE(lines[21].contains(QChar(0x0425)));
}

TEST(RulesWindowTest, WindowIsFixedAndCaptioned) {
  RulesWindow help;
  EXPECT_EQ(help.windowTitle(), QStringLiteral("Справка"));
  EXPECT_EQ(help.size(), QSize(338, 474));
  EXPECT_EQ(help.minimumSize(), help.maximumSize());
  EXPECT_FALSE(help.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(help.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(help.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(RulesWindowTest, MemoIsReadOnlyButSelectable) {
  RulesWindow help;
  help.show();
  auto* memo = help.findChild<QPlainTextEdit*>(QStringLiteral("Text"));
  ASSERT_NE(memo, nullptr);
  const QString before = memo->toPlainText();
  memo->setFocus();
  QTest::keyClicks(memo, "abc");
  QTest::keyClick(memo, Qt::Key_Delete);
  EXPECT_EQ(memo->toPlainText(), before);
  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(memo->textCursor().selectedText().size(), before.size());
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(62, 62, 62));
  EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(192, 192, 192));
  EXPECT_TRUE(memo->font().bold());
}

TEST(AboutWindowTest, MemoStartsWithTheTitleUnderlined) {
  AboutWindow about;
  const QStringList lines = TextLines(about);
  ASSERT_GE(lines.size(), 13);
  EXPECT_EQ(lines[0], QString(16, QLatin1Char(' ')) + QStringLiteral("Орвенда"));
  EXPECT_EQ(lines[1], QString(16, QLatin1Char(' ')) + QString(8, QLatin1Char('=')));
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(about.windowTitle(), QStringLiteral("От автора"));
  EXPECT_EQ(about.size(), QSize(425, 201));
  const auto* image = about.findChild<orv::ui::Picture*>(QStringLiteral("Picture"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->geometry(), QRect(0, 0, 165, 200));
  EXPECT_FALSE(image->image().isNull());
}

TEST(CongratulationsWindowTest, CloseButtonClosesTheWindow) {
  CongratulationsWindow win;
  EXPECT_EQ(win.windowTitle(), QStringLiteral("Поздравляю!!!"));
  EXPECT_EQ(win.size(), QSize(692, 480));
  QPushButton* close = win.closeButton();
  EXPECT_EQ(close->objectName(), QStringLiteral("CloseButton"));
  EXPECT_EQ(close->geometry(), QRect(56, 440, 409, 33));
  EXPECT_EQ(close->text(), QStringLiteral("&Закрыть это окно"));
  EXPECT_EQ(close->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(close->palette().color(QPalette::ButtonText), QColor(Qt::red));
  const auto* image = win.findChild<orv::ui::Picture*>(QStringLiteral("Picture"));
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->image().isNull());

  win.show();
  ASSERT_TRUE(win.isVisible());
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(win.isVisible());
  // Shown again, it is the same window.
  win.show();
  EXPECT_TRUE(win.isVisible());
}

// The plain picture where it is enough, the double-size twin where the control
// has more pixels than it; a picture without a twin is stretched as before.
TEST(PictureTest, DrawsFromTheTwinOnlyWhereThePlainPictureIsTooSmall) {
  orv::ui::Picture cover;
  cover.setJpegSource(QStringLiteral(":/cover.jpg"));
  EXPECT_EQ(cover.imageFor({253, 550}).size(), QSize(253, 550));
  EXPECT_EQ(cover.imageFor({200, 400}).size(), QSize(253, 550));
  EXPECT_EQ(cover.imageFor({506, 1100}).size(), QSize(506, 1100));
  EXPECT_EQ(cover.imageFor({1400, 1000}).size(), QSize(506, 1100));
  EXPECT_EQ(cover.image().size(), QSize(253, 550));

  QTemporaryDir dir;
  const QString lone = dir.filePath(QStringLiteral("lone.jpg"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(":/about.jpg"), lone));
  orv::ui::Picture picture;
  picture.setJpegSource(lone);
  EXPECT_EQ(picture.imageFor({330, 400}).size(), QSize(165, 200));

  // The design size at a plain density shows the plain picture as it is.
  cover.resize(253, 550);
  EXPECT_EQ(cover.grab().toImage().convertToFormat(QImage::Format_RGB32),
            cover.image().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
