/*
 * Carries the display settings from one run to the next through a table whose rows give each
 * value's text and apply a stored one. Load applies the rows in table order, then notes the values
 * whose stored text already equals what the controls now give. Store writes only the rows that
 * differ from those notes, and renews the notes once the flush succeeds. Both do nothing without a
 * registry.
 */
#include "DisplaySettings.h"

#include <cctype>
#include <string_view>

#include "Cp1251.h"
#include "DelSymbolRules.h"
#include "Design.h"
#include "Errors.h"
#include "Game.h"

namespace orv {

namespace {

// Each of these three openings is followed by the store's location and then by
// kSettingsNotStoredAfter, which closes the bracket.
constexpr const char* kSettingsUnwritable = "Настройки не удалось сохранить: место хранения настроек недоступно для записи (";
constexpr const char* kSettingsDiskFull = "Настройки не удалось сохранить: диск заполнен (";
constexpr const char* kSettingsTooLarge = "Настройки не удалось сохранить: файл настроек стал бы слишком большим (";
constexpr const char* kSettingsNotStoredAfter = "). Изменения настроек не сохранятся.";
constexpr const char* kStoreSetAsideBefore = "Файл настроек не читается как файл настроек. Он сохранён под именем ";
constexpr const char* kStoreSetAsideAfter = ", а настройки начаты заново.";

// The stored form of a check box. On reading, only "+" means checked; other text, the empty one
// included, means unchecked.
std::string PlusMinus(bool checked) { return checked ? "+" : "-"; }

// Gives the key of m_read, so that "Showgrid" and "ShowGrid" find the same value. The cast to
// unsigned char is needed because tolower is undefined for negative values other than EOF.
std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

std::span<const DisplaySettings::Row> DisplaySettings::Rows() {
  using S = DisplaySettings;
  // Built once, at the first call. The lambdas capture nothing, so they convert to plain function
  // pointers, and they reach private members because they stand inside a member function.
  static const Row rows[] = {
      {"Version", "Version", [] { return std::string("1.0"); }, [](S&) { return std::string("1.0"); }, nullptr},
      {"DelSymbol", "DelSymbol", [] { return TextOf(design::kDelSymbol); },
       [](S& s) { return TextOf(s.m_game.State().DelSymbol); },
       [](S& s, const std::string& stored) {
         s.m_game.TakeDelSymbol(StoredDelSymbol(stored));
         // The symbol is read back from the game, not taken from the stored text, so the box shows
         // what is really in force.
         const CellText symbol = s.m_game.State().DelSymbol;
         s.m_controls.SetDelSymbolText(symbol ? Cp1251ToUtf8(*symbol) : std::string());
       }},
      {"Magnify", "Magnify", [] { return std::to_string(design::kFirstZoom); },
       [](S& s) { return std::to_string(s.m_controls.ZoomPosition()); },
       [](S& s, const std::string& stored) {
         if (const auto zoom = s.Number(stored)) s.m_controls.SetZoomPosition(*zoom);
       }},
      {"Showgrid", "ShowGrid", [] { return PlusMinus(design::kShowGrid); },
       [](S& s) { return PlusMinus(s.m_controls.Checked(Option::ShowGrid)); },
       [](S& s, const std::string& stored) { s.m_controls.SetChecked(Option::ShowGrid, stored == "+"); }},
      {"AutoDelLines", "AutoDelLines", [] { return PlusMinus(design::kAutoDelete); },
       [](S& s) { return PlusMinus(s.m_controls.Checked(Option::AutoDelete)); },
       [](S& s, const std::string& stored) { s.m_controls.SetChecked(Option::AutoDelete, stored == "+"); }},
      {"BackGroundColor", "BackGroundColor", [] { return std::to_string(design::kBoardColor); },
       [](S& s) { return std::to_string(s.m_controls.SwatchColor()); },
       [](S& s, const std::string& stored) {
         // A value that is no number leaves the dialog's colour as it was, and that colour is
         // still applied to the swatch and the board.
         if (const auto color = s.Number(stored)) s.m_dialogColor = *color;
         s.ApplyBoardColor();
       }},
      {"FontColor", "FontColor", [] { return std::to_string(design::kDialogFont.color); },
       [](S& s) { return std::to_string(s.m_dialogFont.color); },
       [](S& s, const std::string& stored) {
         if (const auto color = s.Number(stored)) s.m_dialogFont.color = *color;
         // Only the colour is copied, so the board's font keeps its own name and size; the two
         // font rows below work the same way.
         s.SetBoardFont([](FontSpec& font, const FontSpec& dialog) { font.color = dialog.color; });
       }},
      {"FontName", "FontName", [] { return *Utf8ToCp1251(design::kDialogFont.name); },
       [](S& s) { return Utf8ToCp1251(s.m_dialogFont.name).value_or(s.m_dialogFont.name); },
       [](S& s, const std::string& stored) {
         // The store holds CP1251 text and FontSpec holds UTF-8. An empty value keeps the dialog's
         // present name.
         if (!stored.empty()) s.m_dialogFont.name = Cp1251ToUtf8(stored);
         s.SetBoardFont([](FontSpec& font, const FontSpec& dialog) { font.name = dialog.name; });
       }},
      {"FontSize", "FontSize", [] { return std::to_string(design::kDialogFont.size); },
       [](S& s) { return std::to_string(s.m_dialogFont.size); },
       [](S& s, const std::string& stored) {
         if (const auto size = s.Number(stored)) s.m_dialogFont.size = *size;
         // The board has this size only until StartUp nudges the zoom, whose handler derives the
         // size from the zoom. The dialog's font keeps the stored size.
         s.SetBoardFont([](FontSpec& font, const FontSpec& dialog) { font.size = dialog.size; });
       }},
      {"WindowState", "WindowState", [] { return std::string("Normal"); },
       [](S& s) { return std::string(s.m_frame.WindowStateNormal() ? "Normal" : "Maximized"); },
       [](S& s, const std::string& stored) { s.m_frame.SetWindowMaximized(stored != "Normal"); }},
      {"AutoZoom", "AutoZoom", [] { return PlusMinus(design::kAutoZoom); },
       [](S& s) { return PlusMinus(s.m_controls.Checked(Option::AutoZoom)); },
       [](S& s, const std::string& stored) { s.m_controls.SetChecked(Option::AutoZoom, stored == "+"); }},
  };
  return rows;
}

DisplaySettings::DisplaySettings(IRegistry* registry, Game& game, IMainWindow& window)
    : m_registry(registry),
      m_game(game),
      m_boxes(window),
      m_controls(window),
      m_look(window),
      m_frame(window),
      m_dialogFont(design::kDialogFont),
      m_dialogColor(design::kBoardColor) {}

void DisplaySettings::ApplyBoardColor() {
  // The BackGroundColor row writes the swatch's colour, so the swatch has to follow m_dialogColor
  // or a close would store the old one.
  m_controls.SetSwatchColor(m_dialogColor);
  m_look.SetBoardColor(m_dialogColor);
}

void DisplaySettings::SetBoardFont(void (*change)(FontSpec& font, const FontSpec& dialog)) {
  // The change is made on a copy of the board's font and set as a whole, so the traits that
  // `change` does not touch survive.
  FontSpec font = m_look.BoardFont();
  change(font, m_dialogFont);
  m_look.SetBoardFont(font);
}

std::string DisplaySettings::Read(const char* name) {
  std::string text = m_registry->ReadRegValue(RegRoot::CurrentUser, kKey, name);
  // The raw text is kept for Load's second pass, which compares it with what the controls give
  // after applying.
  m_read[FoldedName(name)] = text;
  return text;
}

// An unreadable number does not stop Load: the error is shown here and the row that asked keeps
// its earlier value.
std::optional<std::int32_t> DisplaySettings::Number(const std::string& stored) {
  try {
    return StrToInt(stored);
  } catch (const std::exception& e) {
    m_boxes.ShowError(ErrorBoxText(e.what()));
    return std::nullopt;
  }
}

// The reads and the applying steps interleave, so a value that fails leaves the
// ones before it applied.
void DisplaySettings::Load() {
  if (!m_registry) return;
  // An empty Version also counts as a first run. m_stored is still empty then, so Store writes
  // every row, with the texts the controls give now.
  if (Read("Version").empty()) {
    Store();
    return;
  }
  for (const Row& row : Rows())
    if (row.apply) row.apply(*this, Read(row.readAs));
  // What the store holds as it stands now need not be written at the close.
  for (const Row& row : Rows()) {
    // A stored "yes" for AutoZoom is applied as unchecked and gives "-" here; the two differ, so
    // it is not noted and the next Store writes "-".
    const std::string text = row.text(*this);
    const auto read = m_read.find(FoldedName(row.name));
    if (read != m_read.end() && read->second == text) m_stored[row.name] = text;
  }
  TellStoreProblems(StoreFault::None);
}

void DisplaySettings::Store() {
  if (!m_registry) return;
  std::map<std::string, std::string> written;
  for (const Row& row : Rows()) {
    std::string text = row.text(*this);
    const auto stored = m_stored.find(row.name);
    // A row unchanged since it was read or last written is skipped, so a value that another window
    // stored meanwhile is not overwritten.
    if (stored != m_stored.end() && stored->second == text) continue;
    m_registry->WriteRegValue(RegRoot::CurrentUser, kKey, row.name, text);
    written.emplace(row.name, std::move(text));
  }
  const StoreFault fault = m_registry->Flush();
  // After a failed flush nothing is noted as stored, so the next Store tries the same rows again.
  if (fault == StoreFault::None)
    for (auto& [name, text] : written) m_stored[name] = std::move(text);
  TellStoreProblems(fault);
}

void DisplaySettings::TellStoreProblems(StoreFault fault) {
  for (const std::string& backup : m_registry->TakeSetAside())
    m_boxes.ShowInfo(kStoreSetAsideBefore + backup + kStoreSetAsideAfter);
  // None is tested first and so never enters the set; for the others insert reports false the
  // second time, which limits each fault to one box a run.
  if (fault == StoreFault::None || !m_toldFaults.insert(fault).second) return;
  const char* before = fault == StoreFault::DiskFull   ? kSettingsDiskFull
                       : fault == StoreFault::TooLarge ? kSettingsTooLarge
                                                       : kSettingsUnwritable;
  m_boxes.ShowInfo(before + m_registry->Location(RegRoot::CurrentUser, kKey) + kSettingsNotStoredAfter);
}

}  // namespace orv
