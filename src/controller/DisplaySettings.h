#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "IMainWindow.h"
#include "Registry.h"

namespace orv {

class Game;

// The removal symbol and the display settings, kept from one run to the next
// under the current user's "SOFTWARE\Orvenda". Each value is one row of the
// table in DisplaySettings.cpp: its name, its first-run text, the text a close
// writes and how start-up applies it to the controls. The font dialog's font and
// the colour dialog's colour live here: the settings are theirs.
class DisplaySettings {
public:
  struct Row {
    const char* name;    // as written, and as the store keeps it when first made
    const char* readAs;  // as start-up reads it (the store compares names without case)
    std::string (*firstRun)();
    std::string (*text)(DisplaySettings&);
    void (*apply)(DisplaySettings&, const std::string& stored);  // none: only looked at for being there
  };
  static std::span<const Row> Rows();
  static constexpr const char* kKey = "SOFTWARE\\Orvenda";

  // registry: the store; none (orvenda-cli) for nothing stored or read.
  DisplaySettings(IRegistry* registry, Game& game, IMainWindow& window);

  // Start-up's step: a store with a "Version" is applied row by row, in order;
  // without one this is a first run and every value is written.
  void Load();
  // A close's step: what this run changed is written, and what the store lacks
  // or holds in another form; a second window's changes, merged meanwhile, stay.
  void Store();

  FontSpec& DialogFont() { return m_dialogFont; }
  ColorRef& DialogColor() { return m_dialogColor; }
  // The swatch and the board take the colour dialog's colour.
  void ApplyBoardColor();
  // Tells the player of stores moved aside and, once a run, of each way a write failed.
  void TellStoreProblems(StoreFault fault);

private:
  std::string Read(const char* name);
  // The stored number, or nothing after the error box when it is no number.
  std::optional<std::int32_t> Number(const std::string& stored);
  void SetBoardFont(void (*change)(FontSpec& font, const FontSpec& dialog));

  IRegistry* m_registry;
  Game& m_game;
  IBoxes& m_boxes;
  IControls& m_controls;
  IBoardLook& m_look;
  IFrame& m_frame;
  FontSpec m_dialogFont;
  ColorRef m_dialogColor;
  std::map<std::string, std::string> m_read;    // each value as start-up read it, by its name without case
  std::map<std::string, std::string> m_stored;  // what the store holds, as far as this run knows
  std::set<StoreFault> m_toldFaults;
};

}  // namespace orv
