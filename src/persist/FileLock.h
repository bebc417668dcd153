#pragma once

#include <optional>
#include <string>

namespace orv {

// An exclusive lock on a small file of its own (created when missing), held
// until the object goes. Copies of the program, and two owners in one program,
// exclude each other; the system drops the lock of a program that dies.
class FileLock {
public:
  // Waits until the lock is free. Without a lock (the file cannot be made) the
  // object holds nothing: callers that only serialise go ahead all the same.
  static FileLock Wait(const std::string& path);
  // The lock at once, or nothing when another holder has it or it cannot be made.
  static std::optional<FileLock> Try(const std::string& path);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool Held() const;

private:
  FileLock() = default;
  void Release() noexcept;

#ifdef _WIN32
  void* m_handle = nullptr;
#else
  int m_fd = -1;
#endif
};

}  // namespace orv
