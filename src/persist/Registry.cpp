#include "Registry.h"

#ifdef _WIN32
#include "WinRegistry.h"
#else
#include "FileRegistry.h"
#endif

namespace orv {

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
