#pragma once

#include <string>

namespace orv {

// What the game needs of its main window. Texts are UTF-8.
class IGameWindow {
public:
  virtual ~IGameWindow() = default;

  // The confirmation box (question icon, Yes and No, caption "Confirm"); true for Yes.
  virtual bool Confirm(const std::string& question) = 0;
  // The plain information box.
  virtual void ShowInfo(const std::string& text) = 0;

  virtual void SetGridVisible(bool visible) = 0;
  virtual void StopClock() = 0;
  virtual bool AutoDelLinesChecked() = 0;

  // Setting a text a control already shows does nothing; a different text in
  // Edit2 runs the removal-symbol check before returning.
  virtual void SetFillCountText(const std::string& text) = 0;
  virtual void SetCellsLeftText(const std::string& text) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetRemovalSymbolText(const std::string& text) = 0;
  virtual void SetScoreText(const std::string& text) = 0;

  // The congratulations window, modal; returns when the player closed it.
  virtual void ShowCongratulations() = 0;

  // Cells or the row count changed; the board view repaints.
  virtual void BoardChanged() = 0;
};

}  // namespace orv
