/*
 * Renames a file within its own folder under the first free name, and turns a failed rename into
 * an exception; the time functions supply text for such names.
 */
#include "SetAside.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "FileError.h"
#include "Utf8Path.h"

namespace orv {

namespace fs = std::filesystem;

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

std::string LocalTimestamp() {
  const std::tm local = LocalNow();
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
  return text;
}

std::string MoveToFreeName(const std::string& path, const std::string& stem, const std::string& extension) {
  const fs::path from = FsPath(path);
  // Stem "a" with ".x" tries a.x, a-2.x and so on to a-99.x; when all are taken, EEXIST is thrown.
  for (int n = 1; n < 100; ++n) {
    const fs::path to = from.parent_path() / FsPath(stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension);
    std::error_code ec;
    // Looks at the link itself, so a dangling link also counts as taken; on POSIX the rename would
    // replace it.
    if (fs::exists(fs::symlink_status(to, ec))) continue;
    fs::rename(from, to, ec);
    if (!ec) return Utf8Of(to);
#ifdef _WIN32
    if (ec.category() == std::system_category()) throw InOutErrorFromWin32(static_cast<unsigned long>(ec.value()));
#endif
    throw InOutErrorFromErrno(ec.value(), path);
  }
  throw InOutErrorFromErrno(EEXIST, path);
}

}  // namespace orv
