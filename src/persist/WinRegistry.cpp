#ifdef _WIN32

#include "WinRegistry.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace orv {

namespace {
HKEY RootKey(RegRoot root) {
  return root == RegRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT;
}
}  // namespace

std::string WinRegistry::ReadRegValue(RegRoot root, const std::string& keyPath,
                                      const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(RootKey(root), keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  // A value that needs more than the 256 bytes fails the query and reads as empty.
  char buffer[256];
  DWORD size = sizeof buffer;
  const LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || size == 0 || size > sizeof buffer) return {};
  return std::string(buffer, size - 1);
}

void WinRegistry::WriteRegValue(RegRoot root, const std::string& keyPath, const std::string& name,
                                const std::string& text) {
  HKEY key = nullptr;
  char noClass[] = "";
  if (RegCreateKeyExA(RootKey(root), keyPath.c_str(), 0, noClass, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  // The text and its terminating zero; the outcome is not looked at.
  RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
}

}  // namespace orv

#endif
