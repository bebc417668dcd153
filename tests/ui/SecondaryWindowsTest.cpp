#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "AboutWindow.h"
#include "BoardLayout.h"
#include "Controls.h"
#include "KeysWindow.h"
#include "RulesWindow.h"
#include "CongratulationsWindow.h"

using orv::ui::AboutWindow;
using orv::ui::RulesWindow;
using orv::ui::CongratulationsWindow;

namespace {

QStringList TextLines(const QWidget& window) {
  const auto* panel = window.findChild<QPlainTextEdit*>(QStringLiteral("Text"));
  return panel ? panel->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

// A worked example of the rules: its board rows as the text writes them, and the
// two digits it says go.
struct WorkedExample {
  int line;  // of the claim (or of "ПРИМЕР:" without one), counted from 1
  QStringList rows;
  QString gone[2];
};

// Each "ПРИМЕР:" starts an example; its rows follow, one a line, up to the line
// that says which digits go.
std::vector<WorkedExample> WorkedExamples(const QStringList& lines) {
  const QString mark = QStringLiteral("ПРИМЕР:");
  const QRegularExpression claim(QStringLiteral("- \\S+ (\\d) и (\\d)\\s*$"));
  std::vector<WorkedExample> examples;
  for (int i = 0; i < lines.size(); ++i) {
    const int at = lines[i].indexOf(mark);
    if (at < 0) continue;
    WorkedExample example{i + 1, {}, {}};
    for (int j = i; j < lines.size() && example.gone[0].isEmpty(); ++j) {
      const QString text = j == i ? lines[j].mid(at + mark.size()) : lines[j];
      example.rows.push_back(text.simplified().section(QLatin1Char(' '), 0, 0));
      const QRegularExpressionMatch said = claim.match(text);
      if (!said.hasMatch()) continue;
      example.line = j + 1;
      example.gone[0] = said.captured(1);
      example.gone[1] = said.captured(2);
    }
    examples.push_back(example);
  }
  return examples;
}

// An example's rows as BoardLayout's tokens: one character a cell.
std::vector<std::string> Tokens(const QStringList& rows) {
  std::vector<std::string> tokens;
  for (const QString& row : rows) {
    QStringList cells;
    for (const QChar c : row) cells.push_back(c);
    tokens.push_back(cells.join(QLatin1Char(' ')).toStdString());
  }
  return tokens;
}

// Chooses `first` then `second` on `rows` laid out with `symbol` as the removal
// symbol, and expects both to go and nothing else to change.
void ExpectRemoved(const std::vector<std::string>& rows, const std::string& symbol, orv::Cell first,
                   orv::Cell second) {
  orv::Game game;
  orv::test::Lay(game, rows, 8, symbol);
  auto expected = orv::test::Rows(game.Board());
  for (const orv::Cell& cell : {first, second})
    expected[cell.row] = orv::test::WithToken(expected[cell.row], cell.col, symbol);
  EXPECT_EQ(game.OnCellSelected(first.col, first.row).verdict, orv::Verdict::AwaitingSecond);
  EXPECT_EQ(game.OnCellSelected(second.col, second.row).verdict, orv::Verdict::Removed);
  EXPECT_EQ(orv::test::Rows(game.Board()), expected);
}

TEST(RulesWindowTest, TextKeepsItsTitleItsBlanksAndBothKindsOfX) {
  RulesWindow help;
  const QStringList lines = TextLines(help);
  ASSERT_EQ(lines.size(), 35);
  EXPECT_EQ(lines[0], QString(28, QLatin1Char(' ')) + QStringLiteral("Правила игры:"));
  EXPECT_EQ(lines[1], QString(28, QLatin1Char(' ')) + QStringLiteral("============="));
  // The removal symbol in the prose is the Cyrillic letter; the board's rows use the Latin X.
  EXPECT_EQ(lines[9], QStringLiteral("ваются все числа снова исключая  \u0425)."));
  EXPECT_EQ(lines[25], QStringLiteral("   ПРИМЕР:   XX4363X9X     "));
  EXPECT_EQ(lines.last(), QStringLiteral("удаляемые (пока) числа."));
}

// Every example the rules work out, laid on a board as the text writes it: the two
// digits it says go are a pair the engine removes, chosen in either order.
TEST(RulesWindowTest, WorkedExamplesPlayOutAsTheTextSays) {
  RulesWindow help;
  const QStringList lines = TextLines(help);
  const std::vector<WorkedExample> examples = WorkedExamples(lines);
  ASSERT_EQ(examples.size(), 3u);
  for (const WorkedExample& example : examples) {
    SCOPED_TRACE(lines[example.line - 1].toStdString());
    ASSERT_FALSE(example.gone[0].isEmpty()) << "no claim of which digits go";
    QString symbols;
    std::vector<orv::Cell> cells;
    for (int row = 0; row < example.rows.size(); ++row) {
      ASSERT_EQ(example.rows[row].size(), 9);
      for (int col = 0; col < 9; ++col) {
        const QChar c = example.rows[row][col];
        if (!c.isDigit() && !symbols.contains(c)) symbols += c;
        if (c == example.gone[0][0] || c == example.gone[1][0]) cells.push_back({col, row});
      }
    }
    ASSERT_EQ(symbols.size(), 1) << "one removal symbol";
    ASSERT_EQ(cells.size(), 2u) << "the digits that go stand once each on the board";
    const std::string symbol = symbols.toStdString();
    const std::vector<std::string> rows = Tokens(example.rows);
    ExpectRemoved(rows, symbol, cells[0], cells[1]);
    ExpectRemoved(rows, symbol, cells[1], cells[0]);

    if (example.rows.size() == 1) {
      EXPECT_TRUE(lines[example.line].contains(QStringLiteral("по вертикали")));
      // The same row stood up as column 4, among digits that block the other ways.
      std::vector<std::string> column;
      for (const QChar c : example.rows[0])
        column.push_back("2 2 2 2 " + QString(c).toStdString() + " 2 2 2 2");
      ExpectRemoved(column, symbol, {4, cells[0].col}, {4, cells[1].col});
    }
  }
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

TEST(RulesWindowTest, TextIsReadOnlyButSelectable) {
  RulesWindow help;
  help.show();
  auto* panel = help.findChild<QPlainTextEdit*>(QStringLiteral("Text"));
  ASSERT_NE(panel, nullptr);
  const QString before = panel->toPlainText();
  panel->setFocus();
  QTest::keyClicks(panel, "abc");
  QTest::keyClick(panel, Qt::Key_Delete);
  EXPECT_EQ(panel->toPlainText(), before);
  QTest::keyClick(panel, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(panel->textCursor().selectedText().size(), before.size());
  EXPECT_EQ(panel->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(panel->palette().color(QPalette::Base), QColor(62, 62, 62));
  EXPECT_EQ(panel->palette().color(QPalette::Text), QColor(192, 192, 192));
  EXPECT_TRUE(panel->font().bold());
}

// Each line of the table reads as its keys and what they do; the kept game's
// folder is named, or that there is none.
TEST(KeysWindowTest, ListsEveryLineOfItsTableAndWhereTheGameIsKept) {
  orv::ui::KeysWindow keys(QStringLiteral("/home/player/.local/share/orvenda"));
  EXPECT_EQ(keys.windowTitle(), QStringLiteral("Клавиши и подсказки"));
  EXPECT_EQ(keys.minimumSize(), keys.maximumSize());
  const auto* panel = keys.findChild<QTextEdit*>(QStringLiteral("Text"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isReadOnly());
  const QString text = panel->toPlainText();
  for (const orv::ui::KeysWindow::Line& line : orv::ui::KeysWindow::Lines()) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(line.does))) << line.does;
    if (line.keys) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(line.keys))) << line.keys;
    }
  }
  for (const char* addition : {"Ctrl+Z", "Ctrl+H", "«Тёмная тема»", "Игра хранится сама"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(addition))) << addition;
  EXPECT_TRUE(text.contains(QStringLiteral("/home/player/.local/share/orvenda")));

  const orv::ui::KeysWindow nowhere;
  EXPECT_TRUE(nowhere.findChild<QTextEdit*>(QStringLiteral("Text"))
                  ->toPlainText()
                  .contains(QStringLiteral("сейчас игра не хранится")));
}

TEST(AboutWindowTest, TextStartsWithTheTitleUnderlined) {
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
