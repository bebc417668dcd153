#pragma once

#ifdef _WIN32

#include <optional>
#include <string>
#include <string_view>

namespace orv {

// Windows' wide characters from bytes in a code page (CP_UTF8 for the program's
// paths, 1251 for the registry's texts); nothing when the bytes do not convert.
std::optional<std::wstring> WideFrom(std::string_view text, unsigned codePage);

}  // namespace orv

#endif
