/*
 * Stands in for a real window, so code that drives an IGameWindow can be tested without a screen.
 * Each text setter stores the latest text in its field and appends an entry to calls, so a test
 * can check the final state or the exact order.
 */
#pragma once

#include <string>
#include <vector>

#include "GameWindow.h"

namespace orv::test {

// Answers Yes, keeps the texts the controls would show and logs each call.
class FakeGameWindow : public IGameWindow {
public:
  // The comma runs Log first and then yields true.
  bool Confirm(const std::string& question) override { return Log("Confirm " + question), true; }
  void ShowInfo(const std::string& text) override { Log("ShowInfo " + text); }
  void SetGridVisible(bool visible) override { Log(visible ? "GridVisible" : "GridHidden"); }
  void StopClock() override { Log("StopClock"); }
  // Leaves no entry in calls, so an expected sequence must not list it.
  bool AutoDelLinesChecked() override { return false; }
  void SetFillCountText(const std::string& text) override { label1 = text; Log("Label1 " + text); }
  void SetCellsLeftText(const std::string& text) override { label2 = text; Log("Label2 " + text); }
  void SetStatusText(const std::string& text) override { edit1 = text; Log("Edit1 " + text); }
  void SetRemovalSymbolText(const std::string& text) override { edit2 = text; Log("Edit2 " + text); }
  void SetScoreText(const std::string& text) override { score = text; Log("Score " + text); }
  void ShowCongratulations() override { Log("CongratulationsWindow"); }
  void BoardChanged() override { Log("BoardChanged"); }

  std::string label1, label2, edit1, edit2, score;
  std::vector<std::string> calls;

private:
  void Log(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace orv::test
