#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orv {

// A failure that reaches the player as the error box's text (UTF-8).
class OrvError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The failed decimal conversion: "'%s' is not a valid integer value".
class ConvertError : public OrvError {
public:
  explicit ConvertError(std::string_view textUtf8);
};

// Decimal text to a signed 32-bit integer, as the runtime's conversion accepts it:
// optional blanks before, an optional sign, decimal digits, or "$"/"0x" hexadecimal.
// Throws ConvertError with the text (converted from Windows-1251 for the message).
std::int32_t StrToInt(std::string_view cp1251);

// The error box's text: a full stop is added after a final letter or digit.
std::string ErrorBoxText(std::string_view message);

}  // namespace orv
