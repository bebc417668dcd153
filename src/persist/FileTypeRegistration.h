#pragma once

#include <string>

#include "Registry.h"

namespace orv {

// Shown by the caller after a registration (UTF-8).
inline constexpr const char* kFileTypeRegisteredMessage =
    "Расширение *.Orv зарегестрировано в реестре Windows.";

// Registers ".Orv" under HKEY_CLASSES_ROOT unless its default value is already set,
// whichever program it names. `startDirUtf8` is the working directory, taken as the
// program's folder. True when the four values were written (whatever the writes
// achieved): the caller then shows kFileTypeRegisteredMessage.
bool RegisterFileType(IRegistry& reg, const std::string& startDirUtf8);

}  // namespace orv
