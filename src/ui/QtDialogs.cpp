#include "QtDialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QCheckBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "FontColorDialog.h"
#include "UiConvert.h"

namespace orv::ui {
namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, mode == QFileDialog::AcceptSave ? QStringLiteral("Сохранить игру")
                                                             : QStringLiteral("Загрузить игру"));
  dialog.setAcceptMode(mode);
  // The open dialog takes a name that does not exist yet (loading then reports it),
  // and the save dialog replaces a file without asking.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (mode == QFileDialog::AcceptSave) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilter(request.nameFilter);
  dialog.setDefaultSuffix(request.defaultSuffix);
  // A name with a folder (from the command line, say) opens in that folder, taken
  // from the working directory when it is relative.
  const QFileInfo start(request.fileName);
  dialog.setDirectory(request.fileName.isEmpty() ? QDir::currentPath() : start.absolutePath());
  dialog.selectFile(start.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

// A message box too narrow for its title bar cuts the application's title short.
void WideEnoughForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont titleFont = box.font();
  titleFont.setBold(true);
  // The title, then room for the window manager's icon and three buttons.
  const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) * 3 / 2 + 160;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

bool QtDialogs::Confirm(QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                  QMessageBox::Yes | QMessageBox::No, parent);
  // The question keeps the platform's Latin buttons, whatever language Qt speaks.
  box.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
  box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtDialogs::Information(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, kAppTitle, text, QMessageBox::Ok, parent);
  WideEnoughForTitle(box);
  box.exec();
}

void QtDialogs::Error(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, kAppTitle, text, QMessageBox::Ok, parent);
  WideEnoughForTitle(box);
  box.exec();
}

bool QtDialogs::ChooseFont(QWidget* parent, QFont& font, QColor& color) {
  FontColorDialog dialog(font, color, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  font = dialog.currentFont();
  color = dialog.currentColor();
  return true;
}

bool QtDialogs::ChooseColor(QWidget* parent, QColor& color) {
  const QColor chosen = QColorDialog::getColor(color, parent, QStringLiteral("Цвет фона"));
  if (!chosen.isValid()) return false;
  color = chosen;
  return true;
}

std::optional<QString> QtDialogs::OpenFile(QWidget* parent, const FileDialogRequest& request) {
  return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::SaveFile(QWidget* parent, const FileDialogRequest& request) {
  return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::AskText(QWidget* parent, const QString& title, const QString& label) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setOkButtonText(QStringLiteral("Начать"));
  dialog.setCancelButtonText(QStringLiteral("Отмена"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

bool QtDialogs::Result(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Итог партии"), text, QMessageBox::Ok, parent);
  auto* never = new QCheckBox(QStringLiteral("Больше не показывать итог после победы"), &box);
  box.setCheckBox(never);
  WideEnoughForTitle(box);
  box.exec();
  return never->isChecked();
}

void QtDialogs::ShowModal(QDialog& window) { window.exec(); }

void QtDialogs::Popup(QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); }

}  // namespace orv::ui
