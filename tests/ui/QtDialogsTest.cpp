#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "QtDialogs.h"

using orv::ui::QtDialogs;

namespace {

// Runs `inspect` on the modal window once the nested loop shows it; `inspect` must
// close it. The watch ends with the returned timer.
template <class Window>
std::unique_ptr<QTimer> WhenShown(std::function<void(Window*)> inspect) {
  auto timer = std::make_unique<QTimer>();
  QTimer* poll = timer.get();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect] {
    if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
      poll->stop();
      inspect(window);
    }
  });
  poll->start(5);
  return timer;
}

TEST(QtDialogsTest, ConfirmationIsAYesNoQuestionWithYesAsDefault) {
  QtDialogs dialogs;
  QMessageBox::StandardButton escape = QMessageBox::NoButton;
  auto watch = WhenShown<QMessageBox>([&](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));
    EXPECT_EQ(box->text(), QStringLiteral("Начать новую игру ?"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    escape = box->standardButton(box->escapeButton());
    QTest::keyClick(box, Qt::Key_Return);  // the default button
  });
  EXPECT_TRUE(dialogs.Confirm(nullptr, QStringLiteral("Начать новую игру ?")));
  EXPECT_EQ(escape, QMessageBox::No);

  watch = WhenShown<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_FALSE(dialogs.Confirm(nullptr, QStringLiteral("Начать новую игру ?")));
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
  const orv::ui::FileDialogRequest request{QStringLiteral("Сохранения игры (*.Orv)"),
                                           dir.filePath(QStringLiteral("Моя_игра")), QStringLiteral("Orv")};
  auto watch = WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Сохранения игры (*.Orv)")});
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("Orv"));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
    QMetaObject::invokeMethod(dialog, "accept");
  });
  EXPECT_EQ(dialogs.SaveFile(nullptr, request), dir.filePath(QStringLiteral("Моя_игра.Orv")));

  watch = WhenShown<QFileDialog>([](QFileDialog* dialog) {
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    QMetaObject::invokeMethod(dialog, "reject");
  });
  EXPECT_EQ(dialogs.OpenFile(nullptr, request), std::nullopt);
}

}  // namespace
