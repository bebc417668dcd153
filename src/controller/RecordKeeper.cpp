/*
 * Follows the game on the board and feeds the statistics and the stored records from it. Begin,
 * Loaded and Resumed put a record in m_current; PairRemoved, Undone and Redone keep its counts;
 * Won reports the result, and Saved and Kept store the record under the file's bytes. `started`
 * and m_won together decide whether a game left behind counts as lost. Store faults and damaged
 * values reach the player as boxes through Tell and TellDamaged.
 */
#include "RecordKeeper.h"

#include <cstdio>
#include <vector>

#include "Deal.h"

namespace orv {

namespace {

constexpr const char* kNotStoredBefore = "Статистику не удалось сохранить: ";
constexpr const char* kNotStoredAfter = ". Эта партия может быть не учтена.";
constexpr const char* kDamagedBefore = "Статистика повреждена: ";
constexpr const char* kDamagedAfter = " не читается как число и считается нулём. Остальная статистика цела.";

// Hours are not wrapped into days: 3725 gives 1:02:05 and 90000 gives 25:00:00.
std::string Duration(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

// Empty when no help was used, which the callers test to leave out the brackets or the whole line.
std::string Aids(std::int64_t undos, std::int64_t hints) {
  if (undos == 0 && hints == 0) return {};
  return "отмен: " + std::to_string(undos) + ", подсказок: " + std::to_string(hints);
}

std::string MarkCell(const std::optional<RecordMark>& mark, bool time) {
  if (!mark) return "—";
  std::string cell = time ? Duration(mark->value) : std::to_string(mark->value);
  if (const std::string aids = Aids(mark->undos, mark->hints); !aids.empty()) cell += " (" + aids + ")";
  return cell;
}

const char* RecordName(RecordKind record) {
  switch (record) {
    case RecordKind::BestScore: return "лучший счёт";
    case RecordKind::ShortestTime: return "самая быстрая победа";
    case RecordKind::FewestFills: return "меньше всего заполнений";
  }
  return "";
}

std::int64_t Seconds(const GameClock& clock) {
  // Widened before multiplying, so the sum is made in 64 bits.
  return std::int64_t{clock.Hours} * 3600 + std::int64_t{clock.Minutes} * 60 + clock.Seconds;
}

}  // namespace

RecordKeeper::RecordKeeper(IRegistry* registry, IBoxes& boxes)
    : m_boxes(boxes), m_statistics(registry), m_records(registry) {
  // The kind is Classic by default, so with these two m_current describes a classic game before
  // any Begin.
  m_current.opening = ClassicOpening();
  m_current.par = kClassicPar;
}

void RecordKeeper::Begin(GameRecord record) {
  // This must come before m_current and m_won are replaced, as both belong to the game being left.
  // A game without a removed pair, or one already won, is no loss.
  if (m_current.started && !m_won) Tell(m_statistics.Lost(m_current.kind));
  m_current = std::move(record);
  m_won = false;
  m_loadedPosition.clear();
}

void RecordKeeper::Loaded(std::string_view bytes) {
  const std::optional<GameRecord> found = m_records.Find(bytes);
  GameRecord record;
  record.kind = StartKind::Loaded;
  // Loading is a new attempt, so Again drops the counts stored with the file.
  if (found) record = found->Again();
  Begin(record);
  // Set after Begin, which clears it. The bytes are needed only when the record has no opening to
  // start again from.
  if (!m_current.opening) m_loadedPosition = bytes;
}

void RecordKeeper::Resumed(std::string_view bytes) {
  const std::optional<GameRecord> found = m_records.Find(bytes);
  GameRecord record;
  record.kind = StartKind::Loaded;
  // Unlike Loaded, the record is taken with its counts and without Begin, so no loss is told. A
  // `started` already true keeps PairRemoved from counting the same game twice.
  m_current = found ? *found : record;
  m_won = false;
  // Where a game of unknown beginning was loaded is not kept across runs.
  m_loadedPosition.clear();
}

// A game counts as started at its first pair, not when dealt, so one dealt and left untouched
// never enters the statistics.
void RecordKeeper::PairRemoved() {
  ++m_current.pairs;
  if (m_current.started) return;
  m_current.started = true;
  Tell(m_statistics.Started(m_current.kind));
}

void RecordKeeper::Undone(bool fill) {
  ++m_current.undos;
  // The choice yields the field itself, so the decrement changes the record. Redone puts this
  // count back but leaves `undos`: 10 pairs, one undo and one redo give 10 pairs and 1 undo.
  --(fill ? m_current.fills : m_current.pairs);
}

void RecordKeeper::Redone(bool fill) { ++(fill ? m_current.fills : m_current.pairs); }

std::string RecordKeeper::Won(const Game& game) {
  // Keeps the next Begin from counting this game as lost.
  m_won = true;
  const WinFacts facts{game.State().Score, Seconds(game.Clock()), m_current.fills, m_current.undos, m_current.hints};
  std::vector<RecordKind> broken;
  // Must run before the text is built, since `broken` supplies its last line.
  Tell(m_statistics.Won(m_current.kind, facts, broken));
  TellDamaged();

  std::string text = "Партия: " + m_current.Label() + "\n";
  text += "Время: " + Duration(facts.seconds) + "\n";
  text += "Счёт: " + std::to_string(facts.score) + "\n";
  text += "Пар: " + std::to_string(m_current.pairs) + ", заполнений: " + std::to_string(m_current.fills) + "\n";
  if (m_current.par)
    text += "Меньше всего возможно: пар " + std::to_string(m_current.par->pairs) + ", заполнений " +
            std::to_string(m_current.par->fills) + "\n";
  if (const std::string aids = Aids(facts.undos, facts.hints); !aids.empty()) text += "Помощь: " + aids + "\n";
  if (!broken.empty()) {
    text += "Новый рекорд: ";
    for (std::size_t i = 0; i < broken.size(); ++i) text += (i ? ", " : "") + std::string(RecordName(broken[i]));
    text += ".\n";
  }
  // Each part ends with a line break, so the last one is dropped; the text has at least its first
  // line by now.
  text.pop_back();
  return text;
}

void RecordKeeper::Saved(std::string_view bytes) { Tell(m_records.Saved(bytes, m_current)); }

void RecordKeeper::Kept(int slot, std::string_view bytes) { Tell(m_records.Kept(slot, bytes, m_current)); }

TextTable RecordKeeper::StatisticsTable() {
  const Statistics::Table table = m_statistics.Read();
  TellDamaged();
  TextTable view;
  view.columns = {"", "Всего"};
  // These point into `table`, which must live until the last row is made. Totals come first and
  // then the kinds, in step with the headings.
  std::vector<const KindStatistics*> columns{&table.all};
  for (const StartKind kind : kStartKinds) {
    view.columns.emplace_back(KindLabel(kind));
    columns.push_back(&table.Of(kind));
  }
  // Calls `cell` once for each column, so a new statistic needs just one more call below.
  const auto row = [&](const char* heading, auto cell) {
    std::vector<std::string> cells{heading};
    for (const KindStatistics* s : columns) cells.push_back(cell(*s));
    view.rows.push_back(std::move(cells));
  };
  row("Начато", [](const KindStatistics& s) { return std::to_string(s.started); });
  row("Выиграно", [](const KindStatistics& s) { return std::to_string(s.won); });
  row("Доля побед", [](const KindStatistics& s) {
    // No games started shows a dash instead of dividing by zero. Whole-number division rounds
    // down: 2 wins of 3 show 66 %.
    return s.started == 0 ? std::string("—") : std::to_string(s.won * 100 / s.started) + " %";
  });
  row("Побед подряд", [](const KindStatistics& s) { return std::to_string(s.run); });
  row("Лучшая серия", [](const KindStatistics& s) { return std::to_string(s.bestRun); });
  row("Лучший счёт", [](const KindStatistics& s) { return MarkCell(s.bestScore, false); });
  row("Самая быстрая победа", [](const KindStatistics& s) { return MarkCell(s.shortestTime, true); });
  row("Меньше всего заполнений", [](const KindStatistics& s) { return MarkCell(s.fewestFills, false); });
  return view;
}

void RecordKeeper::ResetStatistics() { Tell(m_statistics.Reset()); }

void RecordKeeper::Tell(StoreFault fault) {
  TellDamaged();
  // The insert fails for a fault already told, so each sort of fault shows its box once for this
  // keeper, however often storing fails. None returns before it can enter the set.
  if (fault == StoreFault::None || !m_toldFaults.insert(fault).second) return;
  // Any fault other than these two falls to the last text.
  const char* why = fault == StoreFault::DiskFull   ? "диск заполнен"
                    : fault == StoreFault::TooLarge ? "файл настроек стал бы слишком большим"
                                                    : "место хранения настроек недоступно для записи";
  m_boxes.ShowInfo(kNotStoredBefore + std::string(why) + kNotStoredAfter);
}

void RecordKeeper::TellDamaged() {
  const std::vector<std::string> damaged = m_statistics.TakeDamaged();
  if (damaged.empty()) return;
  std::string names;
  // Only the names after the first get a comma before them: «A», «B».
  for (const std::string& name : damaged) names += (names.empty() ? "«" : ", «") + name + "»";
  m_boxes.ShowInfo(kDamagedBefore + names + kDamagedAfter);
}

}  // namespace orv
