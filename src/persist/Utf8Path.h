#pragma once

#include <filesystem>
#include <string>

namespace orv {

// The program's paths are UTF-8 bytes; std::filesystem would read a plain string
// in the system's code page on Windows.
inline std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace orv
