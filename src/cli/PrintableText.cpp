#include "PrintableText.h"

#include <cstdio>

#include "Cp1251.h"

namespace orv {

namespace {

// Characters that end or garble a line: C0 and C1 controls, DEL, the Unicode line
// and paragraph separators; and the backslash, so that "\xHH" reads one way only.
bool Escaped(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || cp == '\\';
}

void AppendHex(std::string& out, char byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(byte));
  out += hex;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t length = Utf8SequenceAt(text, i, cp);
    if (length == 0 || Escaped(cp)) {
      // Byte by byte: what follows a malformed lead is judged on its own.
      const std::size_t bytes = length == 0 ? 1 : length;
      for (std::size_t k = 0; k < bytes; ++k) AppendHex(out, text[i + k]);
      i += bytes;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

void PrintLines(std::ostream& out, const std::string& prefix, const std::string& text) {
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out << prefix << Printable(text.substr(start, end - start)) << '\n';
  out << prefix << Printable(text.substr(start)) << '\n';
}

}  // namespace orv
