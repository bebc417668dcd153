#include "GameController.h"

#include <algorithm>
#include <filesystem>

#include "AtomicFile.h"
#include "CommandLine.h"
#include "Cp1251.h"
#include "Errors.h"
#include "FileTypeRegistration.h"
#include "OrvFile.h"
#include "Registry.h"

namespace orv {

namespace {

constexpr const char* kSettingsKey = "SOFTWARE\\Orvenda";

constexpr const char* kSymbolIsDigit = "Удаляемый символ не должен быть числом от 1 до 9";
constexpr const char* kSymbolIsBlank =
    "Удаляемый символ не должен быть пробелом или пустотой. Воспользуйтесь выделением для изменения этого "
    "символа. Для ввода символа пробел, введите _ и измените масштаб.";
constexpr const char* kSymbolIsMarker =
    "Этот символ служит разметкой в файле сохранения и не может быть символом удаления.";
constexpr const char* kSymbolNotInCodePage =
    "Этот символ нельзя записать в файл сохранения игры. Выберите другой символ удаления.";
constexpr const char* kSettingsNotStoredBefore =
    "Настройки не удалось сохранить: место хранения настроек недоступно для записи (";
constexpr const char* kSettingsNotStoredAfter = "). Изменения настроек не сохранятся.";
// What a stored removal symbol that is a file marker gives instead.
constexpr unsigned char kDefaultDelSymbol = 'X';

// The save-game file's own markers: a removal symbol among them would not load back.
bool IsFileMarker(unsigned char c) {
  return c == orvfile::kEmptyCell || c == orvfile::kRowSeparator || c == orvfile::kEndOfBoard;
}

std::string PlusMinus(bool checked) { return checked ? "+" : "-"; }

std::string TwoDigits(std::int32_t value) {
  std::string digits = std::to_string(value);
  if (value <= 9) digits.insert(digits.begin(), '0');
  return digits;
}

// Counters have no bound of their own; they wrap as 32-bit integers rather than overflow.
std::int32_t Incremented(std::int32_t value, std::uint64_t by = 1) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint32_t>(value) + by));
}

struct Counted {
  std::int32_t value;
  std::uint64_t wraps;
};

// A clock counter after `steps` steps of one, each step that makes it exactly 60
// setting it to 0. A counter loaded at 60 or more meets 60 again only after the
// 32-bit wrap.
Counted Count(std::int32_t counter, std::uint64_t steps) {
  std::uint64_t toSixty = static_cast<std::uint32_t>(60u - static_cast<std::uint32_t>(counter));
  if (toSixty == 0) toSixty = std::uint64_t{1} << 32;
  if (steps < toSixty) return {Incremented(counter, steps), 0};
  const std::uint64_t past = steps - toSixty;
  return {static_cast<std::int32_t>(past % 60), 1 + past / 60};
}

std::string ClockCaption(const GameState& s) {
  std::string caption = std::to_string(s.Hours);
  caption.append(":").append(TwoDigits(s.Minutes)).append(":").append(TwoDigits(s.Seconds));
  return caption;
}

std::string WithSaveExtension(std::string path) {
  if (!std::filesystem::path(path).has_extension()) path += ".Orv";
  return path;
}

}  // namespace

GameController::GameController(IMainWindow& window, IRegistry* registry)
    : m_window(window), m_registry(registry), m_game(window) {}

bool GameController::Guard(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    m_window.ShowError(ErrorBoxText(e.what()));
    return false;
  }
}

void GameController::StartUp(const std::string& workingDir, const std::vector<std::string>& args) {
  GameState& state = m_game.State();
  state.StartDir = workingDir;
  state.StartFile = StartFileFromArgs(args);
  if (m_registry) {
    const Registration registration = RegisterFileType(*m_registry, state.StartDir);
    if (registration != Registration::Present && m_desktopRegistration) m_desktopRegistration();
    if (registration == Registration::Written) m_window.ShowInfo(kFileTypeRegisteredMessage);
  }
  m_openDialog = FileDialogSpec{};
  m_saveDialog = FileDialogSpec{};
  m_window.StartClock();
  m_window.SetCaption(kCaption);
  state.QuietNew = true;
  state.DelSymbol = FirstCharOf(Utf8ToCp1251(m_window.RemovalSymbolText()).value_or(""));
  m_game.NewGame();
  ApplyBoardColor();
  m_window.SetCoverVisible(false);
  m_window.SetPlayPausePicture(PlayPausePicture::Play);
  state.Playing = true;
  if (m_registry) {
    if (ReadSetting("Version").empty()) StoreSettings();
    else ApplyStoredSettings();
  }
  ZoomNudge();
  if (!state.StartFile.empty()) OnLoadClicked();
}

bool GameController::OnCloseRequested() {
  StoreSettings();
  return m_window.Confirm(kAskQuit);
}

void GameController::OnClockTick() {
  GameState& s = m_game.State();
  s.Seconds = Incremented(s.Seconds);
  if (s.Seconds == 60) {
    s.Seconds = 0;
    s.Minutes = Incremented(s.Minutes);
  }
  if (s.Minutes == 60) {
    s.Minutes = 0;
    s.Hours = Incremented(s.Hours);
  }
  m_window.SetClockText(ClockCaption(s));
}

