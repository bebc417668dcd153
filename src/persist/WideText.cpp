/*
 * Converts in two passes, the first measuring the result and the second filling a string of that
 * size.
 */
#ifdef _WIN32

#include "WideText.h"

#include <windows.h>

namespace orv {

std::optional<std::wstring> WideFrom(std::string_view text, unsigned codePage) {
  // The system call fails on a zero length, which would make empty text look unconvertible.
  if (text.empty()) return std::wstring();
  const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

}  // namespace orv

#endif
