#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv {

enum class RegRoot { CurrentUser, ClassesRoot };

// Why values written since the last Flush did not stick.
enum class StoreFault {
  None,        // all stored
  Unwritable,  // the store may not be written (or there is none)
  DiskFull,
  TooLarge,    // the store would grow past what it can read back
};

// The two registry operations everything goes through, with the registry's rules:
// reading gives "" on any failure, writing creates missing keys, neither throws.
// A store may hold written values back until Flush, which says whether they stuck.
class IRegistry {
public:
  virtual ~IRegistry() = default;
  // Key paths, names and texts are Windows-1251 bytes; an empty name is the key's default value.
  virtual std::string ReadRegValue(RegRoot root, const std::string& keyPath, const std::string& name) = 0;
  virtual void WriteRegValue(RegRoot root, const std::string& keyPath, const std::string& name,
                             const std::string& text) = 0;
  // Stores what was written since the last Flush, and says why any of it was not.
  virtual StoreFault Flush() = 0;
  // Where a key is kept, for a message that it cannot be written (UTF-8).
  virtual std::string Location(RegRoot root, const std::string& keyPath) const = 0;
  // Store files that did not read as a store and were moved aside, each named
  // once: the names they were moved to (UTF-8).
  virtual std::vector<std::string> TakeSetAside() { return {}; }

  // Values of one key by name; a value the store lacks is "".
  using Values = std::map<std::string, std::string>;
  // Reads `names` of one key as the store holds them now, lets `change` change
  // them, writes back what changed and flushes: a count two running copies of the
  // program both add to loses neither's step. A store that another copy may write
  // meanwhile keeps it out for the whole update. Values that `change` leaves
  // empty are written empty.
  virtual StoreFault Update(RegRoot root, const std::string& keyPath, const std::vector<std::string>& names,
                            const std::function<void(Values&)>& change);
};

// The registry of this system: the Windows registry on Windows; elsewhere a
// FileRegistry in $XDG_CONFIG_HOME/orvenda (~/.config/orvenda when unset).
std::unique_ptr<IRegistry> OpenSystemRegistry();

// The root's name as regedit writes it: "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT".
const char* RootName(RegRoot root);

}  // namespace orv
