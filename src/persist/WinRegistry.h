#pragma once

#ifdef _WIN32

#include "Registry.h"

namespace orv {

// The Windows registry. It behaves as the ANSI calls do on a Russian system:
// texts are Windows-1251 bytes here and Cyrillic in the registry, whatever the
// system's own code page.
class WinRegistry : public IRegistry {
public:
  std::string ReadRegValue(RegRoot root, const std::string& keyPath, const std::string& name) override;
  void WriteRegValue(RegRoot root, const std::string& keyPath, const std::string& name,
                     const std::string& text) override;
  // Each write goes to the registry at once; this tells whether all since the last call did.
  StoreFault Flush() override;
  // "HKEY_CURRENT_USER\SOFTWARE\Orvenda" and the like.
  std::string Location(RegRoot root, const std::string& keyPath) const override;

private:
  bool m_writeFailed = false;
};

}  // namespace orv

#endif
