/*
 * Builds a multi-value update from a store's own read, write and flush, and picks the store that
 * fits the platform.
 */
#include "Registry.h"

#ifdef _WIN32
#include "WinRegistry.h"
#else
#include "FileRegistry.h"
#endif

namespace orv {

// Each read goes to the store itself, as the Windows registry's do.
StoreFault IRegistry::Update(RegRoot root, const std::string& keyPath, const std::vector<std::string>& names,
                             const std::function<void(Values&)>& change) {
  Values values;
  for (const std::string& name : names) values[name] = ReadRegValue(root, keyPath, name);
  Values changed = values;
  change(changed);
  // Only differing values are written. A name added by the callback compares against "", so it is
  // written only with text; an erased name is left alone.
  for (const auto& [name, text] : changed)
    if (values[name] != text) WriteRegValue(root, keyPath, name, text);
  return Flush();
}

const char* RootName(RegRoot root) {
  return root == RegRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_CLASSES_ROOT";
}

std::unique_ptr<IRegistry> OpenSystemRegistry() {
#ifdef _WIN32
  return std::make_unique<WinRegistry>();
#else
  return std::make_unique<FileRegistry>(DefaultRegistryFolder());
#endif
}

}  // namespace orv
