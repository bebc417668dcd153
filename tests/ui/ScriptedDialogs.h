#pragma once

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QStringList>
#include <deque>
#include <functional>

#include "Dialogs.h"

// Answers every box and dialog from a script and records what was asked, so no
// test waits in a nested event loop.
class ScriptedDialogs : public orv::ui::IDialogs {
public:
  std::deque<bool> confirmAnswers;  // Yes/No in turn; No once they run out
  std::optional<QFont> fontChoice;  // nothing: cancel
  QColor fontColorChoice;           // with fontChoice; invalid: the colour shown
  std::optional<QColor> colorChoice;
  std::optional<QString> openChoice;
  std::optional<QString> saveChoice;
  QString popupChoice;  // objectName of the menu item to choose, also in a submenu; empty: none
  std::optional<QString> textAnswer;  // nothing: cancel
  bool resultNeverAgain = false;
  std::function<void(QDialog&)> whileModal;

  QStringList log;
  orv::ui::FileDialogRequest lastFileRequest;
  QFont lastFontShown;
  QColor lastFontColorShown;

  bool Confirm(QWidget*, const QString& question) override {
    log << "confirm:" + question;
    if (confirmAnswers.empty()) return false;
    const bool yes = confirmAnswers.front();
    confirmAnswers.pop_front();
    return yes;
  }
  void Information(QWidget*, const QString& text) override { log << "info:" + text; }
  void Error(QWidget*, const QString& text) override { log << "error:" + text; }
  bool ChooseFont(QWidget*, QFont& font, QColor& color) override {
    log << "font";
    lastFontShown = font;
    lastFontColorShown = color;
    if (!fontChoice) return false;
    font = *fontChoice;
    if (fontColorChoice.isValid()) color = fontColorChoice;
    return true;
  }
  bool ChooseColor(QWidget*, QColor& color) override {
    log << "color";
    if (!colorChoice) return false;
    color = *colorChoice;
    return true;
  }
  std::optional<QString> OpenFile(QWidget*, const orv::ui::FileDialogRequest& request) override {
    log << "open";
    lastFileRequest = request;
    return openChoice;
  }
  std::optional<QString> SaveFile(QWidget*, const orv::ui::FileDialogRequest& request) override {
    log << "save";
    lastFileRequest = request;
    return saveChoice;
  }
  std::optional<QString> AskText(QWidget*, const QString&, const QString& label) override {
    log << "ask:" + label;
    return textAnswer;
  }
  bool Result(QWidget*, const QString& text) override {
    log << "result:" + text;
    return resultNeverAgain;
  }
  void ShowModal(QDialog& window) override {
    log << "modal:" + window.objectName();
    if (whileModal) whileModal(window);
  }
  // As the menu does: the chosen item, if enabled, is triggered.
  void Popup(QMenu& menu, const QPoint&) override {
    QAction* chosen = Find(menu);
    if (chosen) chosen->trigger();
  }

  QAction* Find(QMenu& menu) {
    QAction* chosen = nullptr;
    for (QAction* action : menu.actions()) {
      log << QStringLiteral("popup:%1=%2").arg(action->objectName(), action->isEnabled() ? "on" : "off");
      if (action->objectName() == popupChoice && action->isEnabled()) chosen = action;
      if (QMenu* submenu = action->menu(); submenu && !chosen) chosen = Find(*submenu);
    }
    return chosen;
  }

  // Entries that start with the prefix.
  QStringList Entries(const QString& prefix) const {
    QStringList out;
    for (const QString& entry : log)
      if (entry.startsWith(prefix)) out << entry;
    return out;
  }
};
