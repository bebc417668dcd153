/*
 * Declares a secondary window whose memo lines can be read without an instance.
 */
#pragma once

#include "SecondaryWindow.h"

namespace orv::ui {

class TPicture;

class TAboutBox : public TSecondaryWindow {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* parent = nullptr);
  static QStringList MemoLines();
};

}  // namespace orv::ui
