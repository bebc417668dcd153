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
  void SetFillCountText(const std::string&) override {}
  void SetCellsLeftText(const std::string&) override {}
  void SetStatusText(const std::string&) override {}
  void SetRemovalSymbolText(const std::string&) override {}
  void SetScoreText(const std::string&) override {}
  void ShowCongratulations() override {}
  void BoardChanged() override {}
};

}  // namespace orv
