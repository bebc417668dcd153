#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FileError.h"

namespace orv {

// How a save's temporary file is made: unnamed until it is complete where the
// system allows it (Linux), or named from the start, as elsewhere.
enum class TempKind { Unnamed, Named };

// Writes `bytes` to `path` (UTF-8) whole or not at all: a temporary file in the
// target's folder is written, flushed, synced and closed, then renamed over the
// target. A symbolic link is followed to the file it names, which keeps its
// permissions and, where allowed, its owner. A target that is there but is no
// regular file (a pipe, a device) is refused with FileRefused and left alone.
// Temporary files that killed saves left in that folder are removed first. On
// failure the temporary file is removed, an existing target stays as it was, and
// FileError is thrown.
void WriteFileAtomically(const std::string& path, std::string_view bytes, TempKind kind = TempKind::Unnamed);

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which ends the
// program without a word; ignored, the write fails and reports "Disk full".
// Every program that saves calls this once at start.
void IgnoreFileSizeSignal();

// A file's bytes, read whole. The buffer is not cleared before the read: for a
// large saved game that would cost about as much as the read itself.
class FileBytes {
public:
  FileBytes() = default;
  explicit FileBytes(std::string_view bytes);

  std::string_view View() const { return {m_data.get(), m_size}; }

private:
  friend FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes);

  // Room for `capacity` bytes in all, the bytes so far kept.
  void Reserve(std::size_t capacity);
  std::size_t Capacity() const { return m_capacity; }
  bool Full() const { return m_size == m_capacity; }
  std::size_t Room() const { return m_capacity - m_size; }
  char* End() { return m_data.get() + m_size; }
  void Grow(std::size_t added) { m_size += added; }

  std::unique_ptr<char[]> m_data;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

// A file that ReadFileBytes turns down before reading any of it.
class FileRefused : public FileError {
public:
  enum class Reason { NotRegular, TooLarge };
  FileRefused(Reason reason, int errorCode);
  Reason Why() const { return m_reason; }

private:
  Reason m_reason;
};

// The whole file; throws FileError. Only a regular file of at most `maxBytes`
// bytes is read: a pipe, a device or a larger file is refused with FileRefused
// without waiting on it and in constant memory.
FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes = SIZE_MAX);

}  // namespace orv
