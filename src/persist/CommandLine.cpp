#include "CommandLine.h"

#include <algorithm>

namespace orv {

std::string StartFileFromArgs(const std::vector<std::string>& args) {
  constexpr std::size_t kMaxParams = 255;
  std::string joined;
  const std::size_t count = std::min(args.size(), kMaxParams);
  for (std::size_t i = 0; i < count; ++i) joined += args[i];
  const std::size_t sep = joined.find_last_of("\\:");
  return sep == std::string::npos ? joined : joined.substr(sep + 1);
}

}  // namespace orv
