/*
 * Writes the registry keys that tie the .Orv extension to Orvenda.exe in the start folder, unless
 * the extension already reads back a default value. The folder arrives as UTF-8 and is first
 * converted to Windows-1251, one character at a time; the writes then end in a single Flush, whose
 * result decides the outcome.
 */
#include "FileTypeRegistration.h"

#include <string_view>

#include "Cp1251.h"

namespace orv {

namespace {

// Like the system's ANSI conversion: a character the code page lacks, or a broken
// UTF-8 sequence, becomes "?".
std::string ToCp1251Lossy(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80            ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 1;
    const auto one = i + length <= utf8.size() ? Utf8ToCp1251(utf8.substr(i, length)) : std::nullopt;
    if (one && one->size() == 1) {
      out += *one;
      i += length;
      continue;
    }
    // One "?" for the whole sequence: its continuation bytes go with it.
    out.push_back('?');
    ++i;
    // For the bytes E6 97 A5 both trailing bytes are skipped; for E6 41 the loop stops at 41, so
    // the letter A survives.
    for (std::size_t k = 1; k < length && i < utf8.size() && (utf8[i] & 0xC0) == 0x80; ++k) ++i;
  }
  return out;
}

}  // namespace

Registration RegisterFileType(IRegistry& reg, const std::string& startDirUtf8) {
  constexpr RegRoot root = RegRoot::ClassesRoot;
  if (!reg.ReadRegValue(root, ".Orv", "").empty()) return Registration::Present;

  const std::string dir = ToCp1251Lossy(startDirUtf8);
  reg.WriteRegValue(root, ".Orv", "", "Orv_auto_file");
  reg.WriteRegValue(root, "Orv_auto_file", "", ToCp1251Lossy("Файл с сохранением"));
  reg.WriteRegValue(root, "Orv_auto_file\\DefaultIcon", "", dir + "\\Orvenda.exe,0");
  reg.WriteRegValue(root, "Orv_auto_file\\shell\\open\\command", "",
                    "\"" + dir + "\\Orvenda.exe\" %1");
  // WriteRegValue returns nothing, so a failed write can show only here.
  return reg.Flush() == StoreFault::None ? Registration::Written : Registration::Failed;
}

}  // namespace orv
