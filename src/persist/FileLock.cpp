/*
 * Implements the lock twice, over LockFileEx on Windows and flock elsewhere, with the same flow:
 * open or create the file, take the lock, and keep the handle or descriptor in the object. Closing
 * it gives the lock up, so Release, the destructor and move assignment need no separate unlock.
 * The lock file itself stays on disk.
 */
#include "FileLock.h"

#include <utility>

#ifdef _WIN32
#include <windows.h>

#include "WideText.h"
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace orv {

#ifdef _WIN32

namespace {

HANDLE OpenLockFile(const std::string& path) {
  const auto wide = WideFrom(path, CP_UTF8);
  if (!wide) return INVALID_HANDLE_VALUE;
  // Full sharing lets other holders open the file too, so they meet at LockFileEx, where they can
  // wait, instead of failing here.
  return CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool LockHandle(HANDLE h, bool wait) {
  OVERLAPPED at{};
  const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  return LockFileEx(h, flags, 0, 1, 0, &at) != 0;
}

}  // namespace

FileLock FileLock::Wait(const std::string& path) {
  FileLock lock;
  HANDLE h = OpenLockFile(path);
  // INVALID_HANDLE_VALUE is not null, so it must not reach m_handle: Held would then report a
  // lock.
  if (h == INVALID_HANDLE_VALUE) return lock;
  if (!LockHandle(h, true)) {
    CloseHandle(h);
    return lock;
  }
  lock.m_handle = h;
  return lock;
}

std::optional<FileLock> FileLock::Try(const std::string& path) {
  HANDLE h = OpenLockFile(path);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  if (!LockHandle(h, false)) {
    CloseHandle(h);
    return std::nullopt;
  }
  FileLock lock;
  lock.m_handle = h;
  return lock;
}

bool FileLock::Held() const { return m_handle != nullptr; }

void FileLock::Release() noexcept {
  if (m_handle != nullptr) CloseHandle(static_cast<HANDLE>(m_handle));
  m_handle = nullptr;
}

FileLock::FileLock(FileLock&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    m_handle = std::exchange(other.m_handle, nullptr);
  }
  return *this;
}

#else

namespace {

int LockedFd(const std::string& path, bool wait) {
  // O_CLOEXEC keeps the descriptor out of programs started by exec, which could otherwise hold the
  // lock after this object has closed its own.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  int rc;
  // A signal can interrupt a waiting flock, so EINTR tries again; with LOCK_NB a lock held
  // elsewhere fails at once and ends the loop.
  do rc = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

FileLock FileLock::Wait(const std::string& path) {
  FileLock lock;
  lock.m_fd = LockedFd(path, true);
  return lock;
}

std::optional<FileLock> FileLock::Try(const std::string& path) {
  FileLock lock;
  lock.m_fd = LockedFd(path, false);
  if (lock.m_fd < 0) return std::nullopt;
  return lock;
}

bool FileLock::Held() const { return m_fd >= 0; }

void FileLock::Release() noexcept {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

FileLock::FileLock(FileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

#endif

FileLock::~FileLock() { Release(); }

}  // namespace orv
