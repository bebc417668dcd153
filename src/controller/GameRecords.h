#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "GameRecord.h"
#include "Registry.h"

namespace orv {

// Which game a saved or kept file holds, so that a load or the next start goes
// on with its record though the file itself carries nothing of it. Kept in the
// settings store under "SOFTWARE\Orvenda\Games", each as the hash of the file's
// bytes (64-bit FNV-1a) and the record: the last kSaved saves in turn, and each
// window's kept game under its own name. A file found under no hash is a game of
// unknown beginning.
class GameRecords {
public:
  static constexpr const char* kKey = "SOFTWARE\\Orvenda\\Games";
  static constexpr int kSaved = 64;

  // registry: the store; none for records of this run only.
  explicit GameRecords(IRegistry* registry) : m_registry(registry) {}

  StoreFault Saved(std::string_view bytes, const GameRecord& record);
  // `slot`: the window's own kept file, as KeptGames numbers them.
  StoreFault Kept(int slot, std::string_view bytes, const GameRecord& record);
  std::optional<GameRecord> Find(std::string_view bytes);

  static std::string Hash(std::string_view bytes);

private:
  IRegistry* m_registry;
  IRegistry::Values m_memory;
};

}  // namespace orv
