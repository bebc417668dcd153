/*
 * Declares a secondary window whose text lines can be read without an instance.
 */
#pragma once

#include "SecondaryWindow.h"

namespace orv::ui {

class Picture;

class AboutWindow : public SecondaryWindow {
  Q_OBJECT
public:
  explicit AboutWindow(QWidget* parent = nullptr);
  static QStringList TextLines();
};

}  // namespace orv::ui
