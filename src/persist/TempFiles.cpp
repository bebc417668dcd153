/*
 * Names temporary files after the process that writes them, so that a later run can tell from the
 * name alone whose they were. RemoveStale lists a folder, lets ParseName pick out names of the
 * exact pattern, and deletes a file when ProcessGone finds no such process or when its last write
 * is too old. Windows and POSIX have their own versions of the process check and the folder walk,
 * while the names are shared.
 */
#include "TempFiles.h"

#include <cerrno>
#include <charconv>
#include <ctime>
#include <limits>

#ifdef _WIN32
#include <windows.h>

#include "WideText.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orv::tempfiles {

namespace {

constexpr std::string_view kPrefix = ".orvenda-";
constexpr std::string_view kSuffix = ".tmp";
// A save rewrites its temporary file all along; one untouched this long is no save's.
constexpr std::time_t kStaleSeconds = 60 * 60;

bool ParseDigits(std::string_view digits, std::uint64_t& value) {
  // Nineteen digits stay below 2^64, about 1.8e19, so the value cannot overflow.
  if (digits.empty() || digits.size() > 19) return false;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

#ifdef _WIN32

bool ProcessGone(std::uint64_t pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // This error means that no process has the id; others, such as denied access, leave it possibly
  // running, so the file is kept.
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  // A process that has ended can still be opened while someone holds a handle to it, so its exit
  // code is checked too.
  const bool exited = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  CloseHandle(process);
  return exited;
}

std::time_t AgeOf(const FILETIME& written) {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  // Ticks are 100 ns, ten million to a second. A write time in the future gives age 0, where the
  // unsigned difference would wrap to a huge age.
  return ticks(now) > ticks(written) ? static_cast<std::time_t>((ticks(now) - ticks(written)) / 10'000'000) : 0;
}

#else

bool ProcessGone(std::uint64_t pid) {
  // A number no process id can be; cast, it would name a process group.
  if (pid > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) return true;
  // Signal 0 delivers nothing and only tests the id; EPERM means the process exists under another
  // user.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

#endif

}  // namespace

std::string Name(std::uint64_t pid, unsigned counter) {
  return std::string(kPrefix) + std::to_string(pid) + "-" + std::to_string(counter) + std::string(kSuffix);
}

bool ParseName(std::string_view name, std::uint64_t& pid) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  // The prefix and suffix cannot overlap, so the length does not wrap: ".orvenda-412-3.tmp" leaves
  // "412-3".
  name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  const auto dash = name.find('-');
  std::uint64_t counter = 0;
  // Zero is refused because kill would take it for the caller's own process group.
  return dash != std::string_view::npos && ParseDigits(name.substr(0, dash), pid) && pid != 0 &&
         ParseDigits(name.substr(dash + 1), counter);
}

#ifdef _WIN32

void RemoveStale(const std::string& folder) {
  // A folder name that does not convert has nothing of ours to remove.
  std::wstring prefix = WideFrom(folder, CP_UTF8).value_or(std::wstring());
  // A bare "C:" gets no backslash, which would change the drive's current folder into its root.
  if (!prefix.empty() && prefix.back() != L'\\' && prefix.back() != L'/' && prefix.back() != L':') prefix += L'\\';
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((prefix + L".orvenda-*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    // Our names are plain ASCII; anything else is not ours.
    std::string name;
    for (const wchar_t* c = found.cFileName; *c != L'\0'; ++c) name.push_back(*c < 0x80 ? static_cast<char>(*c) : '?');
    std::uint64_t pid = 0;
    if (!ParseName(name, pid)) continue;
    if (ProcessGone(pid) || AgeOf(found.ftLastWriteTime) > kStaleSeconds)
      DeleteFileW((prefix + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

#else

void RemoveStale(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    std::uint64_t pid = 0;
    if (!ParseName(entry->d_name, pid)) continue;
    struct stat st {};
    // Symbolic links are not followed, so they fail the regular file test and stay.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // Age is the second test because a new process may have taken over a dead one's id.
    if (ProcessGone(pid) || now - st.st_mtime > kStaleSeconds) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

#endif

}  // namespace orv::tempfiles
