/*
 * Turns stored text values into counts and records and back, and applies a game's start, loss or
 * win to them. Started, Lost and Won each hand Change a small edit; Change parses the kind's
 * values and the totals, runs the edit on both and formats both back into the same map. With a
 * store this runs inside its Update, without one over m_memory, so both ways share the same
 * parsing and formatting. Names of unreadable values gather along the way and wait for
 * TakeDamaged.
 */
#include "Statistics.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>
#include <utility>

namespace orv {

namespace {

constexpr const char* kAll = "All";
// Matched by position with the pointer arrays in Parse and Format: a new or moved name must change
// in both. The names are also the stored ones, so renaming one leaves its old value unread.
constexpr const char* kCounts[] = {"Started", "Won", "Run", "BestRun"};
constexpr const char* kRecords[] = {"BestScore", "ShortestTime", "FewestFills"};

std::vector<std::string> NamesOf(const std::string& prefix) {
  std::vector<std::string> names;
  for (const char* count : kCounts) names.push_back(prefix + count);
  for (const char* record : kRecords) names.push_back(prefix + record);
  return names;
}

std::vector<std::string> AllNames() {
  std::vector<std::string> names = NamesOf(kAll);
  for (const StartKind kind : kStartKinds) {
    const std::vector<std::string> more = NamesOf(KindName(kind));
    names.insert(names.end(), more.begin(), more.end());
  }
  return names;
}

std::optional<std::int64_t> Count(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: "12x", an empty text, a negative or an overflowing number
  // is refused.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// "value undos hints".
std::optional<RecordMark> Mark(std::string_view text) {
  RecordMark mark;
  std::int64_t* fields[] = {&mark.value, &mark.undos, &mark.hints};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    // "1200 3 1" splits at its first two blanks, and the last field takes all the rest, so a
    // fourth number fails in Count.
    const std::size_t blank = i + 1 < std::size(fields) ? text.find(' ') : text.size();
    if (blank == std::string_view::npos) return std::nullopt;
    const auto number = Count(text.substr(0, blank));
    if (!number) return std::nullopt;
    *fields[i] = *number;
    // The last field has no blank after it, so the step is capped at what is left.
    text.remove_prefix(std::min(blank + 1, text.size()));
  }
  return mark;
}

std::string MarkText(const std::optional<RecordMark>& mark) {
  if (!mark) return {};
  return std::to_string(mark->value) + ' ' + std::to_string(mark->undos) + ' ' + std::to_string(mark->hints);
}

void Format(const std::string& prefix, const KindStatistics& s, IRegistry::Values& values) {
  const std::int64_t counts[] = {s.started, s.won, s.run, s.bestRun};
  for (std::size_t i = 0; i < std::size(kCounts); ++i) values[prefix + kCounts[i]] = std::to_string(counts[i]);
  const std::optional<RecordMark>* records[] = {&s.bestScore, &s.shortestTime, &s.fewestFills};
  for (std::size_t i = 0; i < std::size(kRecords); ++i) values[prefix + kRecords[i]] = MarkText(*records[i]);
}

// A record this win sets: true when it betters one there was.
bool Better(std::optional<RecordMark>& record, RecordMark mark, bool higherIsBetter) {
  const bool had = record.has_value();
  // A tie keeps the older record with its undos and hints: against a shortest time of 90, a win in
  // 90 changes nothing, one in 85 replaces it.
  if (had && (higherIsBetter ? mark.value <= record->value : mark.value >= record->value)) return false;
  record = mark;
  return had;
}

}  // namespace

KindStatistics Statistics::Parse(const std::string& prefix, IRegistry::Values& values) {
  KindStatistics s;
  const auto damaged = [&](const std::string& name) {
    // The same value is parsed again on every read and change, so the set lets its name into the
    // list only once until Reset.
    if (m_damagedTold.insert(name).second) m_damaged.push_back(name);
  };
  std::int64_t* counts[] = {&s.started, &s.won, &s.run, &s.bestRun};
  for (std::size_t i = 0; i < std::size(kCounts); ++i) {
    const std::string name = prefix + kCounts[i];
    const std::string& text = values[name];
    // Empty text means nothing recorded yet, not damage; the default stays.
    if (text.empty()) continue;
    if (const auto count = Count(text)) *counts[i] = *count;
    else damaged(name);
  }
  std::optional<RecordMark>* records[] = {&s.bestScore, &s.shortestTime, &s.fewestFills};
  for (std::size_t i = 0; i < std::size(kRecords); ++i) {
    const std::string name = prefix + kRecords[i];
    const std::string& text = values[name];
    if (text.empty()) continue;
    if (const auto mark = Mark(text)) *records[i] = *mark;
    else damaged(name);
  }
  return s;
}

Statistics::Table Statistics::Read() {
  Table table;
  const auto read = [&](IRegistry::Values& values) {
    table.all = Parse(kAll, values);
    // The kind is the array index, so the StartKind values must run from 0 without gaps.
    for (const StartKind kind : kStartKinds) table.kinds[static_cast<std::size_t>(kind)] = Parse(KindName(kind), values);
  };
  if (m_registry) m_registry->Update(RegRoot::CurrentUser, kKey, AllNames(), read);
  else read(m_memory);
  return table;
}

StoreFault Statistics::Change(StartKind kind,
                              const std::function<void(KindStatistics& kind, KindStatistics& all)>& change) {
  const std::string prefix = KindName(kind);
  const auto update = [&](IRegistry::Values& values) {
    // Parsed afresh from the values handed in, so a repeated run doesn't count twice. Format then
    // overwrites damaged text with a readable value.
    KindStatistics own = Parse(prefix, values);
    KindStatistics all = Parse(kAll, values);
    change(own, all);
    Format(prefix, own, values);
    Format(kAll, all, values);
  };
  std::vector<std::string> names = NamesOf(prefix);
  const std::vector<std::string> allNames = NamesOf(kAll);
  names.insert(names.end(), allNames.begin(), allNames.end());
  if (!m_registry) {
    update(m_memory);
    return StoreFault::None;
  }
  return m_registry->Update(RegRoot::CurrentUser, kKey, names, update);
}

StoreFault Statistics::Started(StartKind kind) {
  return Change(kind, [](KindStatistics& own, KindStatistics& all) {
    ++own.started;
    ++all.started;
  });
}

StoreFault Statistics::Lost(StartKind kind) {
  // The best runs stay, and so do the runs of the other kinds.
  return Change(kind, [](KindStatistics& own, KindStatistics& all) { own.run = all.run = 0; });
}

StoreFault Statistics::Won(StartKind kind, const WinFacts& win, std::vector<RecordKind>& broken) {
  broken.clear();
  return Change(kind, [&](KindStatistics& own, KindStatistics& all) {
    broken.clear();  // an update may run its change again
    for (KindStatistics* s : {&own, &all}) {
      ++s->won;
      // The run grows before the comparison: run 3 and best 3 both become 4.
      s->bestRun = std::max(s->bestRun, ++s->run);
    }
    const auto mark = [&](std::int64_t value) { return RecordMark{value, win.undos, win.hints}; };
    if (Better(own.bestScore, mark(win.score), true)) broken.push_back(RecordKind::BestScore);
    if (Better(own.shortestTime, mark(win.seconds), false)) broken.push_back(RecordKind::ShortestTime);
    if (Better(own.fewestFills, mark(win.fills), false)) broken.push_back(RecordKind::FewestFills);
    // The totals keep their own records, but only the kind's are reported in `broken`.
    Better(all.bestScore, mark(win.score), true);
    Better(all.shortestTime, mark(win.seconds), false);
    Better(all.fewestFills, mark(win.fills), false);
  });
}

StoreFault Statistics::Reset() {
  const auto clear = [](IRegistry::Values& values) {
    for (auto& [name, text] : values) text.clear();
  };
  // What was damaged is gone now: a later damage is told again.
  m_damagedTold.clear();
  if (!m_registry) {
    m_memory.clear();
    return StoreFault::None;
  }
  return m_registry->Update(RegRoot::CurrentUser, kKey, AllNames(), clear);
}

// Empties the list but not m_damagedTold, so names handed out don't come back with the next parse.
std::vector<std::string> Statistics::TakeDamaged() { return std::exchange(m_damaged, {}); }

}  // namespace orv
