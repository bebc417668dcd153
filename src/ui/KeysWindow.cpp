/*
 * Builds a read-only window that lists the keys and explains how an unfinished game is kept. One
 * static table feeds both the public Lines() and the HTML shown, so the two cannot drift apart.
 * The constructor turns the table and the text about the kept game's folder into one HTML string
 * and gives it to a text panel that fills the window.
 */
#include "KeysWindow.h"

#include <QDir>
#include <QIcon>
#include <QTextEdit>

namespace orv::ui {
namespace {

// Used twice, for the window and for the panel inside it, so both stay the same size.
constexpr QSize kClientSize(470, 560);

// Order matters: a line with null keys is a heading for the lines down to the next such line. A
// new key belongs under its heading, not at the end.
const KeysWindow::Line kLines[] = {
    {nullptr, "Игровое поле"},
    {"Щелчок по числу", "выбрать его; щелчок по второму числу пары убирает пару"},
    {"Стрелки, Home, End, PgUp, PgDn", "перейти к клетке и выбрать её, как щелчком; с Ctrl — дальше"},
    {"Ctrl+↑, Ctrl+↓, колесо мыши", "прокрутить поле"},
    {"Правая кнопка мыши, клавиша меню, Shift+F10", "меню игрового поля"},
    {"F", "«Заполнить еще»: дописать все оставшиеся числа за одно очко"},
    {"Tab, Shift+Tab", "от поля к настройкам панели и обратно"},

    {nullptr, "Кнопки панели"},
    {"Ctrl+N", "«Новая»: новая игра"},
    {"Ctrl+O", "«Загрузить»: открыть сохранённую игру"},
    {"Ctrl+S", "«Сохранить»: сохранить игру в файл"},
    {"Ctrl+Shift+F", "«Шрифт»: шрифт и цвет цифр поля"},
    {"P", "пауза и продолжение игры (кнопка рядом со временем игры)"},
    {"F1", "«Помощь»: правила игры"},
    {"Ctrl+F1", "«От автора»"},
    {"Ctrl+Q", "выйти из игры (с тем же вопросом, что и при закрытии окна)"},

    {nullptr, "Дополнения"},
    {"Ctrl+Z", "отменить ход: убранную пару или «Заполнить еще»"},
    {"Ctrl+Shift+Z, Ctrl+Y", "повторить отменённый ход"},
    {"H", "подсказка: отметить пару, которую можно убрать сейчас"},
    {"Ctrl+H", "подсказка к победе: отметить первую пару пути к победе (поиск идёт несколько секунд)"},
    {"Esc", "прервать поиск подсказки к победе (пара, отмеченная к тому времени, остаётся)"},
    {"Ctrl+Shift+T", "«Тёмная тема»: включить или выключить; выбор запоминается"},
    {"Shift+F1", "«Клавиши и подсказки»: это окно"},

    {nullptr, "Новая игра и статистика (меню поля)"},
    {"Ctrl+N", "«Классическая»: числа от 1 до 19, как у кнопки «Новая»"},
    {"Ctrl+Shift+N", "«Случайная»: 27 цифр игры со случайным номером от 1 до 999999"},
    {"Ctrl+D", "«Игра дня»: у всех игроков в этот день одна и та же игра"},
    {"Ctrl+G", "«По номеру…»: игра с номером, который вы введёте (например, номер друга)"},
    {"Ctrl+R", "«Начать заново»: та же игра с начальной позиции"},
    {"Ctrl+T", "«Статистика»: начатые и выигранные игры, серии и рекорды"},
};

// Decodes before escaping, so Cyrillic and arrows arrive whole and a character such as < or & in
// the table is shown as text and not read as markup.
QString Html(const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); }

// Makes one table row for each line, in table order. The line with the keys "F1" becomes a row of
// two cells, the keys in bold.
QString TableHtml() {
  QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
  for (const KeysWindow::Line& line : kLines) {
    // A heading has no keys cell, so its single cell spans both columns and starts with a break
    // that sets the group apart.
    if (!line.keys)
      html += QStringLiteral("<tr><td colspan=\"2\"><br><b><big>%1</big></b></td></tr>").arg(Html(line.does));
    else
      html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(Html(line.keys), Html(line.does));
  }
  return html + QStringLiteral("</table>");
}

// An empty folder means the game is not being kept, and the text says so instead of naming a
// place.
QString KeptGameHtml(const QString& folder) {
  // The separators are made native first and the path is escaped after that. On Windows, C:/A&B
  // becomes C:\A&B and then C:\A&amp;B, which the panel shows as C:\A&B.
  const QString where = folder.isEmpty()
                            ? QStringLiteral("Папка для неё не нашлась, так что сейчас игра не хранится.")
                            : QStringLiteral("Она лежит в папке %1.").arg(QDir::toNativeSeparators(folder).toHtmlEscaped());
  // The folder sentence is finished before it goes in, so a %1 within a folder name is not taken
  // for a placeholder.
  return QStringLiteral(
             "<p><br><b><big>Игра хранится сама</big></b></p>"
             "<p>Неоконченная игра записывается сама через пару секунд после хода и при закрытии окна, а при "
             "следующем запуске продолжается («Игра продолжена.»). Выигранная игра не хранится. %1 Чтобы начать "
             "с чистого листа, нажмите «Новая».</p>"
             "<p>После отмены, повтора и подсказки строка «Статус:» говорит, что сделано. Тёмная тема меняет все "
             "цвета окна; цвета поля и цифр, выбранные вами, остаются.</p>")
      .arg(where);
}

}  // namespace

// The span points into a static array, so it stays valid for the whole run.
std::span<const KeysWindow::Line> KeysWindow::Lines() { return kLines; }

KeysWindow::KeysWindow(const QString& keptGameFolder, QWidget* parent)
    : SecondaryWindow(QStringLiteral("KeysWindow"), QStringLiteral("Клавиши и подсказки"), kClientSize, parent) {
  setWindowIcon(QIcon(QStringLiteral(":/help-icon.png")));
  auto* text = new QTextEdit(this);
  text->setObjectName(QStringLiteral("Text"));
  text->setReadOnly(true);
  // Must follow setReadOnly, which sets interaction flags of its own. The keyboard flag lets the
  // text be selected without a mouse.
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Without a horizontal bar, long descriptions have to wrap within the panel's width.
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetTextPanelLook(*text);
  // Read after SetTextPanelLook, so the rest of that font is kept. Only the weight is reset,
  // because on a bold base the bold keys and headings would not stand out.
  QFont plain = text->font();
  plain.setBold(false);
  text->setFont(plain);
  text->setHtml(TableHtml() + KeptGameHtml(keptGameFolder));
  // No layout manages the panel, so its place is set by hand to cover the client area.
  text->setGeometry(QRect(QPoint(0, 0), kClientSize));
}

}  // namespace orv::ui
