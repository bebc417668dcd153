#ifdef _WIN32

#include "WinRegistry.h"

#include <cstring>
#include <string_view>
#include <vector>

#include <windows.h>

#include "Cp1251.h"
#include "WideText.h"

namespace orv {

namespace {

// The program's texts are Windows-1251 whatever the system's ANSI code page is,
// so the wide calls with this code page stand in for the ANSI ones.
constexpr UINT kCodePage = 1251;
// What a read of 256 bytes can hold: the text and its terminating zero.
constexpr std::size_t kValueBuffer = 256;

HKEY RootKey(RegRoot root) {
  return root == RegRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT;
}

std::wstring Wide(std::string_view text) { return WideFrom(text, kCodePage).value_or(std::wstring()); }

std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(kCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(kCodePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

// Key paths and value names are C strings to the registry: they end at a zero byte.
std::wstring WideName(const std::string& s) { return Wide(std::string_view(s.c_str())); }

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}  // namespace

std::string WinRegistry::ReadRegValue(RegRoot root, const std::string& keyPath,
                                      const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(RootKey(root), WideName(keyPath).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  const std::wstring valueName = WideName(name);
  std::vector<BYTE> data;
  DWORD type = REG_NONE;
  DWORD size = 0;
  LONG rc;
  // Another program may grow the value between the two calls.
  do {
    rc = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS) break;
    data.resize(size);
    rc = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, data.data(), &size);
  } while (rc == ERROR_MORE_DATA);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return {};
  data.resize(size);

  // The bytes the ANSI query would give: texts in the code page, other types as stored.
  std::string bytes;
  if (IsText(type)) {
    std::wstring wide(data.size() / sizeof(wchar_t), L'\0');
    if (!wide.empty()) std::memcpy(wide.data(), data.data(), wide.size() * sizeof(wchar_t));
    bytes = Narrow(wide);
  } else {
    bytes.assign(data.begin(), data.end());
  }
  // A value that needs more than the 256 bytes fails the query and reads as empty.
  if (bytes.empty() || bytes.size() > kValueBuffer) return {};
  // size - 1 bytes: a string loses its terminating zero, or its last character
  // when it was stored without one.
  bytes.pop_back();
  return bytes;
}

void WinRegistry::WriteRegValue(RegRoot root, const std::string& keyPath, const std::string& name,
                                const std::string& text) {
  HKEY key = nullptr;
  wchar_t noClass[] = L"";
  if (RegCreateKeyExW(RootKey(root), WideName(keyPath).c_str(), 0, noClass, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    m_writeFailed = true;
    return;
  }
  // The text and its terminating zero.
  const std::wstring data = Wide(text) + L'\0';
  if (RegSetValueExW(key, WideName(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                     static_cast<DWORD>(data.size() * sizeof(wchar_t))) != ERROR_SUCCESS)
    m_writeFailed = true;
  RegCloseKey(key);
}

StoreFault WinRegistry::Flush() {
  const StoreFault fault = m_writeFailed ? StoreFault::Unwritable : StoreFault::None;
  m_writeFailed = false;
  return fault;
}

std::string WinRegistry::Location(RegRoot root, const std::string& keyPath) const {
  return std::string(RootName(root)) + "\\" + Cp1251ToUtf8(keyPath);
}

}  // namespace orv

#endif
