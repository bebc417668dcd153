#include "GameController.h"

#include <cctype>
#include <filesystem>
#include <string_view>

#include "CommandLine.h"
#include "Cp1251.h"
#include "Errors.h"
#include "FileError.h"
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
constexpr const char* kSettingsUnwritable = "Настройки не удалось сохранить: место хранения настроек недоступно для записи (";
constexpr const char* kSettingsDiskFull = "Настройки не удалось сохранить: диск заполнен (";
constexpr const char* kSettingsTooLarge = "Настройки не удалось сохранить: файл настроек стал бы слишком большим (";
constexpr const char* kSettingsNotStoredAfter = "). Изменения настроек не сохранятся.";
constexpr const char* kStoreSetAsideBefore = "Файл настроек не читается как файл настроек. Он сохранён под именем ";
constexpr const char* kStoreSetAsideAfter = ", а настройки начаты заново.";
constexpr const char* kKeepFailedBefore = "Игру не удалось сохранить для следующего запуска: ";
constexpr const char* kKeepFailedInFile = "Игру не удалось сохранить для следующего запуска в файл ";
constexpr const char* kKeepFailedAfter =
    " Чтобы не потерять её, сохраните игру кнопкой «Сохранить» в другое место.";
constexpr const char* kCloseWithoutKeeping = " Закрыть игру без сохранения?";
constexpr const char* kResumedOlder =
    "Игра продолжена с более ранней позиции: последние ходы прошлого запуска сохранить не удалось.";
constexpr const char* kKeptGameDamagedBefore = "Игру, сохранённую прошлым запуском, загрузить не удалось: ";
constexpr const char* kKeptGameMovedTo = " Файл перенесён: ";
constexpr const char* kKeptGameLeftAt = " Файл оставлен на месте, и эта игра не будет сохраняться для следующего запуска: ";
constexpr const char* kKeptGameDamagedAfter = ". Начата новая игра.";
constexpr const char* kOtherWindowGameBefore = "Игра другого окна сохранена в файле ";
constexpr const char* kOtherWindowGameAfter = ". Её можно открыть кнопкой «Загрузить».";
// What a stored removal symbol that no saved game could carry gives instead.
constexpr unsigned char kDefaultDelSymbol = 'X';

// Why a write failed, for a sentence of the player's own language where it matters most.
std::string WhyNotWritten(const std::exception& e) {
  if (const auto* file = dynamic_cast<const FileError*>(&e); file && IsDiskFull(*file)) return "диск заполнен.";
  return ErrorBoxText(e.what());
}

std::string PlusMinus(bool checked) { return checked ? "+" : "-"; }

// The store compares value names without case ("Showgrid" is read as "ShowGrid").
std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// A name that ends in a separator names a folder: it gets no extension, and the save refuses it.
std::string WithSaveExtension(std::string path) {
  const char last = path.back();
  if (last == '/' || last == '\\') return path;
  if (!std::filesystem::path(path).has_extension()) path += ".Orv";
  return path;
}

using Handler = void (GameController::*)();

// Which handler each control's change runs; a control without one acts when read.
struct ControlHandler {
  Control control;
  Handler handler;
};
constexpr ControlHandler kControlHandlers[] = {
    {Control::NewGameButton, &GameController::OnNewGameClicked},
    {Control::SaveButton, &GameController::OnSaveClicked},
    {Control::LoadButton, &GameController::OnLoadClicked},
    {Control::FontButton, &GameController::OnFontClicked},
    {Control::AboutButton, &GameController::OnAboutClicked},
    {Control::HelpButton, &GameController::OnHelpClicked},
    {Control::PauseButton, &GameController::OnPauseClicked},
    {Control::ColorSwatch, &GameController::OnColorClicked},
    {Control::FillMoreItem, &GameController::OnFillMoreChosen},
    {Control::RemovalSymbolEdited, &GameController::OnSymbolEdited},
    {Control::RemovalSymbolClicked, &GameController::OnSymbolClicked},
    {Control::ShowGridBox, &GameController::OnShowGridToggled},
    {Control::AutoDeleteBox, nullptr},  // read at the next selection
    {Control::AutoZoomBox, &GameController::OnAutoZoomToggled},
    {Control::ZoomSlider, &GameController::OnZoomChanged},
    {Control::ClockTimer, &GameController::OnClockTick},
    {Control::AutoZoomTimer, &GameController::OnAutoZoomTick},
    {Control::KeepTimer, &GameController::OnKeepTimer},
    {Control::BoardResized, &GameController::ZoomMayMove},
    {Control::UndoItem, &GameController::OnUndoChosen},
    {Control::RedoItem, &GameController::OnRedoChosen},
    {Control::HintItem, &GameController::OnHintChosen},
};

}  // namespace

