#pragma once

#include "Dialogs.h"

namespace orv::ui {

// The real boxes and dialogs; each runs a nested event loop, in which timers keep ticking.
class QtDialogs final : public IDialogs {
public:
  bool Confirm(QWidget* parent, const QString& question) override;
  void Information(QWidget* parent, const QString& text) override;
  void Error(QWidget* parent, const QString& text) override;
  bool ChooseFont(QWidget* parent, QFont& font, QColor& color) override;
  bool ChooseColor(QWidget* parent, QColor& color) override;
  std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<QString> SaveFile(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label) override;
  bool Result(QWidget* parent, const QString& text) override;
  void ShowModal(QDialog& window) override;
  void Popup(QMenu& menu, const QPoint& globalPos) override;
};

}  // namespace orv::ui
