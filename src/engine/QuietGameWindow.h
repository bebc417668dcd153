#pragma once

#include "GameWindow.h"

namespace orv {

// A window that shows nothing and answers every question Yes: the game run
// without a display, as benchmarks and fuzzing run it.
class QuietGameWindow : public IGameWindow {
public:
  bool Confirm(const std::string&) override { return true; }
  void ShowInfo(const std::string&) override {}
  void SetGridVisible(bool) override {}
  void StopClock() override {}
  bool AutoDelLinesChecked() override { return false; }
  void SetLabel1Caption(const std::string&) override {}
  void SetLabel2Caption(const std::string&) override {}
  void SetEdit1Text(const std::string&) override {}
  void SetEdit2Text(const std::string&) override {}
  void SetScoreLabelCaption(const std::string&) override {}
  void ShowWinBox() override {}
  void BoardChanged() override {}
};

}  // namespace orv
