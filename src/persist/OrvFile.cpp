#include "OrvFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "ByteScan.h"
#include "Cp1251.h"
#include "Errors.h"
#include "TGame.h"

namespace orv {

namespace {

using namespace orvfile;

// The board's bound, and never past the last row a cell may be written to.
constexpr std::int64_t kMaxFileCells =
    std::min<std::int64_t>(TBoard::kMaxCells, std::int64_t{TBoard::kMaxRows} * TBoard::kColumns);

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
void AppendBoardSection(std::string& out, const TBoard& board, std::int32_t lastRow) {
  if (lastRow < 0) {
    out.push_back(static_cast<char>(kEndOfBoard));
    return;
  }
  const std::size_t rows = static_cast<std::size_t>(lastRow) + 1;
  const std::size_t start = out.size();
  out.resize(start + rows * (TBoard::kColumns + 1));
  auto* p = reinterpret_cast<unsigned char*>(out.data() + start);
  constexpr std::size_t kPitch = TBoard::kColumns + 1;
  board.ReadRows(0, static_cast<int>(rows), p, kPitch, kEmptyCell);
  for (std::size_t row = 0; row + 1 < rows; ++row) p[row * kPitch + TBoard::kColumns] = kRowSeparator;
  p[(rows - 1) * kPitch + TBoard::kColumns] = kEndOfBoard;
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
void CheckFits(std::int32_t lastCol, std::int32_t lastRow, std::int64_t cellCount) {
  if (lastCol < -1 || lastCol >= TBoard::kColumns || lastRow < -1) throw OrvError(kBadLastCell);
  if (lastRow > TBoard::kMaxRows - 1 || cellCount > kMaxFileCells) throw OrvError(kTooLarge);
}

// Whether the section is laid out as the game writes it: nine cells, a separator,
// and so on, with no separator elsewhere.
bool RegularSection(std::string_view section, std::size_t separators) {
  constexpr std::size_t kPitch = TBoard::kColumns + 1;
  if (section.size() % kPitch != TBoard::kColumns || separators != section.size() / kPitch) return false;
  for (std::size_t at = TBoard::kColumns; at < section.size(); at += kPitch)
    if (static_cast<unsigned char>(section[at]) != kRowSeparator) return false;
  return true;
}

// The cells of the board section in the order they land: separators carry nothing.
std::string CellsOfSection(std::string_view section) {
  const std::size_t separators = bytescan::CountEqual(reinterpret_cast<const unsigned char*>(section.data()),
                                                      section.size(), kRowSeparator);
  if (static_cast<std::int64_t>(section.size() - separators) > kMaxFileCells) throw OrvError(kTooLarge);
  std::string cells(section.size() - separators, '\0');
  if (RegularSection(section, separators)) {
    for (std::size_t row = 0; row * TBoard::kColumns < cells.size(); ++row)
      std::memcpy(cells.data() + row * TBoard::kColumns, section.data() + row * (TBoard::kColumns + 1),
                  TBoard::kColumns);
    return cells;
  }
  std::size_t w = 0;
  for (const char c : section)
    if (static_cast<unsigned char>(c) != kRowSeparator) cells[w++] = c;
  return cells;
}

}  // namespace

std::string FormatOrv(const TBoard& board, const TGameState& state) {
  const FixedLines& fixed = Fixed();
  const std::size_t boardBytes =
      state.LastRow < 0 ? 1 : (static_cast<std::size_t>(state.LastRow) + 1) * (TBoard::kColumns + 1);
  std::string out;
  out.reserve(fixed.header.size() + fixed.trailer1.size() + fixed.trailer2.size() +
              fixed.trailer3.size() + 7 * 13 + 3 + boardBytes + 4 + 3 * 2 + 2);

  AppendLine(out, fixed.header);
  for (std::int32_t value : {state.LastCol, state.LastRow, state.Seconds, state.Minutes,
                             state.Hours, state.FillCount, state.Score})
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

SavedGame ParseOrv(std::string_view bytes) {
  LineReader in(bytes);
  in.Next();  // the header: neither it nor its version is looked at

  SavedGame game;
  for (std::int32_t* field : {&game.LastCol, &game.LastRow, &game.Seconds, &game.Minutes,
                              &game.Hours, &game.FillCount, &game.Score})
    *field = StrToInt(in.Next());
  CheckFits(game.LastCol, game.LastRow, 0);

  if (in.AtEnd()) throw OrvError(kNoBoard);
  const std::string_view line9 = in.Next();
  if (!line9.empty()) game.DelSymbol = static_cast<unsigned char>(line9.front());
  // The board starts after line 9's LF; a file that ends by then has none.
  if (!in.LastLineEnded() || in.AtEnd()) throw OrvError(kNoBoard);

  std::string_view section = bytes.substr(in.Position());
  const void* end = std::memchr(section.data(), kEndOfBoard, section.size());
  if (end == nullptr) throw OrvError(kBoardCut);
  section = section.substr(0, static_cast<std::size_t>(static_cast<const char*>(end) - section.data()));

  game.Cells = CellsOfSection(section);
  CheckFits(game.LastCol, game.LastRow, static_cast<std::int64_t>(game.Cells.size()));
  return game;
}

void ApplySavedGame(const SavedGame& game, TGame& target) {
  CheckFits(game.LastCol, game.LastRow, static_cast<std::int64_t>(game.Cells.size()));

  TGameState& state = target.State();
  state.LastCol = game.LastCol;
  state.LastRow = game.LastRow;
  state.Seconds = game.Seconds;
  state.Minutes = game.Minutes;
  state.Hours = game.Hours;
  state.FillCount = game.FillCount;
  state.Score = game.Score;
  state.DelSymbol = game.DelSymbol;

  TBoard& board = target.Board();
  board.SetCells(0, reinterpret_cast<const unsigned char*>(game.Cells.data()), game.Cells.size(), kEmptyCell);
  board.SetRowCount(game.LastRow + 1);

  target.Refresh();
  state.AddAllowed = true;
}

void LoadOrv(std::string_view bytes, TGame& target) { ApplySavedGame(ParseOrv(bytes), target); }

}  // namespace orv