GameController::GameController(IMainWindow& window, IRegistry* registry)
    : m_window(window), m_registry(registry) {}

bool GameController::ControlChanged(Control control) {
  for (const ControlHandler& entry : kControlHandlers)
    if (entry.control == control) return entry.handler == nullptr || Guard([&] { (this->*entry.handler)(); });
  return true;
}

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
  // Nothing is kept before start-up has claimed this window's file and shown its game.
  m_keepDue = true;
  m_session.StartDir = workingDir;
  m_session.StartFile = StartFileFromArgs(args);
  if (m_registry) {
    const Registration registration = RegisterFileType(*m_registry, m_session.StartDir);
    if (registration != Registration::Present && m_desktopRegistration) m_desktopRegistration();
    if (registration == Registration::Written) m_window.ShowInfo(kFileTypeRegisteredMessage);
  }
  m_openDialog = FileDialogSpec{};
  m_saveDialog = FileDialogSpec{};
  m_window.StartClock();
  m_window.SetCaption(kCaption);
  m_session.QuietNew = true;
  m_game.State().DelSymbol = FirstCharOf(Utf8ToCp1251(m_window.RemovalSymbolText()).value_or(""));
  OnNewGameClicked();
  ApplyBoardColor();
  m_window.SetCoverVisible(false);
  m_window.SetPlayPausePicture(PlayPausePicture::Play);
  m_session.Playing = true;
  if (m_registry) {
    if (ReadSetting("Version").empty()) {
      StoreSettings();
    } else {
      ApplyStoredSettings();
      RememberStoredSettings();
      TellStoreProblems(StoreFault::None);
    }
  }
  ZoomNudge();
  const bool loadStartFile = !m_session.StartFile.empty();
  if (m_keptGames) Resume(!loadStartFile);
  if (loadStartFile) OnLoadClicked();
  // The game start-up shows is the one kept, a saved one or a new one: nothing to keep yet.
  m_keepDue = false;
}

bool GameController::OnCloseRequested() {
  StoreSettings();
  if (!m_window.Confirm(kAskQuit)) return false;
  m_window.StopKeepTimer();
  m_keepDue = false;
  try {
    KeepOrThrow();
  } catch (const std::exception& e) {
    return m_window.Confirm(kKeepFailedBefore + WhyNotWritten(e) + kCloseWithoutKeeping);
  }
  return true;
}

void GameController::OnClockTick() {
  m_game.Clock().Tick();
  m_window.SetClockText(m_game.Clock().Text());
}

void GameController::ClockTicks(std::uint64_t count) {
  if (count == 0) return;
  m_game.Clock().Advance(count);
  m_window.SetClockText(m_game.Clock().Text());
}

void GameController::OnNewGameClicked() {
  if (!m_session.QuietNew && !m_window.Confirm(kAskNewGame)) return;
  m_window.SetGridVisible(true);
  m_session.QuietNew = false;
  m_game.NewGame();
  m_won = false;
  BoardChanged();
  Refresh();
}

void GameController::BoardChanged() {
  m_window.BoardChanged();
  if (!m_keptGames || m_keepDue) return;
  // Start-up claims this window's file; a folder given later claims one now.
  if (!m_keptGames->Claimed()) m_keptGames->Claim(false);
  m_keepDue = true;
  m_window.StartKeepTimer(KeepDelayMs());
}

int GameController::KeepDelayMs() const {
  const std::int64_t cells = std::int64_t{m_game.Board().RowCount()} * Board::kColumns;
  return kKeepDelayMs + static_cast<int>(cells / kKeepCellsPerExtraMs);
}

void GameController::OnCellSelected(int col, int row) {
  const SelectionOutcome outcome = m_game.OnCellSelected(col, row);
  if (outcome.verdict == Verdict::Removed) BoardChanged();
  // The status panel keeps its old texts while the congratulations are shown.
  if (outcome.won) {
    m_won = true;
    ShowWin();
  }
  if (m_window.Checked(Option::AutoDelete) && m_game.RemoveClearedRows() > 0) BoardChanged();
  Refresh();
}

void GameController::ShowWin() {
  m_window.SetGridVisible(false);
  m_window.StopClock();
  m_window.ShowCongratulations();
}

