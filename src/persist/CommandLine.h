#pragma once

#include <string>
#include <vector>

namespace orv {

// The saved game named on the command line. `args` are the parameters after the
// program's own path: the first 255 are joined with nothing between. On Windows
// the part after the last "\" or ":" is kept (the whole text when there is
// neither, empty when it ends with one); elsewhere the joined text is kept whole.
std::string StartFileFromArgs(const std::vector<std::string>& args);

}  // namespace orv
