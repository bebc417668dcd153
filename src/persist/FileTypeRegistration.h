#pragma once

#include <string>

#include "Registry.h"

namespace orv {

// Shown by the caller after a registration (UTF-8).
inline constexpr const char* kFileTypeRegisteredMessage =
    "Расширение *.Orv зарегестрировано в реестре Windows.";

enum class Registration {
  Present,  // ".Orv" names a program already: nothing written
  Written,  // the four values are stored: the caller shows kFileTypeRegisteredMessage
  Failed,   // they could not be stored; the next start tries again
};

// Registers ".Orv" under HKEY_CLASSES_ROOT unless its default value is already set,
// whichever program it names. `startDirUtf8` is the working directory, taken as the
// program's folder.
Registration RegisterFileType(IRegistry& reg, const std::string& startDirUtf8);

}  // namespace orv
