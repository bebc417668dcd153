#pragma once

#include <string>
#include <string_view>

namespace orv {

// Writes `bytes` to `path` (UTF-8) whole or not at all: a temporary file in the
// same folder is written, flushed, synced and closed, then renamed over the target.
// On failure the temporary file is removed, an existing target stays as it was,
// and EInOutError is thrown.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The whole file; throws EInOutError.
std::string ReadFileBytes(const std::string& path);

}  // namespace orv
