#include "RulesWindow.h"

#include <QIcon>
#include <QPlainTextEdit>

namespace orv::ui {
namespace {

QString Line(int before, const char* text, int after = 0) {
  return QString(before, QLatin1Char(' ')) + QString::fromUtf8(text) + QString(after, QLatin1Char(' '));
}

}  // namespace

RulesWindow::RulesWindow(QWidget* parent)
    : SecondaryWindow(QStringLiteral("RulesWindow"), QStringLiteral("Справка"), QSize(338, 474), parent) {
  setWindowIcon(QIcon(QStringLiteral(":/help-icon.png")));
  MakeTextPanel(RulesLines(), this)->setGeometry(0, 0, 338, 474);
}

// The rules' "Х" in lines 10, 15 and 22 is Cyrillic; the board examples further
// down use the Latin X that the board itself shows.
QStringList RulesWindow::RulesLines() {
  return {
      Line(28, "Правила игры:"),
      Line(28, "============="),
      Line(0, ""),
      Line(5, "Игровое поле делится на 9 ячеек по"),
      Line(0, "горизонталии не ограничено по верти-"),
      Line(0, "кали. В начале 3 строки заполняются"),
      Line(0, "числами от 1 до 19 (исключая 10)."),
      Line(0, "Левой клаишей мыши на игровом"),
      Line(0, "поле можно добавить еще.(Переписы-"),
      Line(0, "ваются все числа снова исключая  \u0425)."),
      Line(0, "Добавлять с первого хода нельзя."),
      Line(0, ""),
      Line(5, "Ваша задача удалить все числа с игро-"),
      Line(0, "вого поля. Числа удаляются (заменяются"),
      Line(0, "на \u0425 или др. символ) при условии:"),
      Line(0, "1. Числа в сумме должны давать 10 или", 1),
      Line(5, "быть одинаковыми.  (Эти условия дол-"),
      Line(5, "жны выполняться всегда.)"),
      Line(0, "2. Они могут удалятся как по вертикали,", 1),
      Line(4, "так и по горизонтали"),
      Line(0, "3. Удаляются числа рядом стоящие."),
      Line(4, "ПРИМЕР:   1234\u0425\u0425479 - удалятся 4 и 4"),
      Line(3, "(Тоже самое может быть по вертикали)"),
      Line(0, "4. Разрешено удаление чисел на разных", 1),
      Line(3, "строчках (слева на право)", 1),
      Line(3, "ПРИМЕР:   XX4363X9X", 5),
      Line(23, "XXXX1XX72 - Удаляется 9 и 1"),
      Line(0, "5. По аналогии можно удалить числа нах-"),
      Line(4, "одящиеся в конце и начале"),
      Line(4, "ПРИМЕР:  X7XX63X8X"),
      Line(23, "5432XXXX7 - Удалятся 7 и 7"),
      Line(0, ""),
      Line(3, "Помните главное: если числа не удаля-"),
      Line(0, "ются, значит вы пытаетесь удалить не"),
      Line(0, "удаляемые (пока) числа."),
  };
}

}  // namespace orv::ui
