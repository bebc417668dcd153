#include "AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include "TempFiles.h"

#include "FileError.h"

#ifdef _WIN32
#include <windows.h>

#include "WideText.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orv {

namespace {

std::atomic<unsigned> g_tempCounter{0};

// A buffer bound one byte past `maxBytes`: filling it shows the file is too large.
std::size_t ReadCeiling(std::size_t maxBytes) { return maxBytes < SIZE_MAX ? maxBytes + 1 : SIZE_MAX; }

#ifdef _WIN32

std::wstring Wide(const std::string& utf8) {
  auto wide = WideFrom(utf8, CP_UTF8);
  if (!wide) throw FileError("Invalid filename", ERROR_INVALID_NAME);
  return std::move(*wide);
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

std::string FolderPrefixOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save lands in: `path` itself, or the end of its chain of symbolic
// links, as editors save; replacing the link would leave its target stale. A
// dangling link names the file to create.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n < 0) throw InOutErrorFromErrno(errno, path);
    if (static_cast<std::size_t>(n) == sizeof target) throw InOutErrorFromErrno(ENAMETOOLONG, path);
    const std::string link(target, static_cast<std::size_t>(n));
    path = link.front() == '/' ? link : FolderPrefixOf(path) + link;
  }
  throw InOutErrorFromErrno(ELOOP, path);
}

// The temporary file of one save. Unnamed (O_TMPFILE) while it is written, so a
// save killed half way leaves nothing behind; it gets a name only when complete.
class TempFile {
public:
  TempFile(const std::string& target, TempKind kind) : m_target(target) {
    if (kind == TempKind::Unnamed && OpenUnnamed()) return;
    OpenNamed();
  }
  ~TempFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_name.empty()) ::unlink(m_name.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Descriptor() const { return m_fd; }
  bool Unnamed() const { return m_name.empty(); }

  // Gives an unnamed file its name; false when the system cannot.
  bool Link() {
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      const std::string name = NextName();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
          (errno == ENOENT && ::linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
        m_name = name;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }
  // The file, complete and closed, replaces the target.
  void Commit() {
    const int rc = ::close(m_fd);  // close() can report a write that failed late (NFS, quotas)
    m_fd = -1;
    if (rc != 0) throw InOutErrorFromErrno(errno, m_target);
    if (::rename(m_name.c_str(), m_target.c_str()) != 0) throw InOutErrorFromErrno(errno, m_target);
    m_name.clear();
  }

private:
  std::string NextName() const {
    return FolderPrefixOf(m_target) + tempfiles::Name(static_cast<std::uint64_t>(::getpid()), g_tempCounter.fetch_add(1));
  }
  bool OpenUnnamed() {
    m_fd = ::open(FolderOf(m_target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0) return true;
    // File systems without O_TMPFILE, and kernels that predate it, say so thus.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
    throw InOutErrorFromErrno(errno, m_target);
  }
  void OpenNamed() {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      const std::string name = NextName();
      m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (m_fd >= 0) {
        m_name = name;
        return;
      }
      if (errno != EEXIST && errno != EINTR) throw InOutErrorFromErrno(errno, m_target);
    }
    throw InOutErrorFromErrno(EEXIST, m_target);
  }

  std::string m_target;
  std::string m_name;
  int m_fd = -1;
};

// A replaced file keeps its permissions, and its owner and group where this
// process may set them.
void KeepModeAndOwner(int fd, const struct stat& old, const std::string& path) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // EINVAL: an owner that this user namespace cannot name.
    if (errno != EPERM && errno != EINVAL) throw InOutErrorFromErrno(errno, path);
    (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  // After fchown, which may clear the set-id bits.
  if (::fchmod(fd, old.st_mode & 07777) != 0) throw InOutErrorFromErrno(errno, path);
}

void FillTemp(int fd, std::string_view bytes, const struct stat* old, const std::string& path) {
  if (old != nullptr) KeepModeAndOwner(fd, *old, path);
  WriteAll(fd, bytes, path);
  if (::fsync(fd) != 0) throw InOutErrorFromErrno(errno, path);
}

#endif

}  // namespace

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

FileRefused::FileRefused(Reason reason, int errorCode)
    : FileError(reason == Reason::TooLarge ? "File too large" : "Not a regular file", errorCode),
      m_reason(reason) {}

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

