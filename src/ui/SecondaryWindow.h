#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace orv::ui {

struct WindowLook;

// The common frame of the about, rules and congratulations windows: fixed size,
// only a close button in the title bar, centred on the screen, shown modally.
class SecondaryWindow : public QDialog {
  Q_OBJECT
public:
  SecondaryWindow(const QString& objectName, const QString& caption, QSize clientSize,
                   QWidget* parent = nullptr);
  // The main window's theme, taken before each showing.
  virtual void SetLook(const WindowLook& look);

protected:
  void showEvent(QShowEvent* event) override;
};

// A read-only text on dark grey in bold silver, with a vertical scroll bar.
QPlainTextEdit* MakeTextPanel(const QStringList& lines, QWidget* parent);
// That look for another kind of text panel.
void SetTextPanelLook(QWidget& panel);

}  // namespace orv::ui
