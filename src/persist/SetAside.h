#pragma once

#include <ctime>
#include <string>

namespace orv {

// The local date and time now.
std::tm LocalNow();

// The local date and time as "2026-12-16-201530", for names of files set aside.
std::string LocalTimestamp();

// Renames `path` to `stem` + `extension` in the same folder, or to the first of
// stem-2, stem-3, ... that is free; a symbolic link is moved itself, its target
// left alone. Returns the new path (UTF-8); throws FileError.
std::string MoveToFreeName(const std::string& path, const std::string& stem, const std::string& extension);

}  // namespace orv
