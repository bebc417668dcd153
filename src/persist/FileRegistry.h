#pragma once

#include <string>

#include "Registry.h"

namespace orv {

// The registry kept in text files, one a root ("HKEY_CURRENT_USER.reg",
// "HKEY_CLASSES_ROOT.reg") in regedit's export format:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\SOFTWARE\Orvenda]
//   @="default value"
//   "Name"="text"
//
// The files hold Windows-1251 bytes, as the registry's texts are. Inside quotes
// "\\" stands for a backslash, "\"" for a quote and "\xHH" (two hex digits) for
// any byte below 0x20 or 0x7F, so every byte survives and no value breaks a line.
// Key names cannot hold control bytes (regedit's headers have no escapes); a write
// to such a key fails. A file without the "REGEDIT4" line counts as damaged and
// reads as empty; lines that do not parse are skipped, and dropped by the next write.
class FileRegistry : public IRegistry {
public:
  explicit FileRegistry(std::string folder);

  std::string ReadRegValue(RegRoot root, const std::string& keyPath, const std::string& name) override;
  void WriteRegValue(RegRoot root, const std::string& keyPath, const std::string& name,
                     const std::string& text) override;

  const std::string& Folder() const { return m_folder; }
  std::string FilePath(RegRoot root) const;

private:
  std::string m_folder;
};

// $XDG_CONFIG_HOME/orvenda, or ~/.config/orvenda when that is unset or not absolute.
std::string DefaultRegistryFolder();

}  // namespace orv
