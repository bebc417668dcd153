#pragma once

#include "SecondaryWindow.h"

class QPushButton;

namespace orv::ui {

class TWinBox : public TSecondaryWindow {
  Q_OBJECT
public:
  explicit TWinBox(QWidget* parent = nullptr);
  QPushButton* closeButton() const { return m_close; }

private:
  QPushButton* m_close;
};

}  // namespace orv::ui