void GameController::OnFillMoreChosen() {
  if (!m_game.FillFits()) {
    m_window.ShowInfo(kBoardFull);
    return;
  }
  m_game.FillMore();
  BoardChanged();
  Refresh();
}

void GameController::Refresh() {
  const GameState& state = m_game.State();
  m_window.SetFillCountText(std::to_string(state.FillCount));
  m_window.SetCellsLeftText(std::to_string(state.LeftCount));
  m_window.SetStatusText(std::string(StatusText(state.Status)));
  m_window.SetRemovalSymbolText(state.DelSymbol ? Cp1251ToUtf8(*state.DelSymbol) : std::string());
  m_window.SetScoreText(std::to_string(state.Score));
}

void GameController::OnUndoChosen() {
  if (!BoardShown() || !m_game.Undo()) return;
  BoardChanged();
  Refresh();
}

void GameController::OnRedoChosen() {
  if (!BoardShown() || !m_game.Redo()) return;
  BoardChanged();
  Refresh();
}

void GameController::OnHintChosen() {
  if (!BoardShown()) return;
  LetGoOfFirstCell();
  if (const auto hint = m_game.Hint())
    m_window.ShowHint(hint->first.col, hint->first.row, hint->second.col, hint->second.row);
  else
    m_window.ShowInfo(m_game.IsFillMoreEnabled() ? kNoPairFillMore : kNoPairNewGame);
}

void GameController::LetGoOfFirstCell() {
  if (m_game.LetGoOfFirstCell()) m_window.BoardChanged();
}

void GameController::OnKeepTimer() {
  m_keepDue = false;
  KeepForResume();
}

void GameController::KeepOrThrow() {
  if (!m_keptGames) return;
  if (m_won) {
    m_keptGames->Forget();
    return;
  }
  try {
    m_keptGames->Keep(SavedFormOf(m_game));
  } catch (...) {
    // What is on disk now is an older position; the next start says so.
    m_keptGames->MarkOlder();
    throw;
  }
  m_toldKeepFailures.clear();
}

bool GameController::KeepForResume() {
  try {
    KeepOrThrow();
    return true;
  } catch (const std::exception& e) {
    if (m_toldKeepFailures.insert(e.what()).second)
      m_window.ShowInfo(kKeepFailedInFile + m_keptGames->File() + ": " + WhyNotWritten(e) + kKeepFailedAfter);
    return false;
  }
}

void GameController::Resume(bool resume) {
  const KeptGames::Found found = m_keptGames->Claim(resume);
  for (const std::string& other : found.setAside)
    m_window.ShowInfo(kOtherWindowGameBefore + other + kOtherWindowGameAfter);
  if (found.game.empty()) return;
  try {
    const SavedGame saved = ReadOrvFile(found.game);
    ApplySavedGame(saved, m_game);
  } catch (const std::exception& e) {
    std::string where;
    try {
      where = kKeptGameMovedTo + m_keptGames->SetAside(found.game, "damaged");
    } catch (const std::exception&) {
      // It stays where it is, and this run keeps nothing, so nothing writes over it.
      where = kKeptGameLeftAt + found.game;
      m_keptGames = nullptr;
    }
    m_window.ShowInfo(kKeptGameDamagedBefore + ErrorBoxText(e.what()) + where + kKeptGameDamagedAfter);
    return;
  }
  // A load keeps the count until the next click; a resumed game is shown as it was.
  m_game.State().LeftCount = static_cast<std::int32_t>(m_game.CountLeft());
  m_game.State().Status = Status::Resumed;
  Refresh();
  m_window.BoardChanged();
  ZoomMayMove();
  if (found.older) m_window.ShowInfo(kResumedOlder);
}

