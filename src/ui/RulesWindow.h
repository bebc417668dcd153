#pragma once

#include "SecondaryWindow.h"

namespace orv::ui {

class RulesWindow : public SecondaryWindow {
  Q_OBJECT
public:
  explicit RulesWindow(QWidget* parent = nullptr);
  // The rules, blanks included.
  static QStringList RulesLines();
};

}  // namespace orv::ui
