#pragma once

#include "SecondaryWindow.h"

namespace orv::ui {

class THelpBox : public TSecondaryWindow {
  Q_OBJECT
public:
  explicit THelpBox(QWidget* parent = nullptr);
  // The rules, blanks included.
  static QStringList RulesLines();
};

}  // namespace orv::ui
