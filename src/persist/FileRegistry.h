#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
// to such a key fails. A file without the "REGEDIT4" line, or larger than
// kMaxFileBytes, is no store: it is moved aside (TakeSetAside names where) and the
// store starts empty; lines that do not parse are skipped, and dropped by the next
// write. A file that is a symbolic link is read and written through to its target.
//
// Each file is read once, at its first use; writes wait for Flush, which merges
// them into the file as it is on disk then, so values another copy of the program
// stored meanwhile stay. Flush never writes a file larger than kMaxFileBytes. An
// empty folder is no store: reads give "", Flush fails.
class FileRegistry : public IRegistry {
public:
  // No store of a few settings grows this big; reading a larger one at every start
  // would only hold the game up.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  explicit FileRegistry(std::string folder);
  ~FileRegistry() override;
  FileRegistry(FileRegistry&&) noexcept;
  FileRegistry& operator=(FileRegistry&&) noexcept;

  std::string ReadRegValue(RegRoot root, const std::string& keyPath, const std::string& name) override;
  void WriteRegValue(RegRoot root, const std::string& keyPath, const std::string& name,
                     const std::string& text) override;
  StoreFault Flush() override;
  // Under the same lock as Flush, over the file as it is on disk then; this root's
  // pending writes are flushed with it.
  StoreFault Update(RegRoot root, const std::string& keyPath, const std::vector<std::string>& names,
                    const std::function<void(Values&)>& change) override;
  // The folder, or a note that there is none.
  std::string Location(RegRoot root, const std::string& keyPath) const override;
  std::vector<std::string> TakeSetAside() override;

  const std::string& Folder() const { return m_folder; }
  std::string FilePath(RegRoot root) const;

private:
  struct Cache;
  class Edit;
  Cache& CacheOf(RegRoot root);
  // `edit`, when given, changes the file as read under the lock, after this run's writes.
  StoreFault FlushRoot(RegRoot root, const Edit* edit = nullptr);

  std::string m_folder;
  std::unique_ptr<Cache> m_caches[2];
  bool m_writeRefused = false;
  std::vector<std::string> m_setAside;
};

// $XDG_CONFIG_HOME/orvenda, or ~/.config/orvenda when that is unset or not absolute;
// empty when there is no absolute home folder either.
std::string DefaultRegistryFolder();

}  // namespace orv