void GameController::ClockTicks(std::uint64_t count) {
  if (count == 0) return;
  GameState& s = m_game.State();
  const Counted seconds = Count(s.Seconds, count);
  std::int32_t minutes = s.Minutes;
  std::uint64_t hours = 0;
  // Every tick tests the minutes, so minutes loaded at 60 wrap at the first one,
  // unless the seconds carry into them first.
  if (minutes == 60 && s.Seconds != 59) {
    minutes = 0;
    hours = 1;
  }
  const Counted counted = Count(minutes, seconds.wraps);
  s.Seconds = seconds.value;
  s.Minutes = counted.value;
  s.Hours = Incremented(s.Hours, hours + counted.wraps);
  m_window.SetClockText(ClockCaption(s));
}

void GameController::OnPauseClicked() {
  GameState& s = m_game.State();
  s.Playing = !s.Playing;
  if (s.Playing) {
    m_window.SetPlayPausePicture(PlayPausePicture::Play);
    m_window.SetGridVisible(true);
    m_window.StartClock();
    m_window.SetCoverVisible(false);
  } else {
    m_window.SetPlayPausePicture(PlayPausePicture::Pause);
    m_window.SetGridVisible(false);
    m_window.StopClock();
    m_window.SetCoverVisible(true);
  }
}

void GameController::OnSaveClicked() {
  const auto chosen = m_window.RunSaveDialog(m_saveDialog);
  if (!chosen || chosen->empty()) return;
  m_saveDialog.fileName = WithSaveExtension(*chosen);
  WriteFileAtomically(m_saveDialog.fileName, FormatOrv(m_game.Board(), m_game.State()));
}

void GameController::OnLoadClicked() {
  GameState& state = m_game.State();
  if (!state.StartFile.empty()) {
    m_openDialog.fileName = state.StartFile;
    state.StartFile.clear();
  } else {
    const auto chosen = m_window.RunOpenDialog(m_openDialog);
    if (!chosen || chosen->empty()) return;
    m_openDialog.fileName = *chosen;
  }
  const SavedGame saved = ParseOrv(ReadFileBytes(m_openDialog.fileName));
  ApplySavedGame(saved, m_game);
  m_window.BoardChanged();
  ZoomMayMove();
}

void GameController::OnZoomChanged() {
  const int p = m_window.ZoomPosition();
  m_window.SetGridColWidth(p);
  m_window.SetGridRowHeight(p);
  FontSpec font = m_window.GridFont();
  font.size = p - 7;
  m_window.SetGridFont(font);
  if (!m_inAutoZoomStep) ZoomMayMove();
}

void GameController::ZoomNudge() {
  const int p = m_window.ZoomPosition();
  m_window.SetZoomPosition(0);
  m_window.SetZoomPosition(p);
}

void GameController::ZoomMayMove() {
  m_lastAutoStep = 0;
  if (m_window.Checked(Option::AutoZoom) && !m_window.AutoZoomRunning()) m_window.StartAutoZoom();
}

int GameController::AutoZoomStepDue() {
  const int t = m_window.GridRowHeight() * m_window.GridRowCountShown();
  const int w = m_window.GridColWidth() * Board::kColumns;
  const int gh = m_window.GridClientHeight();
  const int gw = m_window.GridClientWidth();
  const int p = m_window.ZoomPosition();
  if (gh - 25 < t && t < gh - 15) return 0;
  if (t >= gh - 15) return p > kZoomMin ? -1 : 0;
  return w <= gw - 20 && p < kZoomMax ? +1 : 0;
}

void GameController::OnAutoZoomTick() {
  const int step = AutoZoomStepDue();
  // A step up right after a step down means the rows jump over the band: stay at the lower size.
  if (step == 0 || (step > 0 && m_lastAutoStep < 0)) {
    m_window.StopAutoZoom();
    return;
  }
  m_inAutoZoomStep = true;
  m_window.SetZoomPosition(m_window.ZoomPosition() + step);
  m_inAutoZoomStep = false;
  m_lastAutoStep = step;
}

void GameController::OnAutoZoomToggled() {
  if (m_window.Checked(Option::AutoZoom)) ZoomMayMove();
  else m_window.StopAutoZoom();
}

void GameController::OnShowGridToggled() {
  m_window.SetGridLineWidth(m_window.Checked(Option::ShowGrid) ? 1 : 0);
}

void GameController::OnFontClicked() {
  m_window.RunFontDialog(m_fontDialogFont);
  m_window.SetGridFont(m_fontDialogFont);
  ZoomNudge();
  ZoomMayMove();
}

void GameController::OnColorClicked() {
  m_window.RunColorDialog(m_colorDialogColor);
  ApplyBoardColor();
}

void GameController::ApplyBoardColor() {
  m_window.SetSwatchColor(m_colorDialogColor);
  m_window.SetGridColor(m_colorDialogColor);
}

