/*
 * Builds the board's context menu from one table and turns each triggered action into a call of
 * the report function with the item's control. The constructor walks the table once; the actions
 * belong to the window and the menu merely shows them. Open sets the state of three items for the
 * time of the popup. These and the theme item are found again by object name, so the names in the
 * table and in the lookups must agree.
 */
#include "BoardMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "Dialogs.h"

namespace orv::ui {
namespace {

// The board's menu, in its order; each item reports its control. Items that
// name a submenu go into it, in their order.
struct BoardMenuItem {
  const char* name;
  // UTF-8 text. What follows a tab is shown in the shortcut column but makes no key.
  const char* text;
  // Each of them triggers the action; an empty list leaves it without a key.
  QList<QKeySequence> keys;
  Control control;
  bool separatorBefore = false;
  // Null puts the item into the menu itself. Items of a submenu must stand together: an item
  // outside ends it, and a later one would open a second submenu.
  const char* submenu = nullptr;
  bool checkable = false;  // shows an option's state
};
constexpr const char* kNewGameMenu = "Новая игра";
const BoardMenuItem kBoardMenu[] = {
    {"FillMoreAction", "Заполнить еще", {QKeySequence(Qt::Key_F)}, Control::FillMoreItem},
    {"WinHintAction", "Подсказка к победе", {QKeySequence(Qt::CTRL | Qt::Key_H)}, Control::WinHintItem},
    {"UndoAction", "Отменить ход", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, Control::UndoItem, true},
    {"RedoAction", "Повторить ход", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
     Control::RedoItem},
    {"HintAction", "Подсказка", {QKeySequence(Qt::Key_H)}, Control::HintItem},
    // "Новая"'s own key stays with the button; the item shows it.
    {"ClassicGameAction", "Классическая\tCtrl+N", {}, Control::ClassicGameItem, false, kNewGameMenu},
    {"RandomGameAction", "Случайная", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}, Control::RandomGameItem, false,
     kNewGameMenu},
    {"DailyGameAction", "Игра дня", {QKeySequence(Qt::CTRL | Qt::Key_D)}, Control::DailyGameItem, false, kNewGameMenu},
    {"NumberedGameAction", "По номеру…", {QKeySequence(Qt::CTRL | Qt::Key_G)}, Control::NumberedGameItem, false,
     kNewGameMenu},
    {"RestartAction", "Начать заново", {QKeySequence(Qt::CTRL | Qt::Key_R)}, Control::RestartItem, true, kNewGameMenu},
    {"StatisticsAction", "Статистика", {QKeySequence(Qt::CTRL | Qt::Key_T)}, Control::StatisticsItem},
    {"DarkThemeAction", "Тёмная тема", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)}, Control::DarkThemeItem, true,
     nullptr, true},
    {"KeysAction", "Клавиши и подсказки", {QKeySequence(Qt::SHIFT | Qt::Key_F1)}, Control::KeysItem},
};

}  // namespace

QAction* AddWindowAction(QWidget& window, const QString& text, const QList<QKeySequence>& keys, const char* name) {
  auto* action = new QAction(text, &window);
  action->setObjectName(QLatin1String(name));
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  // A QAction's shortcut works through the widgets the action was added to, so this ties it to the
  // window as well as to the menu.
  window.addAction(action);
  return action;
}

BoardMenu::BoardMenu(QWidget& window, std::function<void(Control)> report) {
  m_menu = new QMenu(&window);
  m_menu->setObjectName(QStringLiteral("BoardMenu"));
  QMenu* submenu = nullptr;  // the one the last item went into
  for (const BoardMenuItem& item : kBoardMenu) {
    QMenu* menu = m_menu;
    // The first item with a submenu adds a separator and creates it, and the next ones reuse it.
    // "Статистика" has none, so it adds the closing separator and resets the pointer.
    if (item.submenu) {
      if (!submenu) {
        m_menu->addSeparator();
        submenu = m_menu->addMenu(QString::fromUtf8(item.submenu));
        submenu->menuAction()->setObjectName(QStringLiteral("NewGameMenu"));
      }
      menu = submenu;
    } else if (submenu) {
      m_menu->addSeparator();
      submenu = nullptr;
    }
    // Goes into the menu chosen above, so the one before "Начать заново" stands inside the
    // submenu.
    if (item.separatorBefore) menu->addSeparator();
    QAction* action = AddWindowAction(window, QString::fromUtf8(item.text), item.keys, item.name);
    action->setShortcutVisibleInContextMenu(true);
    action->setCheckable(item.checkable);
    menu->addAction(action);
    // The connection copies the function and the control, and ends when the menu is destroyed.
    QObject::connect(action, &QAction::triggered, m_menu, [report, control = item.control] { report(control); });
  }
  // Found because AddWindowAction made them named children of the window. A name changed in the
  // table alone would leave a null pointer here, which Open and ShowDarkTheme use unchecked.
  m_fillMore = window.findChild<QAction*>(QStringLiteral("FillMoreAction"));
  m_undo = window.findChild<QAction*>(QStringLiteral("UndoAction"));
  m_redo = window.findChild<QAction*>(QStringLiteral("RedoAction"));
  m_darkTheme = window.findChild<QAction*>(QStringLiteral("DarkThemeAction"));
}

void BoardMenu::Open(IDialogs& dialogs, const QPoint& globalPos, bool fillMore, bool undo, bool redo) {
  m_fillMore->setEnabled(fillMore);
  m_undo->setEnabled(undo);
  m_redo->setEnabled(redo);
  // The chosen item runs through the same connection as its key.
  dialogs.Popup(*m_menu, globalPos);
  // A disabled action does not answer its shortcut, so an undo left disabled here would ignore its
  // key until a later popup.
  m_fillMore->setEnabled(true);
  m_undo->setEnabled(true);
  m_redo->setEnabled(true);
}

// setChecked does not emit triggered, so showing the state reports no control.
void BoardMenu::ShowDarkTheme(bool dark) { m_darkTheme->setChecked(dark); }

}  // namespace orv::ui
