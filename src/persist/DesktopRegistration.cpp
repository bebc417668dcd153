/*
 * Ties the saved-game file type to this program for the current user, by writing a MIME package
 * and a desktop entry under the data home and then running the tools that rebuild the desktop's
 * databases. The folders come from the environment and the program's path from /proc; an empty
 * value for either makes the registration give up before it writes. Whether to register at all is
 * a separate question that RegisterWithDesktop does not ask itself. On Windows nothing is
 * registered.
 */
#include "DesktopRegistration.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "AtomicFile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace orv {

namespace fs = std::filesystem;

// The type named here has to equal desktop::kMimeType, which the desktop entry lists, or the files
// would not lead to the program.
const char* const desktop::kMimePackage =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-orvenda-saved-game">
    <comment>Orvenda saved game</comment>
    <comment xml:lang="ru">Сохранённая игра «Орвенда»</comment>
    <generic-icon name="org.orvenda.Orvenda"/>
    <glob pattern="*.Orv" case-sensitive="true"/>
    <glob pattern="*.orv"/>
  </mime-type>
</mime-info>
)";

namespace {

std::vector<std::string> SplitPaths(const std::string& list) {
  std::vector<std::string> paths;
  std::size_t start = 0;
  // A list ending in a colon brings `start` to size(), where substr still works and gives an empty
  // part. Empty parts are dropped: "/a::/b:" gives "/a" and "/b".
  while (start <= list.size()) {
    const std::size_t colon = list.find(':', start);
    const std::string part = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!part.empty()) paths.push_back(part);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return paths;
}

#ifndef _WIN32
// The Exec key's quoting: the path in double quotes, with the characters that
// stay special inside them escaped; then the escapes of every string value, which
// a reader undoes first (so each of those backslashes is doubled again); and %,
// which would start a field code, doubled.
std::string QuotedForExec(const std::string& program) {
  std::string quoted = "\"";
  for (char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  // The second pass runs over the output of the first, so the order matters: a$b becomes a\$b and
  // then a\\$b, and a backslash in the path ends up as four.
  std::string value;
  for (char c : quoted) {
    switch (c) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\t': value += "\\t"; break;
      case '\r': value += "\\r"; break;
      case '%': value += "%%"; break;
      default: value += c;
    }
  }
  return value;
}

std::string DesktopEntry(const std::string& program) {
  // The %f stands outside the quoted program, so its percent sign stays single and is replaced by
  // the file to open. NoDisplay keeps the entry out of the menus while it still serves the file
  // type.
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Орвенда\n"
         "GenericName=Number Puzzle\n"
         "GenericName[ru]=Числовая головоломка\n"
         "Exec=" + QuotedForExec(program) + " %f\n"
         "Icon=" + std::string(desktop::kAppId) + "\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "Categories=Game;LogicGame;\n"
         "MimeType=" + std::string(desktop::kMimeType) + ";\n";
}

bool WriteQuietly(const fs::path& path, const std::string& text) {
  std::error_code ec;
  // An error here is not looked at, because the write below fails if the folder is missing.
  fs::create_directories(path.parent_path(), ec);
  try {
    WriteFileAtomically(path.string(), text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Runs a database tool if it is installed; its output and failure do not matter.
void RunQuietly(const char* tool, const std::string& folder) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The folder is passed as one argument with no shell between, so spaces in it need no quoting.
  char* argv[] = {const_cast<char*>(tool), const_cast<char*>(folder.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, tool, &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    // Waits for the tool to end, so the call blocks that long and leaves no zombie process.
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}
#endif

}  // namespace

DesktopDirs DesktopDirsFromEnvironment() {
  DesktopDirs dirs;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A variable set to an empty string counts as unset. With neither variable usable dataHome stays
  // empty, which RegisterWithDesktop turns down.
  if (dataHome && *dataHome) dirs.dataHome = dataHome;
  else if (home && *home) dirs.dataHome = std::string(home) + "/.local/share";
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  dirs.dataDirs = SplitPaths(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
  return dirs;
}

bool RegisterWithDesktop(const std::string& program, const DesktopDirs& dirs) {
#ifdef _WIN32
  (void)program;
  (void)dirs;
  return false;
#else
  if (program.empty() || dirs.dataHome.empty()) return false;
  const std::string package = std::string(desktop::kAppId) + ".xml";
  for (const std::string& dir : dirs.dataDirs) {
    std::error_code ec;
    // A package already in one of the shared data folders makes a copy for this user needless, so
    // nothing is written. With the error code given, a folder that cannot be examined counts as
    // not having it instead of throwing.
    if (fs::exists(fs::path(dir) / "mime" / "packages" / package, ec)) return false;
  }
  const fs::path home(dirs.dataHome);
  const bool wroteMime = WriteQuietly(home / "mime" / "packages" / package, desktop::kMimePackage);
  const bool wroteEntry =
      WriteQuietly(home / "applications" / (std::string(desktop::kAppId) + ".desktop"), DesktopEntry(program));
  // Each tool runs only after its file is written, since it builds its database from the files in
  // that folder.
  if (wroteMime) RunQuietly("update-mime-database", (home / "mime").string());
  if (wroteEntry) RunQuietly("update-desktop-database", (home / "applications").string());
  // One file written is enough for true; the two are independent of each other.
  return wroteMime || wroteEntry;
#endif
}

bool RunsFromBuildTree(const std::string& program) {
  if (program.empty()) return false;
  const fs::path self(program);
  // Looks in the program's folder and each one above it: /w/build/bin/app finds the cache file in
  // /w/build on the second step. A relative path ends at an empty parent, an absolute one at the
  // root, which is its own parent and needs the break.
  for (fs::path dir = self.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    std::error_code ec;
    if (fs::exists(dir / "CMakeCache.txt", ec)) return true;
    if (dir == dir.parent_path()) break;
  }
  return false;
}

bool DesktopRegistrationWanted(const std::string& program) {
  const char* asked = std::getenv(kRegisterFromBuildVariable);
  // Outside a build tree the variable is not consulted; inside one only the exact text "1" allows
  // registration. An empty path passes here but is refused by RegisterWithDesktop.
  return !RunsFromBuildTree(program) || (asked && std::string(asked) == "1");
}

std::string RunningProgramPath() {
#ifdef _WIN32
  return {};
#else
  std::error_code ec;
  // The link names the running executable however it was started, unlike argv[0]. If it cannot be
  // read the result is empty, and no registration follows from it.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
#endif
}

}  // namespace orv
