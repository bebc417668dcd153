#pragma once

#ifdef _WIN32

#include "Registry.h"

namespace orv {

// The Windows registry through the ANSI calls, so texts stay Windows-1251 bytes.
class WinRegistry : public IRegistry {
public:
  std::string ReadRegValue(RegRoot root, const std::string& keyPath, const std::string& name) override;
  void WriteRegValue(RegRoot root, const std::string& keyPath, const std::string& name,
                     const std::string& text) override;
};

}  // namespace orv

#endif
