/*
 * Gives each running window a numbered slot, guarded by a lock, and keeps that window's game in
 * the slot's file. Claim has to come first: it takes the lock and sets m_slot, and without a claim
 * Keep, MarkOlder and Forget do nothing. After that Keep writes the game, MarkOlder renames it
 * once a keep has failed, and Forget deletes it.
 */
#include "KeptGames.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include "WideText.h"
#else
#include <sys/stat.h>
#endif

#include "AtomicFile.h"
#include "SetAside.h"
#include "Utf8Path.h"

namespace orv {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBaseName = "last-game";
constexpr const char* kExtension = ".Orv";

std::string SlotStem(int slot) {
  return slot == 1 ? std::string(kBaseName) : std::string(kBaseName) + "-" + std::to_string(slot);
}

// symlink_status does not follow links, so a dangling link still counts as present and its slot is
// not taken for a free one.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(FsPath(path), ec));
}

// When the file was last written, in the system's finest steps (std::filesystem
// gives whole seconds on MinGW, too coarse to tell two windows' closes apart).
std::int64_t ModifiedAt(const std::string& path) {
#ifdef _WIN32
  WIN32_FILE_ATTRIBUTE_DATA data{};
  const auto wide = WideFrom(path, CP_UTF8);
  if (!wide || !GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &data)) return 0;
  // Joins the two halves into one count of 100 ns steps. The other branch counts nanoseconds, but
  // results are only compared with each other.
  return (std::int64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
#else
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
#endif
}

}  // namespace

KeptGames::KeptGames(std::string folder) : m_folder(std::move(folder)) {}

std::string KeptGames::SlotPath(int slot) const { return Utf8Of(FsPath(m_folder) / FsPath(SlotStem(slot) + kExtension)); }

std::string KeptGames::OlderPath(int slot) const {
  return Utf8Of(FsPath(m_folder) / FsPath(SlotStem(slot) + ".older" + kExtension));
}

// The lock is a file of its own, so renaming or deleting the game leaves it in place.
std::string KeptGames::LockPath(int slot) const { return Utf8Of(FsPath(m_folder) / FsPath("." + SlotStem(slot) + ".lock")); }

std::string KeptGames::File() const { return Claimed() ? SlotPath(m_slot) : std::string(); }

KeptGames::Found KeptGames::Claim(bool resume) {
  Found found;
  if (m_folder.empty() || Claimed()) return found;
  std::error_code ec;
  fs::create_directories(FsPath(m_folder), ec);

  // The games of windows that are gone: their files' locks are free.
  struct Left {
    int slot;
    std::string path;
    bool older;
    FileLock lock;
  };
  // Entries hold their locks while the games are compared and moved, so another window cannot
  // claim one meanwhile.
  std::vector<Left> left;
  for (int slot = 1; slot <= kMostWindows; ++slot) {
    // When a slot has both files, the plain one is taken, as after a Keep that could not remove
    // the older one.
    const bool current = Exists(SlotPath(slot));
    if (!current && !Exists(OlderPath(slot))) continue;
    if (std::optional<FileLock> lock = FileLock::Try(LockPath(slot)))
      left.push_back({slot, current ? SlotPath(slot) : OlderPath(slot), !current, std::move(*lock)});
  }

  if (resume && !left.empty()) {
    // The strict comparison keeps the lower slot on a tie: times 5, 9, 9 give index 1. A time that
    // cannot be read counts as 0.
    std::size_t newest = 0;
    for (std::size_t i = 1; i < left.size(); ++i)
      if (ModifiedAt(left[i].path) > ModifiedAt(left[newest].path)) newest = i;
    found.game = left[newest].path;
    found.older = left[newest].older;
    for (std::size_t i = 0; i < left.size(); ++i) {
      if (i == newest) continue;
      try {
        found.setAside.push_back(SetAside(left[i].path));
      } catch (const FileError&) {
        // Left where it is: the next start finds it again.
      }
    }
    m_slot = left[newest].slot;
    m_lock = std::move(left[newest].lock);
    return found;
  }
  for (int slot = 1; slot <= kMostWindows; ++slot) {
    // A slot that still holds a game is skipped even when unlocked, because the next Keep would
    // overwrite that game.
    if (Exists(SlotPath(slot)) || Exists(OlderPath(slot))) continue;
    if (std::optional<FileLock> lock = FileLock::Try(LockPath(slot))) {
      m_slot = slot;
      m_lock = std::move(lock);
      break;
    }
  }
  return found;
}

void KeptGames::Keep(std::string_view bytes) {
  if (!Claimed()) return;
  // Write first, remove second: if the write throws, the older position is still there to resume.
  WriteFileAtomically(SlotPath(m_slot), bytes);
  std::error_code ec;
  fs::remove(FsPath(OlderPath(m_slot)), ec);
}

void KeptGames::MarkOlder() noexcept {
  if (!Claimed()) return;
  std::error_code ec;
  // After a second failed keep there is no plain file left to rename, and the older one stays as
  // it is.
  if (Exists(SlotPath(m_slot))) fs::rename(FsPath(SlotPath(m_slot)), FsPath(OlderPath(m_slot)), ec);
}

void KeptGames::Forget() noexcept {
  if (!Claimed()) return;
  std::error_code ec;
  fs::remove(FsPath(SlotPath(m_slot)), ec);
  fs::remove(FsPath(OlderPath(m_slot)), ec);
}

std::string KeptGames::SetAside(const std::string& path, std::string_view tag) const {
  const std::string stem = std::string(kBaseName) + "-" + LocalTimestamp() + (tag.empty() ? "" : "-" + std::string(tag));
  return MoveToFreeName(path, stem, kExtension);
}

std::string DefaultKeptGameFolder() {
#ifdef _WIN32
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || *local == L'\0') return {};
  return Utf8Of(fs::path(local) / "Orvenda");
#else
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored and HOME is tried instead.
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/orvenda";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.local/share/orvenda";
#endif
}

}  // namespace orv
