#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

#include "GameController.h"

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace orv::ui {

class IDialogs;

// An action of the whole window: its keys act wherever the focus is in it.
QAction* AddWindowAction(QWidget& window, const QString& text, const QList<QKeySequence>& keys, const char* name);

// The board's context menu, one table of items in BoardMenu.cpp: each item's
// text, keys and the control it reports. Its items act through their keys also
// while the menu is closed; their handlers look at the board themselves.
class BoardMenu {
public:
  BoardMenu(QWidget& window, std::function<void(Control)> report);

  // Opens the menu at `globalPos` with fill more, undo and redo enabled as given;
  // the chosen item has run when this returns. Enabled again afterwards, for the keys.
  void Open(IDialogs& dialogs, const QPoint& globalPos, bool fillMore, bool undo, bool redo);
  void ShowDarkTheme(bool dark);

private:
  QMenu* m_menu = nullptr;
  QAction* m_fillMore = nullptr;
  QAction* m_undo = nullptr;
  QAction* m_redo = nullptr;
  QAction* m_darkTheme = nullptr;
};

}  // namespace orv::ui
