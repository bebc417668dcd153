#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv {

// Board cells, saved games and stored settings hold Windows-1251 bytes; the
// program's own texts are UTF-8. These convert between the two.

// The UTF-8 form of one Windows-1251 byte; empty for 0x98, which the code page leaves undefined.
std::string Cp1251ToUtf8(unsigned char c);
std::string Cp1251ToUtf8(std::string_view cp1251);

// The Windows-1251 byte of a Unicode code point, if the code page has one.
std::optional<unsigned char> UnicodeToCp1251(char32_t codePoint);
// The whole text in Windows-1251, or nothing when a character has no byte there
// or the UTF-8 is malformed.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);

bool IsDefinedCp1251(unsigned char c);

// The length of the well-formed UTF-8 sequence at `i` and its code point; length
// 0 when malformed (overlong forms, surrogates and code points past U+10FFFF too).
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i, char32_t& cp);

}  // namespace orv
