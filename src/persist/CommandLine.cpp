#include "CommandLine.h"

#include <algorithm>
#include <string_view>

namespace orv {

namespace {

// On Windows "\" ends a folder and ":" a drive, and only the name after them is
// kept. Elsewhere both are ordinary characters of a file's name, and the desktop
// passes a whole path, which stays whole.
#ifdef _WIN32
constexpr std::string_view kFolderEnds = "\\:";
#else
constexpr std::string_view kFolderEnds;
#endif

}  // namespace

std::string StartFileFromArgs(const std::vector<std::string>& args) {
  constexpr std::size_t kMaxParams = 255;
  std::string joined;
  const std::size_t count = std::min(args.size(), kMaxParams);
  for (std::size_t i = 0; i < count; ++i) joined += args[i];
  const std::size_t sep = joined.find_last_of(kFolderEnds);
  return sep == std::string::npos ? joined : joined.substr(sep + 1);
}

}  // namespace orv