void WriteFileAtomically(const std::string& path, std::string_view bytes, TempKind) {
  if (path.empty()) throw InOutErrorFromWin32(ERROR_PATH_NOT_FOUND);
  if (path.find('\0') != std::string::npos) throw InvalidFilenameError();
  const std::wstring target = Wide(path);
  std::wstring temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  const auto slash = target.find_last_of(L"\\/:");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  // Windows has no unnamed file to link later: what a killed save leaves is removed here.
  const auto folderEnd = path.find_last_of("\\/:");
  tempfiles::RemoveStale(folderEnd == std::string::npos ? std::string() : path.substr(0, folderEnd + 1));
  for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    const std::string name = tempfiles::Name(GetCurrentProcessId(), g_tempCounter.fetch_add(1));
    temp = folder + std::wstring(name.begin(), name.end());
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

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  if (path.find('\0') != std::string::npos) throw InvalidFilenameError();
  Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) ThrowLast();
  // Pipes and character devices (CON, NUL, COM1) could block or never end.
  if (GetFileType(file.Get()) != FILE_TYPE_DISK)
    throw FileRefused(FileRefused::Reason::NotRegular, ERROR_INVALID_FUNCTION);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) ThrowLast();
  if (static_cast<unsigned long long>(size.QuadPart) > maxBytes)
    throw FileRefused(FileRefused::Reason::TooLarge, ERROR_FILE_TOO_LARGE);
  const std::size_t ceiling = ReadCeiling(maxBytes);
  FileBytes out;
  out.Reserve(std::min(static_cast<std::size_t>(size.QuadPart) + 1, ceiling));
  for (;;) {
    if (out.Full()) {
      // The file grew after its size was taken.
      if (out.Capacity() >= ceiling) throw FileRefused(FileRefused::Reason::TooLarge, ERROR_FILE_TOO_LARGE);
      out.Reserve(std::min(2 * out.Capacity(), ceiling));
    }
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(out.Room(), 1u << 30));
    if (!ReadFile(file.Get(), out.End(), chunk, &got, nullptr)) ThrowLast();
    if (got == 0) break;
    out.Grow(got);
  }
  return out;
}

#else

void WriteFileAtomically(const std::string& path, std::string_view bytes, TempKind kind) {
  if (path.empty()) throw InOutErrorFromErrno(ENOTDIR, path);
  if (path.find('\0') != std::string::npos) throw InvalidFilenameError();
  const std::string target = FollowLinks(path);
  // Replacing a file that may not be written would succeed through rename();
  // refuse it as opening it for writing would.
  struct stat old {};
  const bool targetExists = ::stat(target.c_str(), &old) == 0;
  if (targetExists && S_ISDIR(old.st_mode)) throw InOutErrorFromErrno(EISDIR, path);
  // A rename would put a file in place of the pipe or device.
  if (targetExists && !S_ISREG(old.st_mode)) throw FileRefused(FileRefused::Reason::NotRegular, EINVAL);
  if (targetExists && ::access(target.c_str(), W_OK) != 0) throw InOutErrorFromErrno(errno, path);

  tempfiles::RemoveStale(FolderOf(target));
  std::optional<TempFile> temp(std::in_place, target, kind);
  FillTemp(temp->Descriptor(), bytes, targetExists ? &old : nullptr, path);
  if (temp->Unnamed() && !temp->Link()) {
    // Written but not linkable (no /proc): write it again under a name.
    temp.emplace(target, TempKind::Named);
    FillTemp(temp->Descriptor(), bytes, targetExists ? &old : nullptr, path);
  }
  temp->Commit();

  // The rename is durable only once the folder is synced; the new file is in
  // place already, so a failure here is no reason to report the write as failed.
  const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  if (path.find('\0') != std::string::npos) throw InvalidFilenameError();
  // Opening a FIFO waits for a writer unless it is opened without blocking; a
  // regular file reads the same either way.
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) throw InOutErrorFromErrno(errno, path);
  Fd file(fd);

  struct stat st {};
  if (::fstat(file.Get(), &st) != 0) throw InOutErrorFromErrno(errno, path);
  if (S_ISDIR(st.st_mode)) throw InOutErrorFromErrno(EISDIR, path);
  if (!S_ISREG(st.st_mode)) throw FileRefused(FileRefused::Reason::NotRegular, EINVAL);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    throw FileRefused(FileRefused::Reason::TooLarge, EFBIG);

  // One byte more than the size sees the end at once.
  const std::size_t ceiling = ReadCeiling(maxBytes);
  FileBytes out;
  out.Reserve(std::min(static_cast<std::size_t>(st.st_size) + 1, ceiling));
  for (;;) {
    if (out.Full()) {
      // The file grew after its size was taken.
      if (out.Capacity() >= ceiling) throw FileRefused(FileRefused::Reason::TooLarge, EFBIG);
      out.Reserve(std::min(2 * out.Capacity(), ceiling));
    }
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
