#pragma once

#include <string>
#include <vector>

namespace orv {

// The freedesktop side of registering the saved-game type: the user's own MIME
// package and desktop entry, for a game that was not installed system-wide.
namespace desktop {
inline constexpr const char* kAppId = "org.orvenda.Orvenda";
inline constexpr const char* kMimeType = "application/x-orvenda-saved-game";
// The MIME package, the same as the one a system-wide install puts in place.
extern const char* const kMimePackage;
}  // namespace desktop

struct DesktopDirs {
  std::string dataHome;               // $XDG_DATA_HOME, else ~/.local/share
  std::vector<std::string> dataDirs;  // $XDG_DATA_DIRS, else /usr/local/share and /usr/share
};
DesktopDirs DesktopDirsFromEnvironment();

// Writes dataHome/mime/packages/<id>.xml and dataHome/applications/<id>.desktop
// (opening saved games with `program`; hidden from menus, it only serves the
// association), then refreshes the MIME and desktop
// databases where their tools exist. Does nothing when a data dir already holds
// the MIME package (a system-wide install). Silent on failure. True when it wrote.
bool RegisterWithDesktop(const std::string& program, const DesktopDirs& dirs);

// The running program's own path; empty when it cannot be told.
std::string RunningProgramPath();

// The environment variable that asks for the registration from a build tree.
inline constexpr const char* kRegisterFromBuildVariable = "ORVENDA_REGISTER_DESKTOP";

// True when `program` lies in a CMake build folder (CMakeCache.txt in its folder
// or any folder above it).
bool RunsFromBuildTree(const std::string& program);

// An installed program registers itself; one in a build tree only when
// ORVENDA_REGISTER_DESKTOP=1, lest the association point into a build.
bool DesktopRegistrationWanted(const std::string& program);

}  // namespace orv
