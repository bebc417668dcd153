#include "OrvFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Cp1251.h"
#include "Errors.h"
#include "PackedRows.h"
#include "Game.h"
#include "Utf8Path.h"

namespace orv {

namespace {

using namespace orvfile;

// Cells in the rows the board has; a game at the bound ends in the last of them,
// its cells after LastCol written as empty markers past the bound itself.
constexpr auto kMaxFileCells = static_cast<std::size_t>(Board::kMaxRows) * Board::kColumns;
constexpr auto kMaxUsedCells = static_cast<std::size_t>(Board::kMaxCells);

struct FixedLines {
  std::string header, trailer1, trailer2, trailer3;
};

const FixedLines& Fixed() {
  static const FixedLines lines{
      *Utf8ToCp1251(kHeader), *Utf8ToCp1251(kTrailer1), *Utf8ToCp1251(kTrailer2),
      *Utf8ToCp1251(kTrailer3)};
  return lines;
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n", 2);
}

void AppendNumberLine(std::string& out, std::int32_t value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  AppendLine(out, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

// Rows 0 to lastRow, nine cells and a separator each, the last separator being the
// end-of-board marker; written in place so a large board costs about a copy.
void AppendBoardSection(std::string& out, const Board& board, std::int32_t lastRow) {
  if (lastRow < 0) {
    out.push_back(static_cast<char>(kEndOfBoard));
    return;
  }
  const std::size_t rows = static_cast<std::size_t>(lastRow) + 1;
  const std::size_t start = out.size();
  out.resize(start + rows * packedrows::kPitch);
  auto* p = reinterpret_cast<unsigned char*>(out.data() + start);
  board.ReadPackedRows(0, static_cast<int>(rows), p, kEmptyCell, kRowSeparator);
  p[rows * packedrows::kPitch - 1] = kEndOfBoard;
}

// Lines end at LF; a CR just before the LF is not part of the line. Lines past the
// end of the bytes read as empty.
class LineReader {
public:
  explicit LineReader(std::string_view bytes) : m_bytes(bytes) {}

  bool AtEnd() const { return m_pos >= m_bytes.size(); }
  std::size_t Position() const { return m_pos; }
  bool LastLineEnded() const { return m_lastLineEnded; }

  std::string_view Next() {
    m_lastLineEnded = false;
    if (AtEnd()) return {};
    const std::size_t lf = m_bytes.find('\n', m_pos);
    std::string_view line;
    if (lf == std::string_view::npos) {
      line = m_bytes.substr(m_pos);
      m_pos = m_bytes.size();
      return line;
    }
    line = m_bytes.substr(m_pos, lf - m_pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_pos = lf + 1;
    m_lastLineEnded = true;
    return line;
  }

private:
  std::string_view m_bytes;
  std::size_t m_pos = 0;
  bool m_lastLineEnded = false;
};

// The fill uses LastCol and LastRow as its write cursor and the board has a bound:
// values outside these ranges would crash or overflow it, so such games are refused.
void CheckFits(std::int32_t lastCol, std::int32_t lastRow, std::size_t cellCount, std::size_t usedCells) {
  if (lastCol < -1 || lastCol >= Board::kColumns || lastRow < -1) throw OrvError(kBadLastCell);
  if (lastRow > Board::kMaxRows - 1 || cellCount > kMaxFileCells || usedCells > kMaxUsedCells)
    throw OrvError(kTooLarge);
}

// With a digit as removal symbol, removed cells and that digit's numbers are
// already one; the other faults would not survive the next save.
void CheckSymbol(CellText symbol) {
  switch (symbol ? FaultOf(*symbol) : SymbolFault::None) {
    case SymbolFault::None: return;
    case SymbolFault::Digit: throw OrvError(kDigitSymbol);
    case SymbolFault::Marker: throw OrvError(kMarkerSymbol);
    case SymbolFault::LineBreak: throw OrvError(kLineBreakSymbol);
  }
}

// How many cells a section brings, and how far its last cell that is not empty lies.
struct CellSpan {
  std::size_t count = 0;
  std::size_t used = 0;
};

CellSpan SpanOf(std::string_view section) {
  CellSpan span;
  for (const char c : section) {
    const auto b = static_cast<unsigned char>(c);
    if (b == kRowSeparator) continue;
    ++span.count;
    if (b != kEmptyCell) span.used = span.count;
  }
  return span;
}

// Where the first end-of-board marker at or after `from` stands, or npos.
std::size_t MarkerFrom(std::string_view bytes, std::size_t from) {
  if (from >= bytes.size()) return std::string_view::npos;
  const void* at = std::memchr(bytes.data() + from, kEndOfBoard, bytes.size() - from);
  return at == nullptr ? std::string_view::npos : static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data());
}

// The cells of a board section in the order they land: separators carry nothing.
std::string WithoutSeparators(std::string_view section) {
  std::string cells;
  cells.reserve(section.size());
  for (const char c : section)
    if (static_cast<unsigned char>(c) != kRowSeparator) cells.push_back(c);
  return cells;
}

// Puts a board section onto the board; `bytes` is the section followed by its
// marker, or by more bytes that hold a marker further on. Rows as the game writes
// them go in whole; from the first other row on, cells go in one by one. Cells the
// section does not reach are emptied: nothing of the previous game stays.
void PlaceBoardSection(Board& board, std::string_view bytes) {
  const std::size_t rows =
      std::min<std::size_t>(bytes.size() / packedrows::kPitch, static_cast<std::size_t>(Board::kMaxRows));
  const std::size_t placed = board.SetPackedRows(0, reinterpret_cast<const unsigned char*>(bytes.data()), rows,
                                                 kEmptyCell, kRowSeparator, kEndOfBoard);
  std::string_view rest = bytes.substr(placed * packedrows::kPitch);
  rest = rest.substr(0, MarkerFrom(rest, 0));
  const std::string cells = WithoutSeparators(rest);
  const auto begin = static_cast<Board::Pos>(placed * packedrows::kRowCells);
  board.SetCells(begin, reinterpret_cast<const unsigned char*>(cells.data()), cells.size(), kEmptyCell);
  board.ClearFrom(begin + static_cast<Board::Pos>(cells.size()));
}

}  // namespace

std::string FormatOrv(const Game& game) {
  const Board& board = game.Board();
  const GameState& state = game.State();
  const GameClock& clock = game.Clock();
  const FixedLines& fixed = Fixed();
  const std::size_t boardBytes =
      state.LastRow < 0 ? 1 : (static_cast<std::size_t>(state.LastRow) + 1) * (Board::kColumns + 1);
  std::string out;
  out.reserve(fixed.header.size() + fixed.trailer1.size() + fixed.trailer2.size() +
              fixed.trailer3.size() + 7 * 13 + 3 + boardBytes + 4 + 3 * 2 + 2);

  AppendLine(out, fixed.header);
  for (std::int32_t value : {state.LastCol, state.LastRow, clock.Seconds, clock.Minutes,
                             clock.Hours, state.FillCount, state.Score})
    AppendNumberLine(out, value);
  AppendLine(out, TextOf(state.DelSymbol));
  AppendBoardSection(out, board, state.LastRow);
  out.append("\r\n", 2);
  AppendLine(out, {});
  AppendLine(out, fixed.trailer1);
  AppendLine(out, fixed.trailer2);
  AppendLine(out, fixed.trailer3);
  return out;
}

std::string SavedFormOf(const Game& game) {
  std::string bytes = FormatOrv(game);
  const SavedGame back = ParseOrv(std::string_view(bytes));
  const GameState& state = game.State();
  const GameClock& clock = game.Clock();
  const bool sameNumbers = back.LastCol == state.LastCol && back.LastRow == state.LastRow &&
                           back.Seconds == clock.Seconds && back.Minutes == clock.Minutes &&
                           back.Hours == clock.Hours && back.FillCount == state.FillCount &&
                           back.Score == state.Score && back.DelSymbol == state.DelSymbol;
  // Every row comes back whole: no cell holds a marker that would end the board
  // early or be skipped as a separator.
  const std::string_view section = back.Section();
  const std::size_t rows = state.LastRow < 0 ? 0 : static_cast<std::size_t>(state.LastRow) + 1;
  const bool sameRows =
      section.size() == (rows == 0 ? 0 : rows * packedrows::kPitch - 1) &&
      static_cast<std::size_t>(std::count(section.begin(), section.end(), static_cast<char>(kRowSeparator))) ==
          (rows == 0 ? 0 : rows - 1);
  if (!sameNumbers || !sameRows) throw OrvError(kWouldNotReadBack);
  return bytes;
}

std::string_view SavedGame::Section() const {
  const std::string_view bytes = m_bytes.View().substr(0, m_marker + 1);
  return bytes.substr(m_board, MarkerFrom(bytes, m_board) - m_board);
}

std::string SavedGame::Cells() const { return WithoutSeparators(Section()); }

void SavedGame::SetBoardSection(std::string_view section) {
  std::string bytes(section.substr(0, section.find(static_cast<char>(kEndOfBoard))));
  const CellSpan span = SpanOf(bytes);
  m_cellCount = span.count;
  m_usedCells = span.used;
  bytes.push_back(static_cast<char>(kEndOfBoard));
  m_bytes = FileBytes(bytes);
  m_board = 0;
  m_marker = bytes.size() - 1;
}

SavedGame ParseOrv(FileBytes file) {
  const std::string_view bytes = file.View();
  LineReader in(bytes);
  in.Next();  // the header: neither it nor its version is looked at

  SavedGame game;
  for (std::int32_t* field : {&game.LastCol, &game.LastRow, &game.Seconds, &game.Minutes,
                              &game.Hours, &game.FillCount, &game.Score})
    *field = StrToInt(in.Next());
  CheckFits(game.LastCol, game.LastRow, 0, 0);

  if (in.AtEnd()) throw OrvError(kNoBoard);
  const std::string_view line9 = in.Next();
  if (!line9.empty()) game.DelSymbol = static_cast<unsigned char>(line9.front());
  CheckSymbol(game.DelSymbol);
  // The board starts after line 9's LF; a file that ends by then has none.
  if (!in.LastLineEnded() || in.AtEnd()) throw OrvError(kNoBoard);
  const std::size_t board = in.Position();

  // A file as the game writes it has a marker right after row LastRow, so one look
  // shows the section ends there or before; any other file is searched.
  const std::size_t written = board + (static_cast<std::size_t>(game.LastRow) + 1) * packedrows::kPitch;
  std::size_t marker = written - (game.LastRow >= 0 ? 1 : 0);
  if (marker >= bytes.size() || static_cast<unsigned char>(bytes[marker]) != kEndOfBoard) {
    marker = MarkerFrom(bytes, board);
    if (marker == std::string_view::npos) throw OrvError(kBoardCut);
  }

  game.m_bytes = std::move(file);
  game.m_board = board;
  game.m_marker = marker;
  // Only a section longer than the bound needs its cells counted.
  game.m_cellCount = game.m_usedCells = marker - board;
  if (game.m_cellCount > kMaxUsedCells) {
    const CellSpan span = SpanOf(game.Section());
    game.m_cellCount = span.count;
    game.m_usedCells = span.used;
  }
  CheckFits(game.LastCol, game.LastRow, game.m_cellCount, game.m_usedCells);
  return game;
}

SavedGame ParseOrv(std::string_view bytes) { return ParseOrv(FileBytes(bytes)); }

void ApplySavedGame(const SavedGame& game, Game& target) {
  CheckFits(game.LastCol, game.LastRow, game.m_cellCount, game.m_usedCells);
  CheckSymbol(game.DelSymbol);

  GameState& state = target.State();
  state.LastCol = game.LastCol;
  state.LastRow = game.LastRow;
  GameClock& clock = target.Clock();
  clock.Seconds = game.Seconds;
  clock.Minutes = game.Minutes;
  clock.Hours = game.Hours;
  state.FillCount = game.FillCount;
  state.Score = game.Score;
  state.DelSymbol = game.DelSymbol;

  Board& board = target.Board();
  PlaceBoardSection(board, game.m_bytes.View().substr(game.m_board, game.m_marker + 1 - game.m_board));
  board.SetRowCount(game.LastRow + 1);
  state.AddAllowed = true;
  target.ForgetMoves();
}

void LoadOrv(std::string_view bytes, Game& target) { ApplySavedGame(ParseOrv(bytes), target); }

std::string WriteOrvFile(const std::string& path, const Game& game) {
  const char last = path.empty() ? '\0' : path.back();
#ifdef _WIN32
  const bool endsInSeparator = last == '/' || last == '\\' || last == ':';
#else
  const bool endsInSeparator = last == '/';
#endif
  std::error_code ec;
  if (endsInSeparator || std::filesystem::is_directory(FsPath(path), ec)) throw OrvError(kSaveNameIsFolder);
  const std::string bytes = SavedFormOf(game);
  try {
    WriteFileAtomically(path, bytes);
  } catch (const FileRefused&) {
    throw OrvError(kSaveNotAFile);
  }
  return bytes;
}

SavedGame ReadOrvFile(const std::string& path) {
  FileBytes bytes;
  try {
    bytes = ReadFileBytes(path, kMaxFileBytes);
  } catch (const FileRefused& e) {
    throw OrvError(e.Why() == FileRefused::Reason::TooLarge ? kFileTooLarge : kNotAFile);
  }
  return ParseOrv(std::move(bytes));
}

}  // namespace orv
