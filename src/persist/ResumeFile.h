#pragma once

#include <string>

namespace orv {

// Where the window keeps the game it closed on, for the next start:
// $XDG_DATA_HOME/orvenda/last-game.Orv (~/.local/share when unset), or
// %LOCALAPPDATA%\Orvenda\last-game.Orv on Windows. Empty when neither is known.
std::string DefaultResumeFile();

}  // namespace orv
