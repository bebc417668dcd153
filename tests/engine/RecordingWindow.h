#pragma once

#include <string>
#include <vector>

#include "GameWindow.h"

namespace orv::test {

// Keeps what the controls would show and the order of every call, so a test
// can check both the end state and the sequence of window operations.
class RecordingWindow : public IGameWindow {
public:
  bool Confirm(const std::string& question) override {
    Log("Confirm " + question);
    return answerYes;
  }
  void ShowInfo(const std::string& text) override { Log("Info " + text); }
  void SetGridVisible(bool visible) override {
    gridVisible = visible;
    Log(visible ? "GridShown" : "GridHidden");
  }
  void StopClock() override {
    clockRunning = false;
    Log("StopClock");
  }
  bool AutoDelLinesChecked() override {
    ++autoDelReads;
    return autoDel;
  }
  void SetFillCountText(const std::string& text) override { Set(label1, "FillCount", text); }
  void SetCellsLeftText(const std::string& text) override { Set(label2, "CellsLeft", text); }
  void SetStatusText(const std::string& text) override { Set(edit1, "StatusLine", text); }
  void SetRemovalSymbolText(const std::string& text) override { Set(edit2, "RemovalSymbol", text); }
  void SetScoreText(const std::string& text) override { Set(score, "Score", text); }
  void ShowCongratulations() override {
    // What the status controls show while the window is open.
    Log("WinBox Edit1=" + edit1 + " Label2=" + label2 + " ScoreLabel=" + score);
  }
  void BoardChanged() override { Log("BoardChanged"); }

  void Clear() { calls.clear(); }
  bool Called(const std::string& call) const {
    for (const auto& c : calls)
      if (c == call) return true;
    return false;
  }
  // Index of the first call that starts with `prefix`, or -1.
  int IndexOf(const std::string& prefix) const {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }

  bool answerYes = true;
  bool autoDel = true;
  int autoDelReads = 0;
  bool gridVisible = true;
  bool clockRunning = true;
  std::string label1, label2, edit1, edit2, score;
  std::vector<std::string> calls;

private:
  void Log(std::string call) { calls.push_back(std::move(call)); }
  void Set(std::string& control, const char* name, const std::string& text) {
    control = text;
    Log(std::string(name) + " " + text);
  }
};

}  // namespace orv::test
