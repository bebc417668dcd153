/*
 * Builds the path from environment variables alone and does not touch the disk, so the folder it
 * names may not exist.
 */
#include "ResumeFile.h"

#include <cstdlib>

namespace orv {

namespace {
constexpr const char* kFileName = "last-game.Orv";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}
}  // namespace

std::string DefaultResumeFile() {
#ifdef _WIN32
  const std::string local = Env("LOCALAPPDATA");
  return local.empty() ? std::string() : local + "\\Orvenda\\" + kFileName;
#else
  const std::string dataHome = Env("XDG_DATA_HOME");
  // A relative value falls through to HOME, since it would name a different file from each working
  // folder.
  if (!dataHome.empty() && dataHome.front() == '/') return dataHome + "/orvenda/" + kFileName;
  const std::string home = Env("HOME");
  if (home.empty() || home.front() != '/') return {};
  return home + "/.local/share/orvenda/" + kFileName;
#endif
}

}  // namespace orv
