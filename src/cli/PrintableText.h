#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace orv {

// `text` made fit for one line of orvenda-cli's output: valid UTF-8 stays as it
// is, Cyrillic included, but each byte of a malformed sequence, of a control
// character (line breaks included) and the backslash itself is written "\xHH",
// as `show` writes cells, so every line is valid UTF-8 and no text breaks it.
std::string Printable(std::string_view text);

// Each line of `text` as its own printed line after `prefix`.
void PrintLines(std::ostream& out, const std::string& prefix, const std::string& text);

}  // namespace orv
