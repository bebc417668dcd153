#pragma once

#include <string>
#include <vector>

#include "GameWindow.h"

namespace orv::test {

// Answers Yes, keeps the texts the controls would show and logs each call.
class FakeGameWindow : public IGameWindow {
public:
  bool Confirm(const std::string& question) override { return Log("Confirm " + question), true; }
  void ShowInfo(const std::string& text) override { Log("ShowInfo " + text); }
  void SetGridVisible(bool visible) override { Log(visible ? "GridVisible" : "GridHidden"); }
  void StopClock() override { Log("StopClock"); }
  bool AutoDelLinesChecked() override { return false; }
  void SetLabel1Caption(const std::string& text) override { label1 = text; Log("Label1 " + text); }
  void SetLabel2Caption(const std::string& text) override { label2 = text; Log("Label2 " + text); }
  void SetEdit1Text(const std::string& text) override { edit1 = text; Log("Edit1 " + text); }
  void SetEdit2Text(const std::string& text) override { edit2 = text; Log("Edit2 " + text); }
  void SetScoreLabelCaption(const std::string& text) override { score = text; Log("Score " + text); }
  void ShowWinBox() override { Log("WinBox"); }
  void BoardChanged() override { Log("BoardChanged"); }

  std::string label1, label2, edit1, edit2, score;
  std::vector<std::string> calls;

private:
  void Log(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace orv::test