void GameController::OnPauseClicked() {
  bool& playing = m_session.Playing;
  playing = !playing;
  if (playing) {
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
  WriteOrvFile(m_saveDialog.fileName, m_game);
}

void GameController::OnLoadClicked() {
  if (!m_session.StartFile.empty()) {
    m_openDialog.fileName = m_session.StartFile;
    m_session.StartFile.clear();
  } else {
    const auto chosen = m_window.RunOpenDialog(m_openDialog);
    if (!chosen || chosen->empty()) return;
    m_openDialog.fileName = *chosen;
  }
  const SavedGame saved = ReadOrvFile(m_openDialog.fileName);
  ApplySavedGame(saved, m_game);
  m_won = false;
  Refresh();
  BoardChanged();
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
  if (typed.size() == 1 && orvfile::IsDigit(static_cast<unsigned char>(typed[0]))) return refuse(kSymbolIsDigit);
  if (typed.empty() || typed == " ") return refuse(kSymbolIsBlank);
  if (typed == current) return;  // the box shows the symbol already in force
  const auto encoded = Utf8ToCp1251(typed);
  if (!encoded || encoded->empty()) return refuse(kSymbolNotInCodePage);
  const unsigned char symbol = static_cast<unsigned char>(encoded->front());
  switch (orvfile::FaultOf(symbol)) {
    case orvfile::SymbolFault::None: break;
    case orvfile::SymbolFault::Digit: return refuse(kSymbolIsDigit);
    case orvfile::SymbolFault::Marker: return refuse(kSymbolIsMarker);
    case orvfile::SymbolFault::LineBreak: return refuse(kSymbolNotInCodePage);
  }

  m_game.ChangeRemovalSymbol(symbol);
  BoardChanged();
}

std::string GameController::ReadSetting(const char* name) {
  std::string text = m_registry->ReadRegValue(RegRoot::CurrentUser, kSettingsKey, name);
  m_settingsRead[FoldedName(name)] = text;
  return text;
}

std::optional<std::int32_t> GameController::ReadNumberSetting(const char* name) {
  std::optional<std::int32_t> number;
  Guard([&] { number = StrToInt(ReadSetting(name)); });
  return number;
}

void GameController::WriteSetting(const char* name, const std::string& text) {
  m_registry->WriteRegValue(RegRoot::CurrentUser, kSettingsKey, name, text);
}

std::vector<std::pair<const char*, std::string>> GameController::SettingTexts() {
  return {
      {"Version", "1.0"},
      {"DelSymbol", TextOf(m_game.State().DelSymbol)},
      {"Magnify", std::to_string(m_window.ZoomPosition())},
      {"Showgrid", PlusMinus(m_window.Checked(Option::ShowGrid))},
      {"AutoDelLines", PlusMinus(m_window.Checked(Option::AutoDelete))},
      {"BackGroundColor", std::to_string(m_window.SwatchColor())},
      {"FontColor", std::to_string(m_fontDialogFont.color)},
      {"FontName", Utf8ToCp1251(m_fontDialogFont.name).value_or(m_fontDialogFont.name)},
      {"FontSize", std::to_string(m_fontDialogFont.size)},
      {"WindowState", m_window.WindowStateNormal() ? "Normal" : "Maximized"},
      {"AutoZoom", PlusMinus(m_window.Checked(Option::AutoZoom))},
  };
}

// Only what this run changed is written, and what the store lacks or holds in
// another form: a second window's changes, merged into the store meanwhile, stay.
void GameController::StoreSettings() {
  if (!m_registry) return;
  const auto texts = SettingTexts();
  for (const auto& [name, text] : texts) {
    const auto stored = m_storedSettings.find(name);
    if (stored == m_storedSettings.end() || stored->second != text) WriteSetting(name, text);
  }
  const StoreFault fault = m_registry->Flush();
  if (fault == StoreFault::None)
    for (const auto& [name, text] : texts) m_storedSettings[name] = text;
  TellStoreProblems(fault);
}

void GameController::RememberStoredSettings() {
  for (const auto& [name, text] : SettingTexts()) {
    const auto read = m_settingsRead.find(FoldedName(name));
    if (read != m_settingsRead.end() && read->second == text) m_storedSettings[name] = text;
  }
}

void GameController::TellStoreProblems(StoreFault fault) {
  for (const std::string& backup : m_registry->TakeSetAside())
    m_window.ShowInfo(kStoreSetAsideBefore + backup + kStoreSetAsideAfter);
  if (fault == StoreFault::None || !m_toldStoreFaults.insert(fault).second) return;
  const char* before = fault == StoreFault::DiskFull   ? kSettingsDiskFull
                       : fault == StoreFault::TooLarge ? kSettingsTooLarge
                                                       : kSettingsUnwritable;
  m_window.ShowInfo(before + m_registry->Location(RegRoot::CurrentUser, kSettingsKey) + kSettingsNotStoredAfter);
}

void GameController::ApplyStoredSettings() {
  if (!m_registry) return;
  GameState& state = m_game.State();
  state.DelSymbol = FirstCharOf(ReadSetting("DelSymbol"));
  // The box refuses these; one stored by hand would make the next save unreadable,
  // or take that digit's numbers out of play.
  if (state.DelSymbol && orvfile::FaultOf(*state.DelSymbol) != orvfile::SymbolFault::None)
    state.DelSymbol = kDefaultDelSymbol;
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