void GameController::OnSymbolEdited() {
  GameState& state = m_game.State();
  const std::string typed = m_window.RemovalSymbolText();
  const std::string current = state.DelSymbol ? Cp1251ToUtf8(*state.DelSymbol) : std::string();
  const auto refuse = [&](const char* message) {
    m_window.SetRemovalSymbolText(current);
    m_window.ShowInfo(message);
  };
  if (typed.size() == 1 && typed[0] >= '1' && typed[0] <= '9') return refuse(kSymbolIsDigit);
  if (typed.empty() || typed == " ") return refuse(kSymbolIsBlank);
  if (typed == current) return;  // the box shows the symbol already in force
  const auto encoded = Utf8ToCp1251(typed);
  if (!encoded || encoded->empty()) return refuse(kSymbolNotInCodePage);
  const unsigned char symbol = static_cast<unsigned char>(encoded->front());
  if (IsFileMarker(symbol)) return refuse(kSymbolIsMarker);

  Board& board = m_game.Board();
  const int lastRow = state.LastRow;
  for (int row = 0; row <= lastRow + 1; ++row)
    for (int col = 0; col < Board::kColumns; ++col)
      if (board.Cell(col, row) == state.DelSymbol) board.SetCell(col, row, symbol);
  state.DelSymbol = symbol;
  m_window.BoardChanged();
}

std::string GameController::ReadSetting(const char* name) {
  return m_registry->ReadRegValue(RegRoot::CurrentUser, kSettingsKey, name);
}

std::optional<std::int32_t> GameController::ReadNumberSetting(const char* name) {
  std::optional<std::int32_t> number;
  Guard([&] { number = StrToInt(ReadSetting(name)); });
  return number;
}

void GameController::WriteSetting(const char* name, const std::string& text) {
  m_registry->WriteRegValue(RegRoot::CurrentUser, kSettingsKey, name, text);
}

void GameController::StoreSettings() {
  if (!m_registry) return;
  WriteSetting("Version", "1.0");
  WriteSetting("DelSymbol", TextOf(m_game.State().DelSymbol));
  WriteSetting("Magnify", std::to_string(m_window.ZoomPosition()));
  WriteSetting("Showgrid", PlusMinus(m_window.Checked(Option::ShowGrid)));
  WriteSetting("AutoDelLines", PlusMinus(m_window.Checked(Option::AutoDelete)));
  WriteSetting("BackGroundColor", std::to_string(m_window.SwatchColor()));
  WriteSetting("FontColor", std::to_string(m_fontDialogFont.color));
  WriteSetting("FontName", Utf8ToCp1251(m_fontDialogFont.name).value_or(m_fontDialogFont.name));
  WriteSetting("FontSize", std::to_string(m_fontDialogFont.size));
  WriteSetting("WindowState", m_window.WindowStateNormal() ? "Normal" : "Maximized");
  WriteSetting("AutoZoom", PlusMinus(m_window.Checked(Option::AutoZoom)));
  if (m_registry->Flush() || m_toldSettingsNotStored) return;
  m_toldSettingsNotStored = true;
  m_window.ShowInfo(kSettingsNotStoredBefore + m_registry->Location(RegRoot::CurrentUser, kSettingsKey) +
                    kSettingsNotStoredAfter);
}

void GameController::ApplyStoredSettings() {
  if (!m_registry) return;
  GameState& state = m_game.State();
  state.DelSymbol = FirstCharOf(ReadSetting("DelSymbol"));
  // Typing a file marker is refused; one stored by hand would make the next save unreadable.
  if (state.DelSymbol && IsFileMarker(*state.DelSymbol)) state.DelSymbol = kDefaultDelSymbol;
  m_window.SetRemovalSymbolText(state.DelSymbol ? Cp1251ToUtf8(*state.DelSymbol) : std::string());
  // A value that is no number keeps what the control holds, and the rest still applies.
  if (const auto zoom = ReadNumberSetting("Magnify")) m_window.SetZoomPosition(*zoom);
  m_window.SetChecked(Option::ShowGrid, ReadSetting("ShowGrid") == "+");
  m_window.SetChecked(Option::AutoDelete, ReadSetting("AutoDelLines") == "+");
  if (const auto color = ReadNumberSetting("BackGroundColor")) m_colorDialogColor = *color;
  ApplyBoardColor();
  if (const auto color = ReadNumberSetting("FontColor")) m_fontDialogFont.color = *color;
  FontSpec font = m_window.GridFont();
  font.color = m_fontDialogFont.color;
  m_window.SetGridFont(font);
  if (const std::string name = ReadSetting("FontName"); !name.empty()) m_fontDialogFont.name = Cp1251ToUtf8(name);
  font.name = m_fontDialogFont.name;
  m_window.SetGridFont(font);
  if (const auto size = ReadNumberSetting("FontSize")) m_fontDialogFont.size = *size;
  font.size = m_fontDialogFont.size;
  m_window.SetGridFont(font);
  m_window.SetWindowMaximized(ReadSetting("WindowState") != "Normal");
  m_window.SetChecked(Option::AutoZoom, ReadSetting("AutoZoom") == "+");
}

}  // namespace orv
