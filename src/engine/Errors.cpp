/*
 * Parses integer text and prepares the messages shown when something fails. A rejected text ends
 * in a ConvertError that quotes the entire input, blanks and sign included, in UTF-8. The full
 * stop is not part of that message; ErrorBoxText adds it separately.
 */
#include "Errors.h"

#include <cctype>
#include <limits>

#include "Cp1251.h"

namespace orv {

namespace {
std::string ConvertMessage(std::string_view textUtf8) {
  std::string message = "'";
  message.append(textUtf8).append("' is not a valid integer value");
  return message;
}
}  // namespace

ConvertError::ConvertError(std::string_view textUtf8) : OrvError(ConvertMessage(textUtf8)) {}

std::int32_t StrToInt(std::string_view cp1251) {
  // A lambda, so the text is converted only when parsing fails.
  const auto fail = [&]() -> ConvertError { return ConvertError(Cp1251ToUtf8(cp1251)); };
  std::size_t i = 0;
  while (i < cp1251.size() && cp1251[i] == ' ') ++i;
  bool negative = false;
  if (i < cp1251.size() && (cp1251[i] == '-' || cp1251[i] == '+')) negative = cp1251[i++] == '-';
  unsigned base = 10;
  if (i < cp1251.size() && cp1251[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < cp1251.size() && cp1251[i] == '0' && (cp1251[i + 1] == 'x' || cp1251[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Catches empty or blank text, a lone sign, and a bare "$" or "0x".
  if (i >= cp1251.size()) throw fail();
  std::int64_t value = 0;
  // Hexadecimal may fill all 32 bits; decimal must fit the signed range.
  const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  // Every remaining byte must be a digit, so trailing blanks are rejected too.
  for (; i < cp1251.size(); ++i) {
    const auto c = static_cast<unsigned char>(cp1251[i]);
    unsigned digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else throw fail();
    // Checking the limit after each digit keeps `value` far inside 64 bits, however long the text
    // is.
    value = value * base + digit;
    if (value > limit) throw fail();
  }
  // Hexadecimal wraps to the signed range before the sign applies: "$FFFFFFFF" gives -1 and
  // "-$FFFFFFFF" gives 1.
  if (base == 16) value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // back() needs at least one character.
  if (text.empty()) return text;
  // Unsigned, because std::isalnum is undefined for negative values other than EOF.
  const auto last = static_cast<unsigned char>(text.back());
  // A final ASCII letter or digit, or the last byte of a multi-byte (Cyrillic) letter.
  const bool letterOrDigit = std::isalnum(last) != 0 || (last >= 0x80 && text.size() >= 2 &&
      (static_cast<unsigned char>(text[text.size() - 2]) == 0xD0 || static_cast<unsigned char>(text[text.size() - 2]) == 0xD1));
  if (letterOrDigit) text += '.';
  return text;
}

}  // namespace orv
