#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The temporary files a save writes beside its target: their names, and the
// removal of those that a killed save left behind.
namespace orv::tempfiles {

// ".orvenda-PID-N.tmp": short, so that a long target name cannot push it past the
// system's name limit, and unlike any name a player gives a saved game.
std::string Name(std::uint64_t pid, unsigned counter);

// The process id in a name of exactly that pattern.
bool ParseName(std::string_view name, std::uint64_t& pid);

// Removes the files of that pattern in `folder` (UTF-8, "" for the working folder)
// whose process is gone, or that nothing has written to for an hour. Failures are
// ignored: the save that calls it does not depend on it.
void RemoveStale(const std::string& folder);

}  // namespace orv::tempfiles
