#pragma once

#include <map>
#include <span>
#include <string>

#include "Registry.h"

namespace orv {

// The options of what the game offers beyond its panel (the result after a win,
// the look), kept under "SOFTWARE\Orvenda\Options" apart from the panel's
// settings. Each is one row of the table in Preferences.cpp; it is read at
// start-up and stored the moment the player changes it, so a second window's
// close cannot undo it. A value the store lacks, or holds in no form of its row,
// reads as the row's default.
class Preferences {
public:
  static constexpr const char* kKey = "SOFTWARE\\Orvenda\\Options";
  static constexpr const char* kShowResult = "ShowResult";
  static constexpr const char* kDarkTheme = "DarkTheme";

  struct Row {
    const char* name;
    const char* byDefault;
    bool (*valid)(const std::string& text);
  };
  static std::span<const Row> Rows();

  // registry: the store; none (orvenda-cli) for options kept for this run only.
  explicit Preferences(IRegistry* registry);

  void Load();
  const std::string& Text(const std::string& name) const;
  bool Flag(const std::string& name) const { return Text(name) == "+"; }
  // Stores a new value at once; the option changes for this run even when the
  // store fails, which the answer tells.
  StoreFault Set(const std::string& name, const std::string& text);
  StoreFault SetFlag(const std::string& name, bool on) { return Set(name, on ? "+" : "-"); }

private:
  IRegistry* m_registry;
  std::map<std::string, std::string> m_values;  // by name
};

}  // namespace orv
