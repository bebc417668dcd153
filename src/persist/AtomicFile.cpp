#include "AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "FileError.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orv {

namespace {

std::atomic<unsigned> g_tempCounter{0};

#ifdef _WIN32

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) throw FileError("Invalid filename", ERROR_INVALID_NAME);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

[[noreturn]] void ThrowLast() { throw InOutErrorFromWin32(GetLastError()); }

class Handle {
public:
  explicit Handle(HANDLE h) : m_h(h) {}
  ~Handle() { if (m_h != INVALID_HANDLE_VALUE) CloseHandle(m_h); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE Get() const { return m_h; }
  // Closing is a step that can fail (a delayed write error), so it is checked.
  bool Close() {
    const BOOL ok = CloseHandle(m_h);
    m_h = INVALID_HANDLE_VALUE;
    return ok != 0;
  }

private:
  HANDLE m_h;
};

void WriteAll(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr)) ThrowLast();
    if (written == 0) throw InOutErrorFromWin32(ERROR_DISK_FULL);
    bytes.remove_prefix(written);
  }
}

#else

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

class Fd {
public:
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() { if (m_fd >= 0) ::close(m_fd); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return m_fd; }
  // close() can report a write that failed late (NFS, quotas), so its result counts.
  int Close() {
    const int rc = ::close(m_fd);
    m_fd = -1;
    return rc;
  }

private:
  int m_fd;
};

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw InOutErrorFromErrno(errno, path);
    }
    if (n == 0) throw InOutErrorFromErrno(ENOSPC, path);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A short name in the target's folder (a long target name plus a suffix could pass
// the name limit) that no other writer picks at the same time; O_EXCL settles the rest.
std::string TempNameFor(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  return prefix + ".orvenda-" + std::to_string(::getpid()) + "-" +
         std::to_string(g_tempCounter.fetch_add(1)) + ".tmp";
}

#endif

}  // namespace

FileBytes::FileBytes(std::string_view bytes) {
  Reserve(bytes.size());
  if (!bytes.empty()) std::memcpy(m_data.get(), bytes.data(), bytes.size());
  m_size = bytes.size();
}

void FileBytes::Reserve(std::size_t capacity) {
  if (capacity <= m_capacity) return;
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  if (m_size != 0) std::memcpy(grown.get(), m_data.get(), m_size);
  m_data = std::move(grown);
  m_capacity = capacity;
}

#ifdef _WIN32

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) throw InOutErrorFromWin32(ERROR_PATH_NOT_FOUND);
  const std::wstring target = Wide(path);
  std::wstring temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  const auto slash = target.find_last_of(L"\\/:");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = folder + L".orvenda-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(g_tempCounter.fetch_add(1)) + L".tmp";
    h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) ThrowLast();
  }
  if (h == INVALID_HANDLE_VALUE) ThrowLast();
  Handle file(h);
  try {
    WriteAll(file.Get(), bytes);
    if (!FlushFileBuffers(file.Get())) ThrowLast();
    if (!file.Close()) ThrowLast();
    if (!MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      ThrowLast();
  } catch (...) {
    if (file.Get() != INVALID_HANDLE_VALUE) file.Close();
    DeleteFileW(temp.c_str());
    throw;
  }
}

FileBytes ReadFileBytes(const std::string& path) {
  Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) ThrowLast();
  LARGE_INTEGER size{};
  const std::size_t expected =
      GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0 ? static_cast<std::size_t>(size.QuadPart) : 0;
  FileBytes out;
  out.Reserve(expected + 1);
  for (;;) {
    if (out.Full()) out.Reserve(2 * out.Capacity());
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(out.Room(), 1u << 30));
    if (!ReadFile(file.Get(), out.End(), chunk, &got, nullptr)) ThrowLast();
    if (got == 0) break;
    out.Grow(got);
  }
  return out;
}

#else

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) throw InOutErrorFromErrno(ENOTDIR, path);
  // Replacing a file that may not be written would succeed through rename();
  // refuse it as opening it for writing would.
  struct stat old {};
  const bool targetExists = ::stat(path.c_str(), &old) == 0;
  if (targetExists && S_ISDIR(old.st_mode)) throw InOutErrorFromErrno(EISDIR, path);
  if (targetExists && ::access(path.c_str(), W_OK) != 0) throw InOutErrorFromErrno(errno, path);

  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TempNameFor(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) throw InOutErrorFromErrno(errno, path);
  }
  if (fd < 0) throw InOutErrorFromErrno(EEXIST, path);

  Fd file(fd);
  try {
    // A replaced file keeps its permissions.
    if (targetExists && ::fchmod(file.Get(), old.st_mode & 07777) != 0)
      throw InOutErrorFromErrno(errno, path);
    WriteAll(file.Get(), bytes, path);
    if (::fsync(file.Get()) != 0) throw InOutErrorFromErrno(errno, path);
    if (file.Close() != 0) throw InOutErrorFromErrno(errno, path);
    if (::rename(temp.c_str(), path.c_str()) != 0) throw InOutErrorFromErrno(errno, path);
  } catch (...) {
    if (file.Get() >= 0) file.Close();
    ::unlink(temp.c_str());
    throw;
  }

  // The rename is durable only once the folder is synced; the new file is in
  // place already, so a failure here is no reason to report the write as failed.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

FileBytes ReadFileBytes(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) throw InOutErrorFromErrno(errno, path);
  Fd file(fd);

  struct stat st {};
  if (::fstat(file.Get(), &st) != 0) throw InOutErrorFromErrno(errno, path);
  if (S_ISDIR(st.st_mode)) throw InOutErrorFromErrno(EISDIR, path);

  // One byte more than the size sees the end at once.
  FileBytes out;
  out.Reserve(S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
  for (;;) {
    if (out.Full()) out.Reserve(2 * out.Capacity());
    const ssize_t n = ::read(file.Get(), out.End(), out.Room());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw InOutErrorFromErrno(errno, path);
    }
    if (n == 0) break;
    out.Grow(static_cast<std::size_t>(n));
  }
  return out;
}

#endif

}  // namespace orv
