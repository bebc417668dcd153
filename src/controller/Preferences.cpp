/*
 * Keeps the options as text by name, each checked by its row's `valid` function. The constructor
 * sets the defaults, Load replaces those with a usable stored value, and Set changes memory first
 * and then the store.
 */
#include "Preferences.h"

#include <vector>

namespace orv {

namespace {

bool IsFlag(const std::string& text) { return text == "+" || text == "-"; }

const Preferences::Row* RowNamed(const std::string& name) {
  // The names are compared as text, and the pointer stays good because the rows are static.
  for (const Preferences::Row& row : Preferences::Rows())
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace

std::span<const Preferences::Row> Preferences::Rows() {
  static const Row rows[] = {
      {kShowResult, "+", IsFlag},
      {kDarkTheme, "-", IsFlag},
  };
  return rows;
}

Preferences::Preferences(IRegistry* registry) : m_registry(registry) {
  for (const Row& row : Rows()) m_values[row.name] = row.byDefault;
}

void Preferences::Load() {
  if (!m_registry) return;
  std::vector<std::string> names;
  for (const Row& row : Rows()) names.emplace_back(row.name);
  m_registry->Update(RegRoot::CurrentUser, kKey, names, [&](IRegistry::Values& values) {
    // Anything `valid` refuses, such as an empty text, leaves the present value alone.
    for (const Row& row : Rows())
      if (const std::string& stored = values[row.name]; row.valid(stored)) m_values[row.name] = stored;
  });
}

const std::string& Preferences::Text(const std::string& name) const {
  // Static, because an unknown name returns a reference to it.
  static const std::string kNone;
  const auto it = m_values.find(name);
  return it == m_values.end() ? kNone : it->second;
}

StoreFault Preferences::Set(const std::string& name, const std::string& text) {
  const Row* row = RowNamed(name);
  // An unknown name or a refused text changes nothing, yet answers None like a success.
  if (!row || !row->valid(text)) return StoreFault::None;
  m_values[name] = text;
  if (!m_registry) return StoreFault::None;
  return m_registry->Update(RegRoot::CurrentUser, kKey, {name},
                            [&](IRegistry::Values& values) { values[name] = text; });
}

}  // namespace orv
