/*
 * Carries one game from one run to the next, through a file claimed at start-up. Resume has to
 * come first, since a change reported before it schedules nothing. After that, the first change
 * starts a timer, and later ones ride on it until a keep clears the due flag. The timed keep and
 * the one at close share the same write and differ in how they report failure: one shows a box,
 * the other returns the text to its caller.
 */
#include "GameKeeper.h"

#include "Errors.h"
#include "FileError.h"
#include "Game.h"
#include "OrvFile.h"

namespace orv {

namespace {

constexpr const char* kKeepFailedBefore = "Игру не удалось сохранить для следующего запуска: ";
constexpr const char* kKeepFailedInFile = "Игру не удалось сохранить для следующего запуска в файл ";
constexpr const char* kKeepFailedAfter = " Чтобы не потерять её, сохраните игру кнопкой «Сохранить» в другое место.";
constexpr const char* kKeptGameDamagedBefore = "Игру, сохранённую прошлым запуском, загрузить не удалось: ";
constexpr const char* kKeptGameMovedTo = " Файл перенесён: ";
constexpr const char* kKeptGameLeftAt =
    " Файл оставлен на месте, и эта игра не будет сохраняться для следующего запуска: ";
constexpr const char* kKeptGameDamagedAfter = ". Начата новая игра.";
constexpr const char* kOtherWindowGameBefore = "Игра другого окна сохранена в файле ";
constexpr const char* kOtherWindowGameAfter = ". Её можно открыть кнопкой «Загрузить».";

// Why a write failed; a full disk in the player's own words.
std::string WhyNotWritten(const std::exception& e) {
  if (const auto* file = dynamic_cast<const FileError*>(&e); file && IsDiskFull(*file)) return "диск заполнен.";
  return ErrorBoxText(e.what());
}

}  // namespace

const char* const GameKeeper::kResumedOlder =
    "Игра продолжена с более ранней позиции: последние ходы прошлого запуска сохранить не удалось.";

GameKeeper::GameKeeper(std::string folder, Game& game, IBoxes& boxes, ITimers& timers)
    : m_files(std::move(folder)), m_game(game), m_boxes(boxes), m_timers(timers) {}

GameKeeper::Resumed GameKeeper::Resume(bool resume) {
  // Set before anything can fail or return early, so changes are kept even when no earlier game
  // was found.
  m_resumed = true;
  const KeptGames::Found found = m_files.Claim(resume);
  for (const std::string& other : found.setAside) m_boxes.ShowInfo(kOtherWindowGameBefore + other + kOtherWindowGameAfter);
  if (found.game.empty()) return Resumed::No;
  try {
    ApplySavedGame(ReadOrvFile(found.game), m_game);
  } catch (const std::exception& e) {
    std::string where;
    try {
      where = kKeptGameMovedTo + m_files.SetAside(found.game, "damaged");
    } catch (const std::exception&) {
      // It stays where it is, and this run keeps nothing, so nothing writes over it.
      where = kKeptGameLeftAt + found.game;
      m_files = KeptGames({});
    }
    m_boxes.ShowInfo(kKeptGameDamagedBefore + ErrorBoxText(e.what()) + where + kKeptGameDamagedAfter);
    return Resumed::No;
  }
  return found.older ? Resumed::Older : Resumed::Yes;
}

int GameKeeper::DelayMs() const {
  // Widened to 64 bits before multiplying, so a huge row count cannot overflow int. The division
  // drops remainders: 5,500 cells add 5 ms, giving 2005, and fewer than 1,000 add none.
  const std::int64_t cells = std::int64_t{m_game.Board().RowCount()} * Board::kColumns;
  return kDelayMs + static_cast<int>(cells / kCellsPerExtraMs);
}

void GameKeeper::Changed() {
  // A change while one is already due returns here without restarting the timer, so steady play
  // cannot postpone the keep.
  if (!m_resumed || !m_files.Claimed() || m_due) return;
  m_due = true;
  m_timers.StartKeepTimer(DelayMs());
}

void GameKeeper::AlreadyKept() {
  m_due = false;
  m_timers.StopKeepTimer();
}

void GameKeeper::Keep(bool won) {
  // A won game leaves nothing to resume, so this path skips the write, the callback and the
  // clearing of told failures.
  if (won) {
    m_files.Forget();
    return;
  }
  std::string bytes;
  try {
    bytes = SavedFormOf(m_game);
    m_files.Keep(bytes);
  } catch (...) {
    // What is on disk now is an older position; the next start says so.
    m_files.MarkOlder();
    throw;
  }
  // After a successful write, a failure already told may be shown again if it recurs.
  m_toldFailures.clear();
  if (m_kept) m_kept(bytes);
}

void GameKeeper::KeepNow(bool won) {
  // Cleared before the write, so after a failure the next change starts the timer again.
  m_due = false;
  try {
    Keep(won);
  } catch (const std::exception& e) {
    // insert reports true only for a text not yet in the set, so repeated failures with the same
    // message stay quiet.
    if (m_toldFailures.insert(e.what()).second)
      m_boxes.ShowInfo(kKeepFailedInFile + m_files.File() + ": " + WhyNotWritten(e) + kKeepFailedAfter);
  }
}

std::optional<std::string> GameKeeper::KeepAtClose(bool won) {
  m_timers.StopKeepTimer();
  m_due = false;
  try {
    Keep(won);
    return std::nullopt;
  } catch (const std::exception& e) {
    return kKeepFailedBefore + WhyNotWritten(e);
  }
}

}  // namespace orv
