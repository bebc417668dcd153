#pragma once

#include "SecondaryWindow.h"

class QPushButton;

namespace orv::ui {

class CongratulationsWindow : public SecondaryWindow {
  Q_OBJECT
public:
  explicit CongratulationsWindow(QWidget* parent = nullptr);
  QPushButton* closeButton() const { return m_close; }
  void SetLook(const WindowLook& look) override;

private:
  QPushButton* m_close;
};

}  // namespace orv::ui
