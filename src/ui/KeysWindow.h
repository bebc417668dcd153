#pragma once

#include <span>

#include "SecondaryWindow.h"

namespace orv::ui {

// "Клавиши и подсказки": every key of the main window and what the game offers
// beyond its rules, from one table (KeysWindow.cpp), with where the game is kept.
class KeysWindow : public SecondaryWindow {
  Q_OBJECT
public:
  // One line of the table: the keys and what they do; a line without keys heads
  // the lines after it.
  struct Line {
    const char* keys;
    const char* does;
  };
  static std::span<const Line> Lines();

  // keptGameFolder: where the game is kept for the next start; empty for nowhere.
  explicit KeysWindow(const QString& keptGameFolder = {}, QWidget* parent = nullptr);
};

}  // namespace orv::ui
