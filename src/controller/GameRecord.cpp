/*
 * Turns a game's record into text and back: Text writes twelve fields parted by single blanks, and
 * FromText reads them again, refusing the whole line when one field is wrong. Dates go through
 * ParseDate and DateText, which share one ten-character form. Stored and shown kind names come
 * from one table indexed by the kind's value, so the table's order must follow the enum. Label and
 * Name build the short texts for the player and the command line.
 */
#include "GameRecord.h"

#include <charconv>
#include <iterator>
#include <cstdio>
#include <sstream>
#include <vector>

namespace orv {

namespace {

// FromText refuses a line whose first field differs, so a new value here drops every record stored
// before.
constexpr const char* kVersion = "1";

// True only when the whole text is one number that fits T: "12x" stops early and fails, as do an
// empty text and a leading blank. Signed types take a minus sign.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Century years are leap only when 400 divides them: 2000 is, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12 already, since it indexes the table.
int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The views point into `text`, which must outlive them. Two blanks in a row give an empty field
// between them; one blank at the end adds none.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    fields.push_back(text.substr(0, blank));
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  return fields;
}

std::optional<StartKind> KindNamed(std::string_view name) {
  for (const StartKind kind : kStartKinds)
    if (name == KindName(kind)) return kind;
  return std::nullopt;
}

}  // namespace

std::optional<CivilDate> ParseDate(std::string_view text) {
  CivilDate date;
  // The length test comes first, so the fixed positions below are inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!ParseNumber(text.substr(0, 4), date.year) || !ParseNumber(text.substr(5, 2), date.month) ||
      !ParseNumber(text.substr(8, 2), date.day))
    return std::nullopt;
  // The lower bounds also stop a minus sign, as "-1" parses as a month. The month is checked
  // before DaysIn uses it as an index.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysIn(date.year, date.month))
    return std::nullopt;
  return date;
}

std::string DateText(const CivilDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

namespace {

struct KindNames {
  StartKind kind;
  const char* stored;
  const char* shown;
};
// `stored` is what saved lines hold: renaming one makes FromText refuse the lines that use the old
// name.
constexpr KindNames kKindNames[] = {
    {StartKind::Classic, "Classic", "Классическая"},
    {StartKind::Random, "Random", "Случайная"},
    {StartKind::Daily, "Daily", "Игра дня"},
    {StartKind::Loaded, "Loaded", "Загруженная"},
};

// Compares the rows with kStartKinds while compiling. The size test catches a missing row;
// kStartKinds itself must list the kinds in enum order for NamesOf to be right.
constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < std::size(kKindNames); ++i)
    if (kKindNames[i].kind != kStartKinds[i]) return false;
  return std::size(kKindNames) == std::size(kStartKinds);
}
static_assert(InKindOrder(), "one row a kind, in the kinds' order");

const KindNames& NamesOf(StartKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

}  // namespace

const char* KindName(StartKind kind) { return NamesOf(kind).stored; }

const char* KindLabel(StartKind kind) { return NamesOf(kind).shown; }

std::string GameRecord::Label() const {
  switch (kind) {
    case StartKind::Classic: return "классическая";
    case StartKind::Random: return "случайная № " + std::to_string(number);
    // A daily record must have its date here, as it is read unchecked; FromText turns away one
    // without it.
    case StartKind::Daily: {
      char day[16];
      std::snprintf(day, sizeof day, "%02d.%02d.%04d", date->day, date->month, date->year);
      return "игра дня " + std::string(day) + " (№ " + std::to_string(number) + ")";
    }
    case StartKind::Loaded: return "загруженная";
  }
  return {};
}

std::string GameRecord::Name() const {
  switch (kind) {
    case StartKind::Classic: return "classic";
    case StartKind::Random: return "random " + std::to_string(number);
    case StartKind::Daily: return "daily " + DateText(*date) + " " + std::to_string(number);
    case StartKind::Loaded: return "loaded";
  }
  return {};
}

// Fields not copied keep their defaults, which is how the counts and `started` go back to zero. A
// new field that belongs to the game itself must be added here.
GameRecord GameRecord::Again() const {
  GameRecord again;
  again.kind = kind;
  again.number = number;
  again.date = date;
  again.opening = opening;
  again.par = par;
  return again;
}

// "1 Random 424242 - 27 digits 1 12 0 3 1 1 30": version, kind, number, date,
// opening, started, pairs, fills, undos, hints, par fills and pairs; "-" for none.
std::string GameRecord::Text() const {
  std::ostringstream out;
  out << kVersion << ' ' << KindName(kind) << ' ' << number << ' ' << (date ? DateText(*date) : "-") << ' '
      << (opening ? OpeningText(*opening) : "-") << ' ' << (started ? 1 : 0) << ' ' << pairs << ' ' << fills << ' '
      << undos << ' ' << hints << ' ';
  // Fills go before pairs, unlike the counts above. A missing par still takes two fields, keeping
  // the total at twelve.
  if (par) out << par->fills << ' ' << par->pairs;
  else out << "- -";
  return out.str();
}

std::optional<GameRecord> GameRecord::FromText(std::string_view text) {
  const std::vector<std::string_view> f = Fields(text);
  if (f.size() != 12 || f[0] != kVersion) return std::nullopt;
  GameRecord record;
  const auto kind = KindNamed(f[1]);
  if (!kind || !ParseNumber(f[2], record.number)) return std::nullopt;
  record.kind = *kind;
  // The assignment inside the test keeps the parsed value, and an empty result refuses the line.
  if (f[3] != "-" && !(record.date = ParseDate(f[3]))) return std::nullopt;
  if (f[4] != "-" && !(record.opening = OpeningFromText(f[4]))) return std::nullopt;
  if ((f[5] != "0" && f[5] != "1") || !ParseNumber(f[6], record.pairs) || !ParseNumber(f[7], record.fills) ||
      !ParseNumber(f[8], record.undos) || !ParseNumber(f[9], record.hints))
    return std::nullopt;
  record.started = f[5] == "1";
  // One dash alone is refused: "- 30" enters here and "-" fails as a number.
  if (f[10] != "-" || f[11] != "-") {
    Cost par;
    if (!ParseNumber(f[10], par.fills) || !ParseNumber(f[11], par.pairs)) return std::nullopt;
    record.par = par;
  }
  // A daily deal without its day, or a deal without its number, is no record of ours.
  if (record.kind == StartKind::Daily && !record.date) return std::nullopt;
  // Zero stands for no number, which only classic and loaded games may have.
  if ((record.kind == StartKind::Random || record.kind == StartKind::Daily) && (record.number == 0 || !record.opening))
    return std::nullopt;
  return record;
}

}  // namespace orv
