/*
 * Opens the real Qt dialogs behind QtDialogs and checks what they show and what the calls return.
 * Each dialog call blocks in its own nested event loop, so a test first arms a polling timer, then
 * makes the call; the timer finds the modal window from inside that loop, runs the checks and
 * closes it. Results then come back through return values, through font and colour arguments
 * changed in place, or through locals that the inspecting lambda fills by reference. The timer
 * must stay alive until the call returns, which is why each test keeps it in a local variable.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "FontColorDialog.h"
#include "QtDialogs.h"

using orv::ui::QtDialogs;

namespace {

// Runs `inspect` on the modal window once the nested loop shows it; `inspect` must
// close it. The watch ends with the returned timer.
QStringList ButtonTexts(const QWidget& window) {
  QStringList texts;
  // Hidden buttons are left out, so this must run while the dialog is on screen. The ampersand
  // that marks a keyboard shortcut is dropped from a copy of the text: "&Yes" is listed as "Yes",
  // and the button itself stays as it was.
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isVisible()) texts << button->text().remove(QLatin1Char('&'));
  return texts;
}

template <class Window>
std::unique_ptr<QTimer> WhenShown(std::function<void(Window*)> inspect) {
  auto timer = std::make_unique<QTimer>();
  QTimer* poll = timer.get();
  // The timer is also the context object of the connection, so destroying it ends the watch.
  // `inspect` is copied into the lambda, but what it captured by reference must still exist when
  // it runs.
  QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect] {
    // The cast gives null both when no modal window is open and when the open one is of another
    // class. Polling then goes on, so `Window` has to match the dialog that the call really opens,
    // or nothing closes it.
    if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
      // Stopped before `inspect` runs, because `inspect` may process events itself, and another
      // tick would then inspect the same window twice.
      poll->stop();
      inspect(window);
    }
  });
  // Ticks arrive only while an event loop runs, so nothing happens between arming the watch and
  // the dialog call.
  poll->start(5);
  return timer;
}

// The test program loads Qt's Russian texts as the game does.
TEST(QtDialogsTest, QtSpeaksRussian) {
  // Without a loaded translation, translate() hands back its source text, "Cancel", and the
  // comparison fails.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

TEST(QtDialogsTest, ConfirmationIsAYesNoQuestionWithYesAsDefault) {
  QtDialogs dialogs;
  // Starts as a value the final check rejects, so the test also fails if the inspection never ran.
  QMessageBox::StandardButton escape = QMessageBox::NoButton;
  auto watch = WhenShown<QMessageBox>([&](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));
    EXPECT_EQ(box->text(), QStringLiteral("Начать новую игру ?"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    // The platform's own buttons, untranslated in a Russian Qt.
    EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Yes"));
    EXPECT_EQ(box->button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("No"));
    escape = box->standardButton(box->escapeButton());
    QTest::keyClick(box, Qt::Key_Return);  // the default button
  });
  // Return presses whichever button is the default, so a true result shows that it is Yes; with No
  // as default the call would give false.
  EXPECT_TRUE(dialogs.Confirm(nullptr, QStringLiteral("Начать новую игру ?")));
  EXPECT_EQ(escape, QMessageBox::No);

  // The assignment destroys the earlier, already stopped timer. It has to come before the next
  // call, which blocks until something closes the box.
  watch = WhenShown<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_FALSE(dialogs.Confirm(nullptr, QStringLiteral("Начать новую игру ?")));
}

// Room for the title in a bold title-bar font, a window icon and three buttons.
int TitleBarNeeds(const QWidget& box) {
  QFont font = box.font();
  font.setBold(true);
  // Adds 96 pixels to the bold title: one that is 70 pixels wide needs 70 + 24 + 72 = 166.
  return QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 24 + 3 * 24;
}

TEST(QtDialogsTest, InformationAndErrorBoxesCarryTheApplicationTitle) {
  QtDialogs dialogs;
  auto watch = WhenShown<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Орвенда"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    box->accept();
  });
  dialogs.Information(nullptr, QStringLiteral("Удаляемый символ не должен быть числом от 1 до 9"));

  // A short text makes a narrow box, yet the title shows whole.
  for (const bool error : {false, true}) {
    // The starting values fail the comparison below (0 is not at least 1), so a box that was never
    // measured can't pass.
    int width = 0;
    int needs = 1;
    watch = WhenShown<QMessageBox>([&](QMessageBox* box) {
      width = box->width();
      needs = TitleBarNeeds(*box);
      box->accept();
    });
    if (error) dialogs.Error(nullptr, QStringLiteral("Ой."));
    else dialogs.Information(nullptr, QStringLiteral("Ой."));
    EXPECT_GE(width, needs) << error;
  }

  watch = WhenShown<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Орвенда"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->text(), QStringLiteral("File not found."));
    box->accept();
  });
  dialogs.Error(nullptr, QStringLiteral("File not found."));
}

TEST(QtDialogsTest, FileDialogsReturnTheAbsolutePathOrNothing) {
  QtDialogs dialogs;
  QTemporaryDir dir;
  // The starting name has no extension; the default suffix completes it on accept, so "Моя_игра"
  // comes back as "Моя_игра.Orv".
  const orv::ui::FileDialogRequest request{QStringLiteral("Сохранения игры (*.Orv)"),
                                           dir.filePath(QStringLiteral("Моя_игра")), QStringLiteral("Orv")};
  auto watch = WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Сохранить игру"));
    EXPECT_TRUE(ButtonTexts(*dialog).contains(QStringLiteral("Отмена"))) << ButtonTexts(*dialog).join(',').toStdString();
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Сохранения игры (*.Orv)")});
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("Orv"));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
    // QFileDialog makes accept() protected, so it is called by name through the meta-object, which
    // still runs the override.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  EXPECT_EQ(dialogs.SaveFile(nullptr, request), dir.filePath(QStringLiteral("Моя_игра.Orv")));

  watch = WhenShown<QFileDialog>([](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Загрузить игру"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    // AnyFile lets a name be accepted when no such file exists. The relative case below depends on
    // it, since only the folder "saves" is created there, not "start.Orv".
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    QMetaObject::invokeMethod(dialog, "reject");
  });
  EXPECT_EQ(dialogs.OpenFile(nullptr, request), std::nullopt);

  // A relative name with a folder, as the command line gives it, opens in that
  // folder of the working directory.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("saves")));
  // The working directory belongs to the whole process, so it is put back right after the call,
  // before the result is checked.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const orv::ui::FileDialogRequest relative{request.nameFilter, QStringLiteral("saves/start.Orv"),
                                            request.defaultSuffix};
  watch = WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->directory().absolutePath(), dir.filePath(QStringLiteral("saves")));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const auto chosen = dialogs.OpenFile(nullptr, relative);
  QDir::setCurrent(before);
  EXPECT_EQ(chosen, dir.filePath(QStringLiteral("saves/start.Orv")));
}

TEST(QtDialogsTest, FontDialogOffersTheDigitsColourInRussian) {
  QtDialogs dialogs;
  QFont font(QStringLiteral("DejaVu Sans"), 15);
  QColor color(0, 0, 128);
  auto watch = WhenShown<orv::ui::FontColorDialog>([](orv::ui::FontColorDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Шрифт"));
    EXPECT_EQ(dialog->currentFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(dialog->currentColor(), QColor(0, 0, 128));
    EXPECT_TRUE(ButtonTexts(*dialog).contains(QStringLiteral("Отмена"))) << ButtonTexts(*dialog).join(',').toStdString();
    QFont chosen(QStringLiteral("Liberation Sans"), 20);
    chosen.setBold(true);
    dialog->fontChooser()->setCurrentFont(chosen);
    dialog->setCurrentColor(QColor(255, 255, 0));
    dialog->accept();
  });
  // On accept, ChooseFont overwrites both arguments with the dialog's choice.
  ASSERT_TRUE(dialogs.ChooseFont(nullptr, font, color));
  EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(font.pointSize(), 20);
  EXPECT_EQ(color, QColor(255, 255, 0));

  watch = WhenShown<orv::ui::FontColorDialog>([](orv::ui::FontColorDialog* dialog) {
    dialog->setCurrentColor(Qt::red);
    dialog->reject();
  });
  // Red was picked before the rejection, yet the caller's colour stays at the yellow accepted
  // earlier.
  EXPECT_FALSE(dialogs.ChooseFont(nullptr, font, color));
  EXPECT_EQ(color, QColor(255, 255, 0));

  // A face the system lacks is shown as the one that stands in for it, bold kept.
  QFont design(QStringLiteral("MS Sans Serif"), 15);
  design.setBold(true);
  watch = WhenShown<orv::ui::FontColorDialog>([](orv::ui::FontColorDialog* dialog) {
    EXPECT_EQ(dialog->currentFont().family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(dialog->currentFont().bold());
    dialog->accept();
  });
  ASSERT_TRUE(dialogs.ChooseFont(nullptr, design, color));
  // The accepted font carries the family that was shown, not the one asked for, while the size of
  // 15 is kept.
  EXPECT_EQ(design.family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(design.pointSize(), 15);
}

// The dialog opens on the board's own style: Qt looks the style up by a name it
// translates, and without a match it showed the family's first style, "Bold Italic".
TEST(QtDialogsTest, FontDialogShowsTheBoardsOwnStyle) {
  struct Case {
    const char* family;
    bool bold;
    bool italic;
  };
  const Case cases[] = {
      {"MS Sans Serif", true, false}, {"Liberation Sans", true, false}, {"Liberation Sans", false, false},
      {"Liberation Sans", false, true}, {"Liberation Sans", true, true},  {"DejaVu Sans", true, false},
  };
  QtDialogs dialogs;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.family << (c.bold ? " bold" : "") << (c.italic ? " italic" : ""));
    QFont font(QString::fromUtf8(c.family), 15);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    QColor color(0, 0, 128);
    // Both flags start as the opposite of what is expected. For a bold upright case they begin as
    // false and true, so each check passes only if the dialog was really read.
    bool shownBold = !c.bold;
    bool shownItalic = !c.italic;
    auto watch = WhenShown<orv::ui::FontColorDialog>([&](orv::ui::FontColorDialog* dialog) {
      shownBold = dialog->currentFont().bold();
      shownItalic = dialog->currentFont().italic();
      dialog->accept();
    });
    ASSERT_TRUE(dialogs.ChooseFont(nullptr, font, color));
    EXPECT_EQ(shownBold, c.bold);
    EXPECT_EQ(shownItalic, c.italic);
    EXPECT_EQ(font.bold(), c.bold) << "and so does the font it gives back";
    EXPECT_EQ(font.italic(), c.italic);
  }
}

TEST(QtDialogsTest, ColourDialogIsTitledForTheBackground) {
  QtDialogs dialogs;
  QColor color(0xE4, 0xE4, 0xE4);
  auto watch = WhenShown<QColorDialog>([](QColorDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Цвет фона"));
    EXPECT_TRUE(ButtonTexts(*dialog).contains(QStringLiteral("Отмена"))) << ButtonTexts(*dialog).join(',').toStdString();
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->accept();
  });
  ASSERT_TRUE(dialogs.ChooseColor(nullptr, color));
  // The grey passed in is replaced by the accepted colour, as the argument serves as both input
  // and output.
  EXPECT_EQ(color, QColor(10, 20, 30));
}

}  // namespace
