#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orv {

// Writes `bytes` to `path` (UTF-8) whole or not at all: a temporary file in the
// same folder is written, flushed, synced and closed, then renamed over the target.
// On failure the temporary file is removed, an existing target stays as it was,
// and FileError is thrown.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// A file's bytes, read whole. The buffer is not cleared before the read: for a
// large saved game that would cost about as much as the read itself.
class FileBytes {
public:
  FileBytes() = default;
  explicit FileBytes(std::string_view bytes);

  std::string_view View() const { return {m_data.get(), m_size}; }

private:
  friend FileBytes ReadFileBytes(const std::string& path);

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

// The whole file; throws FileError.
FileBytes ReadFileBytes(const std::string& path);

}  // namespace orv
