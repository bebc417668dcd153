#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QWidget;

namespace orv::ui {

struct FileDialogRequest {
  QString nameFilter;     // Qt's form: "Сохранения игры (*.Orv)"
  QString fileName;       // the name or full path the dialog starts with
  QString defaultSuffix;  // "Orv"
};

// Every modal box, dialog, window and menu the main window opens goes through
// this, so tests can answer them without a nested event loop.
class IDialogs {
public:
  virtual ~IDialogs() = default;

  // Question icon, Yes and No, caption "Confirm", Yes the default, Escape = No.
  virtual bool Confirm(QWidget* parent, const QString& question) = 0;
  // The application title as caption, one OK button, no icon.
  virtual void Information(QWidget* parent, const QString& text) = 0;
  // The application title as caption, error icon.
  virtual void Error(QWidget* parent, const QString& text) = 0;

  // True when the player confirmed; the values are changed only then. The font
  // comes with the colour of the board's digits.
  virtual bool ChooseFont(QWidget* parent, QFont& font, QColor& color) = 0;
  virtual bool ChooseColor(QWidget* parent, QColor& color) = 0;
  // The chosen absolute path, or nothing on cancel.
  virtual std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& request) = 0;
  virtual std::optional<QString> SaveFile(QWidget* parent, const FileDialogRequest& request) = 0;

  // A line of text typed for `label`, or nothing on cancel.
  virtual std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label) = 0;
  // The result after a win, with a box to tick against seeing it again: true when ticked.
  virtual bool Result(QWidget* parent, const QString& text) = 0;

  // Shows a window modally and returns when it has been closed.
  virtual void ShowModal(QDialog& window) = 0;
  // Opens a context menu and returns when it closes; the action chosen, if any,
  // has been triggered.
  virtual void Popup(QMenu& menu, const QPoint& globalPos) = 0;
};

}  // namespace orv::ui
