/*
 * Remembers which record belongs to which file by storing the hash of the file's bytes before the
 * record's text. Saves fill a ring of numbered entries, while each window's kept game overwrites
 * its own entry. Find hashes the bytes it is given and looks through both groups. Without a
 * registry the same entries live in m_memory.
 */
#include "GameRecords.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "KeptGames.h"

namespace orv {

namespace {

constexpr const char* kNextSaved = "NextSaved";

std::string SavedName(int i) { return "Saved" + std::to_string(i); }
std::string KeptName(int slot) { return "Kept" + std::to_string(slot); }

std::vector<std::string> RecordNames() {
  std::vector<std::string> names;
  for (int i = 0; i < GameRecords::kSaved; ++i) names.push_back(SavedName(i));
  for (int slot = 0; slot < KeptGames::kMostWindows; ++slot) names.push_back(KeptName(slot));
  return names;
}

}  // namespace

std::string GameRecords::Hash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  // The cast keeps bytes from 0x80 up from being sign-extended, which would change the hash where
  // char is signed.
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

StoreFault GameRecords::Saved(std::string_view bytes, const GameRecord& record) {
  const std::string entry = Hash(bytes) + ' ' + record.Text();
  const auto save = [&](IRegistry::Values& values) {
    int next = 0;
    const std::string& text = values[kNextSaved];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), next);
    // A missing or damaged position starts the ring at 0, so SavedName gets only 0 to kSaved - 1.
    if (ec != std::errc() || end != text.data() + text.size() || next < 0 || next >= kSaved) next = 0;
    values[SavedName(next)] = entry;
    // After entry 63 comes (63 + 1) % 64 = 0, and the oldest save is overwritten.
    values[kNextSaved] = std::to_string((next + 1) % kSaved);
  };
  // The entry to write is known only inside `save`, so all of them are named beforehand.
  std::vector<std::string> names{kNextSaved};
  for (int i = 0; i < kSaved; ++i) names.push_back(SavedName(i));
  if (!m_registry) {
    save(m_memory);
    return StoreFault::None;
  }
  return m_registry->Update(RegRoot::CurrentUser, kKey, names, save);
}

StoreFault GameRecords::Kept(int slot, std::string_view bytes, const GameRecord& record) {
  const std::string name = KeptName(slot);
  const std::string entry = Hash(bytes) + ' ' + record.Text();
  if (!m_registry) {
    m_memory[name] = entry;
    return StoreFault::None;
  }
  return m_registry->Update(RegRoot::CurrentUser, kKey, {name},
                            [&](IRegistry::Values& values) { values[name] = entry; });
}

std::optional<GameRecord> GameRecords::Find(std::string_view bytes) {
  const std::string hash = Hash(bytes) + ' ';
  std::optional<GameRecord> found;
  const auto find = [&](IRegistry::Values& values) {
    for (const std::string& name : RecordNames()) {
      const std::string& entry = values[name];
      // The blank ending `hash` makes the match cover the whole hash. An entry whose record can't
      // be read is passed over and the search goes on.
      if (entry.starts_with(hash) && (found = GameRecord::FromText(std::string_view(entry).substr(hash.size()))))
        return;
    }
  };
  if (m_registry) m_registry->Update(RegRoot::CurrentUser, kKey, RecordNames(), find);
  else find(m_memory);
  return found;
}

}  // namespace orv
