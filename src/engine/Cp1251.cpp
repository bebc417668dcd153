/*
 * Converts text between Windows-1251 bytes and UTF-8, with a Unicode code point as the step
 * between. Outward, a byte is mapped to its code point and then encoded; inward, a sequence is
 * validated and decoded, then mapped back to a byte. The two directions treat failure differently:
 * an undefined byte is dropped from the output, while one malformed or unmappable character
 * rejects the whole text.
 */
#include "Cp1251.h"

#include <array>

namespace orv {

namespace {

// Code points of 0x80..0xBF; 0 marks 0x98, which the code page leaves undefined.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// The top 64 bytes follow Unicode order from U+0410, so an offset serves: 0xE0 gives U+0430.
// Callers must filter out 0x98 first, since its table entry 0 would come out as a NUL character.
char32_t CodePointOf(unsigned char c) {
  if (c < 0x80) return c;
  if (c >= 0xC0) return 0x0410 + (c - 0xC0);
  return kHigh[c - 0x80];
}

// Three bytes are enough, as the highest code point in the table is U+2122. U+0410 becomes 0xD0
// 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// `i` must be below s.size(), because the lead byte is read unchecked. On a return of 0, `cp` may
// hold a partial value, so test the length first.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  cp = lead & (0x7F >> length);
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The lead byte alone can't rule these out: E0 80 80 decodes to 0, below `min`, and F4 90 80 80
  // to 0x110000.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

bool IsDefinedCp1251(unsigned char c) { return c != 0x98; }

std::string Cp1251ToUtf8(unsigned char c) {
  std::string out;
  if (IsDefinedCp1251(c)) AppendUtf8(out, CodePointOf(c));
  return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) {
    const auto b = static_cast<unsigned char>(c);
    if (IsDefinedCp1251(b)) AppendUtf8(out, CodePointOf(b));
  }
  return out;
}

std::optional<unsigned char> UnicodeToCp1251(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
  if (codePoint >= 0x0410 && codePoint <= 0x044F) return static_cast<unsigned char>(0xC0 + (codePoint - 0x0410));
  for (std::size_t k = 0; k < kHigh.size(); ++k)
    if (kHigh[k] != 0 && kHigh[k] == codePoint) return static_cast<unsigned char>(0x80 + k);
  return std::nullopt;
}

std::optional<std::string> Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // The step is the decoded length, so `i` stays on the start of a sequence.
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = Utf8SequenceAt(utf8, i, cp);
    if (length == 0) return std::nullopt;
    const auto b = UnicodeToCp1251(cp);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
    i += length;
  }
  return out;
}

}  // namespace orv
