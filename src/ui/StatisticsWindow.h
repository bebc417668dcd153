#pragma once

#include <QDialog>

#include "IMainWindow.h"

namespace orv::ui {

// "Статистика": the player's counts and records as a table, with "Сбросить",
// which the controller asks about before anything is reset.
class StatisticsWindow : public QDialog {
  Q_OBJECT
public:
  explicit StatisticsWindow(const TextTable& table, QWidget* parent = nullptr);
  bool ResetAsked() const { return m_resetAsked; }

private:
  bool m_resetAsked = false;
};

}  // namespace orv::ui
