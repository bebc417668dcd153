#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "BoardLayout.h"
#include "GameController.h"
#include "TextWindow.h"

namespace orv::test {

// The controller over the text window, started as the program starts it.
struct Harness {
  Harness() {
    window.Attach(controller);
    controller.StartUp("", {});
  }

  Game& Game() { return controller.Game(); }
  GameState& State() { return controller.Game().State(); }

  // Lines the window printed since the last call.
  std::string Printed() {
    std::string text = out.str();
    out.str("");
    return text;
  }

  void NewGameAnswered(bool yes) {
    window.AnswerConfirm(yes);
    controller.NewGame();
  }

  // Lays a one-pair board and removes the pair: the last numbers in play.
  void Win() {
    Lay(Game(), {"X X X X 5 5 X X X"});
    controller.OnCellSelected(4, 0);
    controller.OnCellSelected(5, 0);
  }

  // Runs the automatic zoom's timer until it stops; the positions after each tick.
  std::vector<int> DriveAutoZoom(int maxTicks = 1000) {
    std::vector<int> positions;
    while (window.AutoZoomRunning() && static_cast<int>(positions.size()) < maxTicks) {
      controller.OnAutoZoomTick();
      positions.push_back(window.ZoomPosition());
    }
    return positions;
  }

  std::ostringstream out;
  TextWindow window{out};
  GameController controller{window};
};

class ControllerTest : public ::testing::Test, protected Harness {};

}  // namespace orv::test
